// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsets/SetFile.h"

#include "app/Paths.h"
#include "pictures/MotifNames.h"
#include "pictures/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringDecoder>

namespace quendo::sets {

namespace {

// The manifest format that is written, and the highest one read; numbers below 1 are refused as
// wrong.
constexpr int kFormat = 1;

// A refusal with an empty set; card is 1-based, and 0 means no particular card.
ReadResult refused(Problem problem, const QString& detail = {}, int card = 0)
{
    ReadResult r;
    r.problem = problem;
    r.detail = detail;
    r.card = card;
    return r;
}

// The per-entry limit given to the zip reader. Only the manifest is told apart by name, so any
// other entry may be as large as the larger of the picture and recording limits. parseManifest
// applies the exact recording limit later.
qint64 entryCeiling(const QString& name)
{
    return name == ManifestName ? kMaxManifestBytes : std::max(kMaxPictureBytes, kMaxRecordingBytes);
}

// decode() does the conversion; its text is discarded and only the decoder's error state is used.
bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens when the result becomes a text.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// A language tag as the manifest may carry it: a few letters, digits and hyphens.
bool languageTagAllowed(const QString& tag)
{
    if (tag.size() > 16)
        return false;
    return std::all_of(tag.begin(), tag.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
}

// Reads only the size the header declares, decoding no pixels; the size is invalid when no image
// format recognises the bytes.
QSize declaredPictureSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
}

// A text field of a card: absent is empty; anything but a string is wrong.
bool textField(const QJsonObject& card, const QString& key, QString& out)
{
    // JSON null is treated the same as an absent key.
    const QJsonValue v = card.value(key);
    if (v.isUndefined() || v.isNull()) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool isEmpty(const Card& c)
{
    return c.picture.isEmpty() && c.word.isEmpty() && c.translation.isEmpty() && c.recording.isEmpty();
}

// Checks run in a fixed order and the first failure is returned: UTF-8, JSON, top-level object,
// format, name, languages, card count, then each card in turn. The format must be a JSON number: 2
// or 1.5 counts as a newer format, and 0 is wrong.
ReadResult parseManifest(const QByteArray& manifest, const QHash<QString, QByteArray>& files)
{
    if (!validUtf8(manifest))
        return refused(Problem::ManifestNotUtf8);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(manifest, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(Problem::ManifestNotJson, error.errorString());
    if (!doc.isObject())
        return refused(Problem::ManifestWrong);
    const QJsonObject root = doc.object();
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!format.isDouble())
        return refused(Problem::ManifestWrong, QStringLiteral("format"));
    if (format.toDouble() > kFormat)
        return refused(Problem::NewerFormat);
    if (format.toDouble() < 1)
        return refused(Problem::ManifestWrong, QStringLiteral("format"));

    ReadResult result;
    CardSet& set = result.set;
    const QJsonValue name = root.value(QStringLiteral("name"));
    // The name is cleaned before its emptiness is checked, so a name that cleans to nothing is
    // refused.
    set.name = name.isString() ? cleanMotifName(name.toString()) : QString();
    if (set.name.isEmpty())
        return refused(Problem::ManifestWrong, QStringLiteral("name"));
    const QJsonValue languages = root.value(QStringLiteral("languages"));
    // Absent languages leave both empty. toArray() of a non-array gives an empty array, hence the
    // isArray test. An empty array passes and leaves both empty, since at(0) is then undefined.
    if (!languages.isUndefined()) {
        const QJsonArray tags = languages.toArray();
        if (!languages.isArray() || tags.size() > 2)
            return refused(Problem::ManifestWrong, QStringLiteral("languages"));
        for (const QJsonValue& tag : tags)
            if (!tag.isString() || !languageTagAllowed(tag.toString()))
                return refused(Problem::ManifestWrong, QStringLiteral("languages"));
        set.wordLanguage = tags.at(0).toString();
        set.translationLanguage = tags.size() > 1 ? tags.at(1).toString() : QString();
    }

    const QJsonValue cardsValue = root.value(QStringLiteral("cards"));
    if (!cardsValue.isArray())
        return refused(Problem::ManifestWrong, QStringLiteral("cards"));
    const QJsonArray cards = cardsValue.toArray();
    // Too many is checked before too few; the detail is the count, which problemText shows.
    if (cards.size() > kMaxCards)
        return refused(Problem::TooManyCards, QString::number(cards.size()));
    if (cards.size() < kMinCards)
        return refused(Problem::TooFewCards, QString::number(cards.size()));
    set.cards.reserve(cards.size());
    for (int i = 0; i < cards.size(); ++i) {
        // The card's 1-based number, carried into every refusal for this card.
        const int no = i + 1;
        if (!cards.at(i).isObject())
            return refused(Problem::ManifestWrong, QStringLiteral("cards"), no);
        const QJsonObject object = cards.at(i).toObject();
        Card card;
        QString picture, recording;
        // All four fields go through textField; a non-string value is refused with its key as the
        // detail.
        for (auto [key, out] : {std::pair{QStringLiteral("word"), &card.word},
                                std::pair{QStringLiteral("translation"), &card.translation},
                                std::pair{QStringLiteral("picture"), &picture},
                                std::pair{QStringLiteral("recording"), &recording}}) {
            if (!textField(object, key, *out))
                return refused(Problem::ManifestWrong, key, no);
        }
        card.word = cleanMotifName(card.word);
        card.translation = cleanMotifName(card.translation);
        // A picture names an archive entry whose bytes must start as PNG or JPEG and declare a
        // size that pictureSizeAllowed accepts. Only the header is read here. Entries no card
        // names are ignored, and two cards may name the same entry.
        if (!picture.isEmpty()) {
            const auto it = files.constFind(picture);
            if (it == files.constEnd())
                return refused(Problem::MissingEntry, picture, no);
            if (pictureKind(*it).isEmpty())
                return refused(Problem::NotAPicture, picture, no);
            const QSize declared = declaredPictureSize(*it);
            if (!declared.isValid())
                return refused(Problem::NotAPicture, picture, no);
            if (!pictureSizeAllowed(declared))
                return refused(Problem::PictureTooLarge, picture, no);
            card.picture = *it;
        }
        if (!recording.isEmpty()) {
            const auto it = files.constFind(recording);
            if (it == files.constEnd())
                return refused(Problem::MissingEntry, recording, no);
            if (recordingKind(*it).isEmpty())
                return refused(Problem::NotARecording, recording, no);
            // The zip limit let any entry reach the larger ceiling, so the recording limit is
            // applied here.
            if (it->size() > kMaxRecordingBytes)
                return refused(Problem::RecordingTooLarge, recording, no);
            card.recording = *it;
        }
        // Tested after cleaning, so a card whose only word cleans to nothing is empty.
        if (isEmpty(card))
            return refused(Problem::EmptyCard, {}, no);
        set.cards.append(std::move(card));
    }
    return result;
}

// Converted to ARGB32 so every pixel's alpha is read the same way; the scan stops at the first
// pixel below full opacity.
bool anyTransparent(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) < 255)
                return true;
    }
    return false;
}

// English text for a zip problem; None gives an empty text.
QString archiveProblemText(zip::Problem p)
{
    switch (p) {
    case zip::Problem::None:
        break;
    case zip::Problem::NotAZip:
        return QStringLiteral("it is not a zip archive, or its directory is damaged");
    case zip::Problem::TooManyEntries:
        return QStringLiteral("it holds too many entries");
    case zip::Problem::UnsafeName:
        return QStringLiteral("an entry's name points outside the set");
    case zip::Problem::DuplicateName:
        return QStringLiteral("two entries have the same name");
    case zip::Problem::Link:
        return QStringLiteral("an entry is a link or another special file");
    case zip::Problem::Encrypted:
        return QStringLiteral("an entry is encrypted");
    case zip::Problem::UnknownMethod:
        return QStringLiteral("an entry is compressed in a way the game does not read");
    case zip::Problem::EntryTooLarge:
        return QStringLiteral("an entry is too large");
    case zip::Problem::TooLargeInAll:
        return QStringLiteral("its entries expand to more than a set may hold");
    case zip::Problem::Damaged:
        return QStringLiteral("an entry's data is damaged");
    case zip::Problem::NoModule:
        return QStringLiteral("the game's zip module (quendo_zip.so) is missing");
    }
    return {};
}

} // namespace

// Decided by the leading signature only, never by the file name.
QString pictureKind(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    return {};
}

// WAV needs at least 12 bytes: "RIFF", four size bytes, then "WAVE" at offset 8.
QString recordingKind(const QByteArray& bytes)
{
    if (bytes.startsWith("OggS"))
        return QStringLiteral("ogg");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE")
        return QStringLiteral("wav");
    return {};
}

// The size is checked before any unpacking. The entry count allows two entries per card, a picture
// and a recording, plus 16 more. Entry data is moved into a hash by name, and that hash is passed
// with the manifest's bytes.
ReadResult readSet(const QByteArray& bytes)
{
    if (bytes.size() > kMaxSetFileBytes)
        return refused(Problem::FileTooLarge);
    zip::Limits limits;
    limits.maxEntries = 2 * kMaxCards + 16;
    limits.maxEntry = entryCeiling;
    zip::ReadResult archive = zip::readArchive(bytes, limits);
    if (archive.problem != zip::Problem::None) {
        ReadResult r = refused(Problem::Archive, archive.entry);
        r.archiveProblem = archive.problem;
        return r;
    }
    QHash<QString, QByteArray> files;
    files.reserve(archive.entries.size());
    for (zip::Entry& e : archive.entries)
        files.insert(e.name, std::move(e.data));
    const auto manifest = files.constFind(ManifestName);
    if (manifest == files.constEnd())
        return refused(Problem::NoManifest);
    return parseManifest(*manifest, files);
}

// The size is tested before reading, and the read asks for one byte more than the limit. A file
// that grew past the limit after the test is therefore still refused by readSet.
ReadResult readSetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(Problem::Unreadable, path);
    if (file.size() > kMaxSetFileBytes)
        return refused(Problem::FileTooLarge, path);
    const QByteArray bytes = file.read(kMaxSetFileBytes + 1);
    if (file.error() != QFile::NoError)
        return refused(Problem::Unreadable, path);
    return readSet(bytes);
}

QString problemText(const ReadResult& r)
{
    // Reads "card 3" for a numbered card and is empty otherwise. That choice picks the
    // ManifestWrong wording: lacks a valid "name", or has an invalid "word" at card 3.
    const QString card = r.card > 0 ? QStringLiteral("card %1").arg(r.card) : QString();
    switch (r.problem) {
    case Problem::None:
        return {};
    case Problem::Unreadable:
        return QStringLiteral("The set file cannot be read.");
    case Problem::FileTooLarge:
        return QStringLiteral("The set file is larger than a set may be.");
    case Problem::Archive:
        return QStringLiteral("The set file is refused: %1%2.")
            .arg(archiveProblemText(r.archiveProblem),
                 r.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.detail));
    case Problem::NoManifest:
        return QStringLiteral("The set file has no list of its cards (%1).").arg(ManifestName);
    case Problem::ManifestNotUtf8:
        return QStringLiteral("The list of cards is not valid UTF-8 text.");
    case Problem::ManifestNotJson:
        return QStringLiteral("The list of cards is not valid JSON: %1.").arg(r.detail);
    case Problem::ManifestWrong:
        return card.isEmpty() ? QStringLiteral("The list of cards lacks a valid \"%1\".").arg(r.detail)
                              : QStringLiteral("The list of cards has an invalid \"%1\" at %2.").arg(r.detail, card);
    case Problem::NewerFormat:
        return QStringLiteral("The set was made by a newer version of the game.");
    case Problem::TooFewCards:
        return QStringLiteral("The set has %1 cards; a set needs at least %2.").arg(r.detail).arg(kMinCards);
    case Problem::TooManyCards:
        return QStringLiteral("The set has %1 cards; a set may have at most %2.").arg(r.detail).arg(kMaxCards);
    case Problem::EmptyCard:
        return QStringLiteral("The set's %1 has neither a picture, a word nor a recording.").arg(card);
    case Problem::MissingEntry:
        return QStringLiteral("The set's %1 names \"%2\", which the file does not hold.").arg(card, r.detail);
    case Problem::NotAPicture:
        return QStringLiteral("The set's %1 has a picture that is neither PNG nor JPEG (%2).").arg(card, r.detail);
    case Problem::PictureTooLarge:
        return QStringLiteral("The set's %1 has a picture larger than the game reads (%2).").arg(card, r.detail);
    case Problem::NotARecording:
        return QStringLiteral("The set's %1 has a recording that is neither Ogg nor WAV (%2).").arg(card, r.detail);
    case Problem::RecordingTooLarge:
        return QStringLiteral("The set's %1 has a recording larger than a word needs (%2).").arg(card, r.detail);
    }
    return {};
}

// Applies the reading limits to a set in memory and returns the first failure. The order is:
// cleaned name, too many, too few, language tags, then for each card: empty, picture signature,
// picture bytes over kMaxPictureBytes, recording signature, recording over kMaxRecordingBytes.
// Card numbers are 1-based, as in reading.
ReadResult checkSet(const CardSet& set)
{
    if (cleanMotifName(set.name).isEmpty())
        return refused(Problem::ManifestWrong, QStringLiteral("name"));
    if (set.cards.size() > kMaxCards)
        return refused(Problem::TooManyCards, QString::number(set.cards.size()));
    if (set.cards.size() < kMinCards)
        return refused(Problem::TooFewCards, QString::number(set.cards.size()));
    if (!languageTagAllowed(set.wordLanguage) || !languageTagAllowed(set.translationLanguage))
        return refused(Problem::ManifestWrong, QStringLiteral("languages"));
    for (int i = 0; i < set.cards.size(); ++i) {
        const Card& c = set.cards.at(i);
        if (isEmpty(c))
            return refused(Problem::EmptyCard, {}, i + 1);
        if (!c.picture.isEmpty() && pictureKind(c.picture).isEmpty())
            return refused(Problem::NotAPicture, {}, i + 1);
        if (c.picture.size() > kMaxPictureBytes)
            return refused(Problem::PictureTooLarge, {}, i + 1);
        if (!c.recording.isEmpty() && recordingKind(c.recording).isEmpty())
            return refused(Problem::NotARecording, {}, i + 1);
        if (c.recording.size() > kMaxRecordingBytes)
            return refused(Problem::RecordingTooLarge, {}, i + 1);
    }
    return {};
}

QByteArray writeSet(const CardSet& set)
{
    // A set that checkSet refuses gives empty bytes, which is how writeSetFile learns of it.
    if (checkSet(set).problem != Problem::None)
        return {};
    QList<zip::Entry> entries;
    QJsonArray cards;
    for (int i = 0; i < set.cards.size(); ++i) {
        const Card& c = set.cards.at(i);
        // A card's files share a zero-padded stem, so names never collide. Card 7 with a JPEG
        // picture and a WAV recording gives "cards/007.jpg" and "cards/007.wav".
        const QString stem = QStringLiteral("cards/%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        QJsonObject card;
        if (!c.word.isEmpty())
            card.insert(QStringLiteral("word"), c.word);
        if (!c.translation.isEmpty())
            card.insert(QStringLiteral("translation"), c.translation);
        if (!c.picture.isEmpty()) {
            const QString name = stem + QLatin1Char('.') + pictureKind(c.picture);
            card.insert(QStringLiteral("picture"), name);
            entries.append({name, c.picture});
        }
        if (!c.recording.isEmpty()) {
            const QString name = stem + QLatin1Char('.') + recordingKind(c.recording);
            card.insert(QStringLiteral("recording"), name);
            entries.append({name, c.recording});
        }
        cards.append(card);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    // The name is written cleaned, so it reads back the same.
    root.insert(QStringLiteral("name"), cleanMotifName(set.name));
    // The word language is always written, even when empty; reading accepts an empty tag.
    QJsonArray languages{set.wordLanguage};
    if (!set.translationLanguage.isEmpty())
        languages.append(set.translationLanguage);
    root.insert(QStringLiteral("languages"), languages);
    root.insert(QStringLiteral("cards"), cards);
    // The manifest goes in as the archive's first entry.
    entries.prepend({ManifestName, QJsonDocument(root).toJson(QJsonDocument::Indented)});
    // Pictures and Ogg are compressed already; deflating them again only costs time.
    return zip::writeArchive(entries, [](const QString& name) {
        return name.endsWith(QLatin1String(".jpg")) || name.endsWith(QLatin1String(".png"))
            || name.endsWith(QLatin1String(".ogg"));
    });
}

// The folder is created when missing. QSaveFile writes beside the target, and commit() replaces it
// only when everything succeeded. A failed or short write therefore leaves any existing file as it
// was.
bool writeSetFile(const CardSet& set, const QString& path)
{
    const QByteArray bytes = writeSet(set);
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Cuts the centred square: a 1200 x 800 image gives side 800, taken from x 200, y 0. Only a square
// larger than kPictureSide is scaled down; a smaller one keeps its size. A null image gives empty
// bytes.
QByteArray cardPicture(const QImage& image)
{
    if (image.isNull())
        return {};
    const int side = std::min(image.width(), image.height());
    QImage square = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    if (side > kPictureSide)
        square = square.scaled(kPictureSide, kPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG only when some pixel is not fully opaque; otherwise JPEG at quality 90, after converting
    // to RGB32, which has no alpha.
    const bool transparent = square.hasAlphaChannel() && anyTransparent(square);
    if (transparent)
        square.save(&buffer, "PNG");
    else
        square.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90);
    return bytes;
}

// The signature and declared size are checked before any pixel is decoded. A square picture is
// scaled while decoding; any other is cut to its centre square and scaled afterwards. A side of 0
// or less keeps the natural size. The decoded size is checked again because it may differ from the
// declared one.
QImage decodeCardPicture(const QByteArray& bytes, int side)
{
    if (pictureKind(bytes).isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader's allocation limit is process-wide and is set on each call; it caps the memory
    // one image may take.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (!declared.isValid() || !pictureSizeAllowed(declared))
        return {};
    if (side > 0 && declared.width() == declared.height())
        reader.setScaledSize(QSize(side, side));
    QImage image = reader.read();
    if (image.isNull() || !pictureSizeAllowed(image.size()))
        return {};
    if (side > 0 && image.size() != QSize(side, side)) {
        const int s = std::min(image.width(), image.height());
        image = image.copy((image.width() - s) / 2, (image.height() - s) / 2, s, s)
                    .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QString setsFolder() { return paths::setsDir(); }

// The name is joined as given, with no check of its characters.
QString setFilePath(const QString& name) { return setsFolder() + QLatin1Char('/') + name + SetSuffix; }

// Only readable files ending in SetSuffix, sorted by name, each with the suffix cut off.
QStringList setNames(const QString& folder)
{
    QStringList names;
    const QStringList files =
        QDir(folder).entryList({QLatin1Char('*') + SetSuffix}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& f : files)
        names << f.chopped(SetSuffix.size());
    return names;
}

} // namespace quendo::sets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/HighscoreFile.h"

#include "app/Paths.h"
#include "errors/Procedure.h"
#include "highscore/HighscoreEntry.h"
#include "language/PrivateProfile.h"
#include "language/ProfileWriter.h"

#include <QFile>

namespace quendo::highscore {

QString highscoreFileName() { return paths::dataDir() + QLatin1Char('/') + AppName + QStringLiteral(".hsc"); }

QString HighscoreFile::GetHSVal(const QString& key, const QString& defaultValue) const
{
    // The caller's default is ignored: a missing place always comes back as EmptySlot.
    Q_UNUSED(defaultValue)
    QString result;
    Procedure p{QStringLiteral("frmHighscore"), QStringLiteral("GetHSVal")};
    p.run([&] {
        std::optional<QString> value;
        QFile f(fileName);
        // When the file cannot be opened, value stays empty, so a missing file reads as a list of
        // free places.
        if (f.open(QIODevice::ReadOnly))
            value = profileValue(readProfileBytes(f), HSSection, key);
        // A missing place is always free, whatever the caller passed; the reader
        // drops the marker's trailing blank, so both spellings mean a free place.
        if (!value || *value == EmptySlot || *value == EmptySlot.trimmed()) {
            result = EmptySlot;
            return;
        }
        // The value is capped at 254 characters before decoding; a longer one loses its tail, its
        // digit count then seldom matches, and ConvBack turns it into EmptySlot.
        result = ConvBack(value->left(254)); // the classic 255-character buffer
    });
    return result;
}

// A single key goes through the list overload, so it costs one read and one write of the file.
void HighscoreFile::SaveHS(const QString& key, const QString& value) const { SaveHS({{key, value}}); }

void HighscoreFile::SaveHS() const
{
    QStringList lines = readProfileLines(fileName);
    // The file is rewritten only when the section was there, so deleting an absent list leaves the
    // file untouched.
    if (removeProfileSection(lines, HSSection))
        writeProfileLines(fileName, lines);
}

void HighscoreFile::SaveHS(const QList<QPair<QString, QString>>& keyValues) const
{
    QStringList lines = readProfileLines(fileName);
    // Every key is changed in the lines held in memory, and the file is written once after all of
    // them.
    for (const auto& [key, value] : keyValues)
        setProfileValue(lines, HSSection, key, value);
    writeProfileLines(fileName, lines);
}

} // namespace quendo::highscore

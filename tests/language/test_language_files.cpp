// SPDX-License-Identifier: GPL-3.0-or-later
// The five language files shipped with the program: every text the program
// asks for is there, fits the lookup buffer, is read back by our own profile
// reader, and the access keys of one menu or dialog do not collide.

#include "language/PrivateProfile.h"
#include "language/TextCodec.h"
#include "language/TextIds.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <vector>

using namespace quendo;

namespace {

// Every text number the program reads from a language file.
const std::vector<int>& programKeys()
{
    static const std::vector<int> keys = [] {
        std::vector<int> k{102};
        for (int n = 110; n <= 126; ++n)
            k.push_back(n);
        for (int n = 128; n <= 138; ++n)
            k.push_back(n);
        k.push_back(144);
        for (int n = 152; n <= 156; ++n)
            k.push_back(n);
        k.push_back(159);
        for (int n = 161; n <= 164; ++n)
            k.push_back(n);
        for (int n = 300; n <= 307; ++n) // the user-files dialog's buttons and messages
            k.push_back(n);
        for (int n = 350; n <= 351; ++n) // the help window's buttons
            k.push_back(n);
        for (int n = 400; n <= 408; ++n) // what screen readers hear of the board and the panel
            k.push_back(n);
        for (int n = 410; n <= 422; ++n) // descriptions of buttons and flags, names of unlabelled controls
            k.push_back(n);
        k.push_back(510); // the options' motion switch
        for (int n = 430; n <= 438; ++n) // what screen readers are told of the game, names of the panel's groups
            k.push_back(n);
        for (int n = 520; n <= 527; ++n) // who plays a seat, and the computer on turn
            k.push_back(n);
        for (int n = 550; n <= 561; ++n) // a card set from photos
            k.push_back(n);
        k.push_back(500); // the options' check box of the cards' size
        k.push_back(620); // the window's menu entry of full screen
        for (int n = 640; n <= 654; ++n) // learning pairs
            k.push_back(n);
        for (int n = 720; n <= 731; ++n) // a game with other homes
            k.push_back(n);
        for (int n = 740; n <= 769; ++n) // playing with others: the account dialog
            k.push_back(n);
        k.push_back(774); // the account dialog's "Go online"
        for (int n = 770; n <= 773; ++n) // an invitation
            k.push_back(n);
        for (int n = 920; n <= 926; ++n) // one's own pace
            k.push_back(n);
        for (int n = 930; n <= 936; ++n) // the options' pages
            k.push_back(n);
        for (int n = 940; n <= 943; ++n) // another board size suggested
            k.push_back(n);
        for (int n = 978; n <= 986; ++n) // the players' list in the options
            k.push_back(n);
        for (int n = 990; n <= 994; ++n) // the options' high contrast
            k.push_back(n);
        for (int n = 1010; n <= 1016; ++n) // play with switches
            k.push_back(n);
        return k;
    }();
    return keys;
}

QString keyText(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// The lookup buffer holds 255 characters with the terminator.
constexpr int MaxTextLength = 254;

// The captions shown together in one menu or dialog, where "&" marks the access key.
struct CaptionGroup {
    const char* name;
    std::vector<int> keys;
    QStringList fixedCaptions; // captions of the same window that are not translated
};

const std::vector<CaptionGroup>& captionGroups()
{
    static const std::vector<CaptionGroup> groups{
        {"sound menu", {text::On, text::Off}, {}},
        {"music menu", {text::MusicNone, text::MusicOnce, text::MusicEndless}, {}},
        {"options dialog",
         {text::PlayersLabel, text::BoardSizeLabel, text::DisplayTimeLabel, text::RemoveFoundPairs, text::SwapUnmatched,
          text::Animations, text::CardsFitScreen, text::PairKindLabel, text::SecondLanguageLabel,
          text::HighContrastLabel},
         {QStringLiteral("&OK")}},
        {"play-with dialog",
         {text::PlayAddressLabel, text::PlayPasswordLabel, text::PlayRemember, text::PlayServerLabel,
          text::PlayRelativesLabel, text::PlayAddRelative, text::PlayRemoveRelative, text::PlayCreateAccount,
          text::PlayInvite, text::PlayGoOnline, text::PlayCancel},
         {}},
        {"invitation", {text::InvitationJoin, text::InvitationDecline}, {}},
    };
    return groups;
}

// The access keys of a caption: the characters after a single "&" ("&&" is a literal ampersand).
QList<QChar> accessKeys(const QString& caption)
{
    QList<QChar> found;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            found << caption[i + 1].toLower();
        ++i;
    }
    return found;
}

QString langFolder()
{
    const QString testDir = qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR");
    return QDir::cleanPath(testDir + QStringLiteral("/../../lang"));
}

} // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT

    QString path;

    void filesTable()
    {
        QTest::addColumn<QString>("fileName");
        for (const char* name : {"deutsch.lng", "english.lng", "italiano.lng", "spanish.lng", "french.lng"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    QString read(int key)
    {
        // A buffer far beyond the limit, so that an overlong text shows its full length.
        return GetPrivateProfileString(QStringLiteral("Lang"), keyText(key), QStringLiteral("<missing>"), 4096,
                                       path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("QUENDO_TEST_SOURCE_DIR"), "QUENDO_TEST_SOURCE_DIR is not set");
        QVERIFY2(QDir(langFolder()).exists(), qPrintable(langFolder()));
    }

    void init()
    {
        path.clear();
        if (QTest::currentDataTag())
            path = langFolder() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
    }

    void everyTextPresent_data() { filesTable(); }
    void everyTextPresent()
    {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        for (int key : programKeys()) {
            const QString text = read(key);
            const QByteArray where = keyText(key).toLatin1();
            QVERIFY2(text != QLatin1String("<missing>"), "missing key " + where);
            QVERIFY2(!text.isEmpty(), "empty text " + where);
            QVERIFY2(text.size() <= MaxTextLength,
                     where + " has " + QByteArray::number(text.size()) + " characters");
        }
    }

    void encodingAndLayout_data() { filesTable(); }
    void encodingAndLayout()
    {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = f.readAll();
        QVERIFY2(isValidUtf8(bytes), "not valid UTF-8");
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "starts with a byte-order mark");

        // Only the first section and the first of duplicate keys are read, so a
        // second one would hide its text silently.
        const QStringList lines = splitProfileLines(QString::fromUtf8(bytes));
        int sections = 0;
        QMap<int, int> seen;
        bool inLang = false;
        for (const QString& line : lines) {
            QString name;
            if (isSectionHeader(line, &name)) {
                inLang = sameProfileName(name, QStringLiteral("Lang"));
                sections += inLang ? 1 : 0;
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!inLang || eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
                continue;
            for (int key : programKeys())
                if (sameProfileName(line.left(eq), keyText(key)))
                    ++seen[key];
        }
        QCOMPARE(sections, 1);
        for (int key : programKeys())
            QVERIFY2(seen.value(key) == 1,
                     keyText(key).toLatin1() + " appears " + QByteArray::number(seen.value(key)) + " times");
    }

    // The inviter's name goes where "%1" stands: without it the name is lost.
    void placeholders_data() { filesTable(); }
    void placeholders()
    {
        for (int key : {text::InvitesYou, text::SecondsUnit, text::SuggestLarger, text::SuggestSmaller, text::PictureOf,
                        text::PlayerOfSeat}) {
            const QString t = read(key);
            QCOMPARE(t.count(QStringLiteral("%1")), 1);
            QVERIFY(!t.contains(QStringLiteral("%2")));
        }
    }

    void accessKeysUnique_data() { filesTable(); }
    void accessKeysUnique()
    {
        for (const CaptionGroup& group : captionGroups()) {
            QHash<QChar, QString> owner;
            QStringList captions = group.fixedCaptions;
            for (int key : group.keys)
                captions << read(key);
            for (const QString& caption : captions) {
                const QList<QChar> keys = accessKeys(caption);
                QVERIFY2(keys.size() <= 1, qPrintable(QStringLiteral("%1: \"%2\" has several access keys")
                                                          .arg(QLatin1String(group.name), caption)));
                for (QChar k : keys) {
                    QVERIFY2(!owner.contains(k),
                             qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share the access key %4")
                                            .arg(QLatin1String(group.name), owner.value(k), caption, k)));
                    owner.insert(k, caption);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "test_language_files.moc"

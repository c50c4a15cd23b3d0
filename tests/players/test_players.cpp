// SPDX-License-Identifier: GPL-3.0-or-later
// The list of players: written whole and read back, damaged and hostile
// entries skipped and named while the others are read.

#include "errors/QuendoError.h"
#include "players/History.h"
#include "players/PlayerList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;
using namespace quendo::players;

namespace {

// Builds a player whose key comes from playerKey of its name. The tests compare players read from
// JSON against these, so they rely on the read key matching playerKey of the written name.
Player named(const QString& name)
{
    Player p;
    p.name = name;
    p.key = playerKey(name);
    return p;
}

// A players file of the given entries (JSON texts), between two sound players.
QByteArray fileAround(const QByteArray& entry)
{
    // The entry is spliced in as raw text, so it is always the second element of the players
    // array. That is why its problem must start with "Entry 2: ". A row that breaks the JSON
    // itself would fail the whole file instead of one entry.
    return "{\"players\": [{\"name\": \"Anna\", \"key\": \"" + playerKey("Anna").toLatin1() + "\"}, " + entry
        + ", {\"name\": \"Ben\", \"key\": \"" + playerKey("Ben").toLatin1() + "\"}]}";
}

} // namespace

// Each test writes its files into one temporary folder, which QTemporaryDir removes together with
// the test object.
class TestPlayers : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Sets every optional setting on one player and gives another a picture path with a comma,
    // plus a name with quotes and a non-ASCII letter. Equality after loading therefore covers
    // escaping as well as each field.
    void playersReadBackAsSaved()
    {
        Player a = named(QStringLiteral("Anna"));
        a.picture = motifPicture(7, 12);
        a.displayTime = 7.5;
        a.untilClick = true;
        a.clockShown = false;
        a.pairKind = 1;
        a.language = 6;
        Player z = named(QStringLiteral("Zoë \"the fox\""));
        z.picture = QStringLiteral("/home/z/Pictures/fox, red.png");
        Player renamed = named(QStringLiteral("Opa"));
        renamed.name = QStringLiteral("Grandpa"); // the key stays the first name's
        const QString file = dir.filePath(QStringLiteral("Players.json"));
        savePlayers({a, z, renamed}, file);
        const PlayersRead r = loadPlayers(file);
        QCOMPARE(r.problems, QStringList());
        QCOMPARE(r.players, (QList<Player>{a, z, renamed}));
        QCOMPARE(pictureMotif(a.picture), std::make_optional(std::make_pair(7, 12)));
        QVERIFY(!pictureMotif(z.picture));
        // playerNamed looks up by the current name, ignoring the blanks around it and letter case,
        // and returns the kept first key. The old name no longer finds anyone.
        QCOMPARE(playerNamed(r.players, QStringLiteral(" grandpa "))->key, playerKey(QStringLiteral("Opa")));
        QVERIFY(!playerNamed(r.players, QStringLiteral("Opa")));
        // A missing file reads as an empty list rather than an error. Saving to a folder's path
        // throws QuendoError.
        QCOMPARE(loadPlayers(dir.filePath(QStringLiteral("none.json"))).players.size(), 0);
        QVERIFY_THROWS_EXCEPTION(QuendoError, savePlayers({a}, dir.path()));
    }

    void damagedEntriesAreSkippedAndNamed_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("why");
        // Every row shares one valid key, so only the part the row names is at fault. In "a key
        // that is a path", a key of the wrong form counts as no key. "ANNA" clashes with Anna
        // regardless of case.
        const QByteArray key = "\"key\": \"" + playerKey("Cleo").toLatin1() + "\"";
        QTest::newRow("no name") << QByteArray("{" + key + "}") << "no name";
        QTest::newRow("a blank name") << QByteArray("{\"name\": \"  \", " + key + "}") << "no name";
        QTest::newRow("control characters") << QByteArray("{\"name\": \"Cl\\u001beo\", " + key + "}") << "control";
        QTest::newRow("10,000 characters")
            << QByteArray("{\"name\": \"" + QByteArray(10000, 'x') + "\", " + key + "}") << "longer than 40";
        QTest::newRow("no key") << QByteArray("{\"name\": \"Cleo\"}") << "no key";
        QTest::newRow("a key that is a path")
            << QByteArray("{\"name\": \"Cleo\", \"key\": \"../../etc/passwd\"}") << "no key";
        QTest::newRow("a second Anna") << QByteArray("{\"name\": \"ANNA\", " + key + "}") << "second player named";
        QTest::newRow("a number") << QByteArray("42") << "not a player";
    }
    void damagedEntriesAreSkippedAndNamed()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, why);
        const PlayersRead r = readPlayers(fileAround(entry));
        QCOMPARE(r.players, (QList<Player>{named("Anna"), named("Ben")}));
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.problems.first().startsWith(QStringLiteral("Entry 2: ")), qPrintable(r.problems.first()));
        QVERIFY2(r.problems.first().contains(why), qPrintable(r.problems.first()));
        // Written back with the list, the entry stays in the file as it was.
        const QString file = dir.filePath(QStringLiteral("kept.json"));
        // r.unread carries the skipped entry. Passing it to savePlayers keeps it in the file, so
        // loading again gives the same players, the same unread entry and the same single problem.
        savePlayers(r.players, file, r.unread);
        const PlayersRead again = loadPlayers(file);
        QCOMPARE(again.players, r.players);
        QCOMPARE(again.unread, r.unread);
        QCOMPARE(again.problems.size(), 1);
    }

    // Settings out of range are no settings; a bad picture is no picture: the player stays.
    void settingsOutOfRangeAreLeftOut()
    {
        // A display time of 99 comes back as 10.0. A pairKind of 7, a language of -1 and a string
        // for untilClick are dropped, and a picture with a control character becomes empty. None
        // of these counts as a problem, and Cleo stays as the middle of three players.
        const PlayersRead r = readPlayers(
            fileAround("{\"name\": \"Cleo\", \"key\": \"" + playerKey("Cleo").toLatin1()
                       + "\", \"displayTime\": 99, \"pairKind\": 7, \"language\": -1, \"untilClick\": \"yes\", "
                         "\"picture\": \"a\\u0007b\"}"));
        QCOMPARE(r.problems, QStringList());
        QCOMPARE(r.players.size(), 3);
        const Player& c = r.players[1];
        QCOMPARE(c.displayTime, std::make_optional(10.0));
        QVERIFY(!c.pairKind && !c.language && !c.untilClick && !c.clockShown);
        QVERIFY(c.picture.isEmpty());
    }

    void brokenFilesAreNoList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("problems");
        // Empty bytes give no list and no problem. Cut-off text and non-JSON bytes each give one
        // problem. A top-level array, or "players" that is not an array, gives an empty list
        // without a problem.
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("cut off") << fileAround("{}").left(40) << 1;
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n") << 1;
        QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << 0;
        QTest::newRow("players not a list") << QByteArray("{\"players\": \"Anna\"}") << 0;
    }
    void brokenFilesAreNoList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, problems);
        const PlayersRead r = readPlayers(bytes);
        QVERIFY(r.players.isEmpty());
        QCOMPARE(r.problems.size(), problems);
    }

    void namesAllowed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plain") << "Anna" << true;
        QTest::newRow("blanks around") << "  Anna " << true;
        // Forty characters is the longest allowed name, one more is refused. A tab counts as a
        // control character. Blanks around a name are accepted, and markup is taken as plain text.
        QTest::newRow("40 characters") << QString(40, QLatin1Char('a')) << true;
        QTest::newRow("41 characters") << QString(41, QLatin1Char('a')) << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a tab") << "An\tna" << false;
        QTest::newRow("markup is only text") << "<b>Anna</b>" << true;
    }
    void namesAllowed()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QCOMPARE(nameAllowed(name), allowed);
    }
};

QTEST_GUILESS_MAIN(TestPlayers)
#include "test_players.moc"

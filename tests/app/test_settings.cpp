// SPDX-License-Identifier: GPL-3.0-or-later
// The settings: conversions, defaults, the load order and damaged values.

#include "app/DesktopMotion.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "game/GameState.h"
#include "support/Fakes.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

namespace {
// Tests the settings loader against an in-memory store: the text-to-integer and text-to-number
// conversions, the defaults an empty store gives, how each stored key reaches the program state,
// and whether a damaged value is replaced silently or sent to the reporter. Before every test,
// init resets the global program state, empties the store and installs it as the active settings
// store, and cleanup removes it again. The load helper sets the largest board size, calls
// loadSettings under the frmQuendo/Form_Load procedure and records each sound choice passed to its
// callback. Other slots cover the INI file store, the animation setting against the desktop's
// motion wish, and reading that wish from gsettings and KDE text.
const std::array<QString, 4> Defaults = {"Anna", "Ben", "Clara", "David"};
}

class TestSettings : public QObject {
    Q_OBJECT

    MemorySettingsStore store;
    // Each value the loader passes to the sound callback, in order; a complete load adds exactly
    // one entry, and a load that stops at or before PlaySound adds none.
    QList<int> soundClicks;

    // The defaults of 1024 pixels and a largest size of 6 leave any stored board size unchanged
    // (the "6 on 1024 stays" row). The result is loadSettings' own: false once the reporter chose
    // to leave.
    bool load(int screenWidth = 1024, std::int16_t maxBoardSize = 6)
    {
        // Set before the load because the board-size correction depends on it, as
        // boardSizeCorrection shows.
        program().MaxBoardSize = maxBoardSize;
        // The module and procedure that every damaged-value report carries, checked in
        // damagedValuesGoToTheReporter.
        Procedure p{"frmQuendo", "Form_Load"};
        return loadSettings(p, LoadContext{screenWidth, Defaults, [this](int i) { soundClicks << i; }});
    }

private slots:
    // Runs before every test function and before each data row, so no row sees values, state or
    // clicks left by another.
    void init()
    {
        resetProgramState();
        store.values.clear();
        soundClicks.clear();
        setSettingsStore(&store);
    }
    // Detaches the member store from the global settings pointer once each test ends.
    void cleanup() { setSettingsStore(nullptr); }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // A row with 0 must convert without throwing; any other number is the QuendoError number
        // expected.
        QTest::addColumn<int>("error"); // 0: none
        QTest::newRow("plain") << "12" << 12 << 0;
        QTest::newRow("negative") << "-1" << -1 << 0;
        // Fractions round half to even: 2.5 gives 2, 3.5 gives 4, and 2.6 gives 3 as usual.
        QTest::newRow("half to even down") << "2.5" << 2 << 0;
        QTest::newRow("half to even up") << "3.5" << 4 << 0;
        QTest::newRow("fraction") << "2.6" << 3 << 0;
        QTest::newRow("blanks around") << " 7 " << 7 << 0;
        // The accepted range is that of a signed 16-bit integer, checked after rounding: 32767.4
        // rounds to 32767 and passes, while 32768 overflows.
        QTest::newRow("lowest") << "-32768" << -32768 << 0;
        QTest::newRow("highest") << "32767" << 32767 << 0;
        QTest::newRow("rounds into range") << "32767.4" << 32767 << 0;
        QTest::newRow("too big") << "32768" << 0 << int(ErrOverflow);
        QTest::newRow("far too big") << "99999" << 0 << int(ErrOverflow);
        // A well-formed number that is too large is an overflow, not a type mismatch, even when it
        // exceeds a double.
        QTest::newRow("huge exponent") << "1e999" << 0 << int(ErrOverflow);
        QTest::newRow("too small") << "-32769" << 0 << int(ErrOverflow);
        // Text that is not wholly a decimal number, including hex and "nan", is a type mismatch.
        QTest::newRow("empty") << "" << 0 << int(ErrTypeMismatch);
        QTest::newRow("word") << "abc" << 0 << int(ErrTypeMismatch);
        QTest::newRow("number then word") << "3x" << 0 << int(ErrTypeMismatch);
        QTest::newRow("hex is no decimal") << "0x10" << 0 << int(ErrTypeMismatch);
        QTest::newRow("nan") << "nan" << 0 << int(ErrTypeMismatch);
        // A hundred thousand nines count as a type mismatch, not an overflow, unlike "99999".
        QTest::newRow("huge text") << QString(100000, '9') << 0 << int(ErrTypeMismatch);
    }
    // Checks both outcomes: if the conversion returns, the row must expect no error and the value
    // must match; if it throws, the error number must match.
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, error);
        try {
            const int v = settingToInteger(text);
            QCOMPARE(error, 0);
            QCOMPARE(v, value);
        } catch (const QuendoError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    // settingToNumber never throws: it takes the leading number and gives 0 when there is none, so
    // "1.5 seconds" gives 1.5 and "2,5" stops at the comma and gives 2.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "3" << 3.0;
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("leading number only") << "1.5 seconds" << 1.5;
        QTest::newRow("word") << "x" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("comma is not a point") << "2,5" << 2.0;
        QTest::newRow("huge text") << QString(100000, 'z') << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(settingToNumber(text), value);
    }

    // With the store empty, every setting takes its default, no report is raised, and the sound
    // callback receives 0 once.
    void freshUserGetsTheDefaults()
    {
        ScriptedReporter reporter;
        QVERIFY(load());
        const ProgramState& s = program();
        QCOMPARE(s.DisplayTime, 1.0);
        QCOMPARE(s.ThemeNo, 2);
        QCOMPARE(s.NumPlayers, 4);
        QCOMPARE(s.PlayerNames, Defaults);
        QCOMPARE(s.BoardSize, 2);
        QCOMPARE(s.SwapWrong, false);
        QCOMPARE(s.RemoveFound, true);
        QCOMPARE(s.BigCards, true);
        QCOMPARE(soundClicks, QList<int>{0});
        QCOMPARE(s.Computer, (std::array<std::int16_t, 4>{})); // people only
        QVERIFY(s.BgFile.isEmpty() && s.CsFile.isEmpty());
        QVERIFY(reporter.reports.isEmpty());
    }

    // Who plays a seat: 0..3; anything else is a person, silently.
    void computers_data()
    {
        // computerFrom accepts only whole numbers 0 to 3 (surrounding blanks allowed); every other
        // text gives 0 without an error.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("person") << "0" << 0;
        QTest::newRow("easy") << "1" << 1;
        QTest::newRow("hard") << "3" << 3;
        QTest::newRow("blanks around") << " 2 " << 2;
        QTest::newRow("above") << "4" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("word") << "hard" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("too big for any number") << QString(100000, '9') << 0;
    }
    // Checks computerFrom directly, then through a full load: seat 2 takes the row's text, seat 4
    // a valid 3, and seats 1 and 3, never written, stay 0.
    void computers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(computerFrom(text)), value);
        ScriptedReporter reporter;
        store.values = {{"Computer2", text}, {"Computer4", "3"}};
        QVERIFY(load());
        // Key "Computer2" fills element 1 and "Computer4" element 3.
        QCOMPARE(program().Computer, (std::array<std::int16_t, 4>{0, std::int16_t(value), 0, 3}));
        QVERIFY(reporter.reports.isEmpty());
    }

    // What makes a pair: 0..3; a damaged value is the classic game, without a report.
    void pairKind_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("picture and word") << "1" << 1;
        QTest::newRow("spoken word") << "3" << 3;
        QTest::newRow("blanks around") << " 2 " << 2;
        QTest::newRow("beyond the kinds") << "4" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("word") << "words" << 0;
        QTest::newRow("too big for any number") << QString(100000, '9') << 0;
    }
    void pairKind()
    {
        // A null row leaves the key absent; either way the load must give the expected kind and
        // raise no report.
        QFETCH(QString, stored);
        QFETCH(int, kind);
        ScriptedReporter reporter;
        if (!stored.isNull())
            store.values = {{"PairKind", stored}};
        QVERIFY(load());
        QCOMPARE(int(program().PairKind), kind);
        QVERIFY(reporter.reports.isEmpty());
    }

    // The pace beside the list's: a free display time, the wait for a click and
    // the hidden clock; damaged values give the classic pace, without a report.
    void pace_data()
    {
        QTest::addColumn<QString>("wTime");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<double>("displayTime");
        QTest::addColumn<bool>("untilClick");
        QTest::addColumn<bool>("clockShown");
        // wTime gives the list's time; a present DisplaySeconds overrides it, is kept between 0.5
        // and 10 seconds (0.1 gives 0.5, 60 gives 10) and to one decimal (2.345 gives 2.3). If
        // DisplaySeconds is damaged, the list's time applies: wTime "0" gives 0.5 and "2" gives
        // 2.0.
        QTest::newRow("never written: the list's time") << "3" << QString() << QString() << QString() << 3.0 << false << true;
        QTest::newRow("free time over the list's") << "3" << "7.5" << "0" << "-1" << 7.5 << false << true;
        QTest::newRow("below the least") << "3" << "0.1" << "" << "" << 0.5 << false << true;
        QTest::newRow("above the most") << "1" << "60" << "" << "" << 10.0 << false << true;
        QTest::newRow("a tenth at most") << "1" << "2.345" << "" << "" << 2.3 << false << true;
        QTest::newRow("damaged time: the list's") << "0" << "soon" << "" << "" << 0.5 << false << true;
        QTest::newRow("not a number at all") << "2" << "nan" << "" << "" << 2.0 << false << true;
        // "-1" switches the wait on and "0" hides the clock; "yes" and "off" fall back to no wait
        // and a shown clock.
        QTest::newRow("until the next click, clock hidden") << "2" << "" << "-1" << "0" << 2.0 << true << false;
        QTest::newRow("damaged switches") << "2" << "" << "yes" << "off" << 2.0 << false << true;
    }
    // DisplaySeconds is skipped only for a null row, so an empty string is stored and treated as
    // damaged. WaitForClick and ShowClock are skipped whenever they are empty, so an empty one
    // counts as never written.
    void pace()
    {
        QFETCH(QString, wTime);
        QFETCH(QString, seconds);
        QFETCH(QString, click);
        QFETCH(QString, clock);
        QFETCH(double, displayTime);
        QFETCH(bool, untilClick);
        QFETCH(bool, clockShown);
        ScriptedReporter reporter;
        store.values = {{"wTime", wTime}};
        if (!seconds.isNull())
            store.values.insert("DisplaySeconds", seconds);
        if (!click.isEmpty())
            store.values.insert("WaitForClick", click);
        if (!clock.isEmpty())
            store.values.insert("ShowClock", clock);
        QVERIFY(load());
        QCOMPARE(program().DisplayTime, displayTime);
        QCOMPARE(program().WaitForClick, untilClick);
        QCOMPARE(program().ClockShown, clockShown);
        QVERIFY(reporter.reports.isEmpty());
    }

    // Play with switches: the mode, the scan's step and the second key; damaged
    // values give the defaults (off, 1.5 s, Tab), without a report.
    void switchAccess_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("switches");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("secondKey");
        // The mode must be 0, 1 or 2; anything else gives 0. The scan step is kept between 0.5 and
        // 5 seconds and to one decimal (7.77 gives 5.0), and a damaged step gives 1.5. The key is
        // taken as stored, even when empty. Each value is judged on its own: a mode of "one" still
        // keeps a step of 2.
        QTest::newRow("never written") << QString() << QString() << QString() << 0 << 1.5 << "Tab";
        QTest::newRow("one switch, slow") << "1" << "4.5" << "F5" << 1 << 4.5 << "F5";
        QTest::newRow("two switches") << "2" << "0.5" << "1" << 2 << 0.5 << "1";
        QTest::newRow("below the least") << "1" << "0.1" << "" << 1 << 0.5 << "";
        QTest::newRow("above the most, a tenth at most") << "1" << "7.77" << "" << 1 << 5.0 << "";
        QTest::newRow("beyond the modes") << "3" << "soon" << "Tab" << 0 << 1.5 << "Tab";
        QTest::newRow("negative, not a number") << "-1" << "nan" << "Tab" << 0 << 1.5 << "Tab";
        QTest::newRow("a word") << "one" << "2" << "Tab" << 0 << 2.0 << "Tab";
    }
    void switchAccess()
    {
        QFETCH(QString, mode);
        QFETCH(QString, seconds);
        QFETCH(QString, key);
        QFETCH(int, switches);
        QFETCH(double, step);
        QFETCH(QString, secondKey);
        ScriptedReporter reporter;
        store.values.clear();
        if (!mode.isNull())
            store.values.insert("SwitchAccess", mode);
        if (!seconds.isNull())
            store.values.insert("ScanSeconds", seconds);
        if (!key.isNull())
            store.values.insert("SecondSwitch", key);
        QVERIFY(load());
        QCOMPARE(int(program().SwitchAccess), switches);
        QCOMPARE(program().ScanSeconds, step);
        QCOMPARE(program().SecondSwitch, secondKey);
        QVERIFY(reporter.reports.isEmpty());
    }

    // The second language: one of the five with names, never the game's own.
    void secondLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("gameLanguage");
        QTest::addColumn<int>("second");
        // Stored indices with names are 0, 1, 3, 5 and 6, the same ones the language file table
        // fills. Missing, damaged, unnamed or equal to the game's language, the choice falls back
        // to 1, or to 0 when the game itself uses 1.
        QTest::newRow("French beside German") << "6" << 0 << 6;
        QTest::newRow("missing beside German: English") << "" << 0 << 1;
        QTest::newRow("missing beside English: German") << "" << 1 << 0;
        QTest::newRow("the game's own language") << "3" << 3 << 1;
        QTest::newRow("a language without names") << "2" << 0 << 1;
        QTest::newRow("damaged") << "fr" << 5 << 1;
    }
    void secondLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(int, gameLanguage);
        QFETCH(int, second);
        QCOMPARE(int(secondLanguageFor(stored, gameLanguage)), second);
    }

    // Stored text passes through as typed: GameIndex 99 reaches ThemeNo unchecked, and player
    // names are not trimmed.
    void storedValuesAreRead()
    {
        store.values = {{"wTime", "3"},
                        {"GameIndex", "99"},
                        {"bgFile", "/home/u/b.png"},
                        {"csFile", "/home/u/c.png"},
                        {"numPlayers", "2"},
                        {"Spieler1", " Zoë "},
                        {"Spieler2", ""},
                        {"numSize", "5"},
                        {"Swap", "-1"},
                        {"remPiece", "0"},
                        {"PlaySound", "1"},
                        {"BigCards", "0"}};
        QVERIFY(load());
        const ProgramState& s = program();
        QCOMPARE(s.DisplayTime, 3.0);
        QCOMPARE(s.ThemeNo, 99);
        QCOMPARE(s.BgFile, QString("/home/u/b.png"));
        QCOMPARE(s.CsFile, QString("/home/u/c.png"));
        QCOMPARE(s.NumPlayers, 2);
        QCOMPARE(s.PlayerNames[0], QString(" Zoë ")); // untrimmed, as typed
        // An empty player name is replaced by the matching entry of the defaults array.
        QCOMPARE(s.PlayerNames[1], QString("Ben"));   // empty: the default caption
        QCOMPARE(s.BoardSize, 5);
        QVERIFY(s.SwapWrong);
        QVERIFY(!s.RemoveFound);
        QVERIFY(!s.BigCards);
        // PlaySound "1" reaches the sound callback as 1.
        QCOMPARE(soundClicks, QList<int>{1});
    }

    // A damaged "BigCards" is no reason for a report: the cards fit the screen.
    void damagedBigCardsFallsBackToOn_data()
    {
        // Only "0" turns big cards off; text, empty, out of range or -1 all give on, and none of
        // them is reported.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("not a number") << QStringLiteral("big") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("too large") << QStringLiteral("99999") << true;
        QTest::newRow("-1 as the other booleans") << QStringLiteral("-1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
    }
    void damagedBigCardsFallsBackToOn()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        ScriptedReporter reporter;
        store.values = {{"BigCards", stored}};
        QVERIFY(load());
        QCOMPARE(program().BigCards, on);
        QVERIFY(reporter.reports.isEmpty());
    }

    void displayTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        // wTime "0" and an unreadable word both give 0.5 seconds, while "2.5" and "5" are taken as
        // seconds.
        QTest::newRow("first entry") << "0" << 0.5;
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("word") << "x" << 0.5;
        QTest::newRow("five") << "5" << 5.0;
    }
    void displayTime()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        store.values["wTime"] = text;
        QVERIFY(load());
        QCOMPARE(program().DisplayTime, seconds);
    }

    void boardSizeCorrection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("maxBoardSize");
        QTest::addColumn<int>("boardSize");
        // The corrected size depends on both the screen width and the largest size: 5 on 800 with
        // a largest size of 5 gives 3, but 4 on 800 stays 4.
        QTest::newRow("5 on 800 becomes 3") << "5" << 800 << 5 << 3;
        QTest::newRow("4 on 800 stays") << "4" << 800 << 5 << 4;
        QTest::newRow("4 on 760 becomes 2") << "4" << 760 << 4 << 2;
        QTest::newRow("6 on 1000 becomes 4") << "6" << 1000 << 6 << 4;
        QTest::newRow("6 on 1024 stays") << "6" << 1024 << 6 << 6;
        QTest::newRow("5 on 1920 stays") << "5" << 1920 << 6 << 5;
    }
    void boardSizeCorrection()
    {
        QFETCH(QString, stored);
        QFETCH(int, screenWidth);
        QFETCH(int, maxBoardSize);
        QFETCH(int, boardSize);
        store.values["numSize"] = stored;
        QVERIFY(load(screenWidth, maxBoardSize));
        QCOMPARE(program().BoardSize, boardSize);
        // The correction lives only in the program state; the stored text stays as it was.
        QCOMPARE(store.values["numSize"], stored); // not written back
    }

    void damagedValuesGoToTheReporter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        // Four kinds of damage for each of six keys; 70000 letters are a type mismatch, while
        // "99999" is an overflow.
        for (const char* key : {"GameIndex", "numPlayers", "numSize", "Swap", "remPiece", "PlaySound"}) {
            QTest::newRow(qPrintable(QString("%1 empty").arg(key))) << key << "" << int(ErrTypeMismatch);
            QTest::newRow(qPrintable(QString("%1 word").arg(key))) << key << "abc" << int(ErrTypeMismatch);
            QTest::newRow(qPrintable(QString("%1 too big").arg(key))) << key << "99999" << int(ErrOverflow);
            QTest::newRow(qPrintable(QString("%1 huge").arg(key))) << key << QString(70000, 'x') << int(ErrTypeMismatch);
        }
    }
    // With the reporter scripted to ignore, the load goes on and returns true after exactly one
    // report, whose number names the kind of damage.
    void damagedValuesGoToTheReporter()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, error);
        store.values[key] = text;
        ScriptedReporter reporter({Ignore});
        QVERIFY(load());
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].module, QString("frmQuendo"));
        QCOMPARE(reporter.reports[0].procedure, QString("Form_Load"));
        QCOMPARE(reporter.reports[0].number, error);
        // Skipping keeps what the value had and the reads go on.
        QCOMPARE(program().RemoveFound, key != "remPiece");
        // A skipped PlaySound never reaches the sound callback.
        QCOMPARE(soundClicks.size(), key == "PlaySound" ? 0 : 1);
    }

    // Choosing to leave at the damaged numPlayers makes loadSettings return false at once. This
    // also fixes the read order: GameIndex is read before numPlayers, and the player names and
    // PlaySound after it.
    void cancelLeavesTheLoad()
    {
        store.values["numPlayers"] = "abc";
        ScriptedReporter reporter({Leave});
        QVERIFY(!load());
        QCOMPARE(program().ThemeNo, 2);   // read before
        QVERIFY(program().PlayerNames[0].isEmpty()); // not read any more
        QVERIFY(soundClicks.isEmpty());
    }

    void iniFileRoundTripAndDamage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Quendo/Quendo.ini");
        IniSettingsStore ini(path);
        // A key never written gives the caller's default, even before the file exists.
        QCOMPARE(ini.read("Spieler1", "dflt"), QString("dflt"));
        // Commas, quotes, '=', ';' and brackets must come back unchanged.
        ini.write("Spieler1", "Renée, \"the\" =champ; [x]");
        ini.write("numSize", "3");
        QCOMPARE(ini.read("Spieler1", ""), QString("Renée, \"the\" =champ; [x]"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Values are written under an [Optionen] section as plain key=value lines.
        QVERIFY(text.contains("[Optionen]"));
        QVERIFY(text.contains("numSize=3"));
        f.close();

        // An edited file: a list-looking value, a value of another section, binary junk.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is replaced behind the store's back; the reads below must see the new contents.
        f.write("[Optionen]\nSpieler2=a, b\nnumPlayers=\x01\x02\xff\n[Other]\nwTime=4\n");
        f.close();
        // "a, b" comes back as one plain string, not split into a list.
        QCOMPARE(ini.read("Spieler2", ""), QString("a, b"));
        // A key found only in another section counts as missing and gives the default.
        QCOMPARE(ini.read("wTime", "1"), QString("1"));
        // The binary bytes stored for numPlayers, whatever read returns for them, must fail the
        // integer conversion.
        QVERIFY_THROWS_EXCEPTION(QuendoError, settingToInteger(ini.read("numPlayers", "4")));
    }

    // "Animation" as stored decides; never written (or damaged) the desktop's
    // wish does, asked only then; without one, motion is on.
    void animation_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never written
        QTest::addColumn<int>("wish");       // -1 none, 0 off, 1 on
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("asked");
        // "0", "1" and "-1" as stored decide without asking the desktop. Empty, wordy or
        // out-of-range text counts as never written, so the desktop is asked; when it has no wish,
        // motion is on.
        QTest::newRow("never written, no wish") << "<none>" << -1 << true << true;
        QTest::newRow("never written, desktop reduces motion") << "<none>" << 0 << false << true;
        QTest::newRow("never written, desktop animates") << "<none>" << 1 << true << true;
        QTest::newRow("0 beats the desktop") << "0" << 1 << false << false;
        QTest::newRow("1 beats the desktop") << "1" << 0 << true << false;
        QTest::newRow("-1 is on too") << "-1" << 0 << true << false;
        QTest::newRow("empty: as never written") << "" << 0 << false << true;
        QTest::newRow("no number: as never written") << "fast" << 0 << false << true;
        QTest::newRow("too large: as never written") << "99999999" << -1 << true << true;
    }
    void animation()
    {
        QFETCH(QString, stored);
        QFETCH(int, wish);
        QFETCH(bool, expected);
        QFETCH(bool, asked);
        if (stored != QLatin1String("<none>"))
            store.values.insert(QStringLiteral("Animation"), stored);
        bool wasAsked = false;
        // The callback records that it was called and gives no wish for -1, otherwise on exactly
        // when the wish is 1.
        const bool on = animationSetting([&]() -> std::optional<bool> {
            wasAsked = true;
            if (wish < 0)
                return std::nullopt;
            return wish == 1;
        });
        QCOMPARE(on, expected);
        QCOMPARE(wasAsked, asked);
        // Reading never writes: the desktop's wish stays in charge until the player chooses.
        QCOMPARE(store.values.contains(QStringLiteral("Animation")), stored != QLatin1String("<none>"));
    }

    void desktopWish_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wish"); // -1 none
        // Only "true" or "false" plus a newline from gsettings count as a wish; empty output or
        // anything else gives none.
        QTest::newRow("gsettings true") << "gsettings" << "true\n" << 1;
        QTest::newRow("gsettings false") << "gsettings" << "false\n" << 0;
        QTest::newRow("gsettings, no schema") << "gsettings" << "" << -1;
        QTest::newRow("gsettings, something else") << "gsettings" << "'yes'" << -1;
        // For KDE the factor must sit in the [KDE] group. 0 means reduced motion and any other
        // readable number means motion. Blanks around the key and value are ignored, the last
        // entry wins, and a word gives no wish.
        QTest::newRow("kde factor 0") << "kde" << "[KDE]\nAnimationDurationFactor=0\n" << 0;
        QTest::newRow("kde factor 0.5") << "kde" << "[General]\nx=1\n[KDE]\nAnimationDurationFactor=0.5" << 1;
        QTest::newRow("kde, other group") << "kde" << "[General]\nAnimationDurationFactor=0\n" << -1;
        QTest::newRow("kde, no factor") << "kde" << "[KDE]\nSingleClick=false\n" << -1;
        QTest::newRow("kde, damaged factor") << "kde" << "[KDE]\nAnimationDurationFactor=slow\n" << -1;
        QTest::newRow("kde, blanks, the last entry")
            << "kde" << "[KDE]\n AnimationDurationFactor = 1 \nAnimationDurationFactor=0" << 0;
    }
    void desktopWish()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        QFETCH(int, wish);
        // KDE text is parsed as a string, while gsettings output is handed over as UTF-8 bytes, as
        // a process would produce.
        const std::optional<bool> got = source == QLatin1String("kde") ? animationWishFromKdeglobals(text)
                                                                       : animationWishFromGsettings(text.toUtf8());
        // A missing wish is mapped to -1 to compare against the row.
        QCOMPARE(got.has_value() ? int(*got) : -1, wish);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"

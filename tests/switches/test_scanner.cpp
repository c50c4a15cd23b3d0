// SPDX-License-Identifier: GPL-3.0-or-later
// The switches' scan as a table of scripts on a queued fake clock: groups
// stepped by the clock (one switch) or the second switch (two), empty groups
// passed over, a group entered and an item chosen, a whole pass back to the
// groups, pauses, groups that change under the frame; and which key or
// button is which switch.

#include "support/BoardFixtures.h"
#include "switches/Scanner.h"
#include "switches/SwitchInput.h"

#include <QTest>

using namespace quendo;
using namespace quendo::test;

Q_DECLARE_METATYPE(quendo::SwitchMode)

namespace {

// "0 1 2|-|6 7": groups split by "|", items by spaces, "-" an empty group.
std::vector<std::vector<int>> groupsFrom(const QString& text)
{
    std::vector<std::vector<int>> groups;
    for (const QString& g : text.split(QLatin1Char('|'))) {
        std::vector<int> items;
        if (g.trimmed() != QLatin1String("-"))
            for (const QString& id : g.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                items.push_back(id.toInt());
        groups.push_back(items);
    }
    return groups;
}

// The frame as the script's log writes it: "g2" a whole group, "7" an item's id, "-" none.
QString frameText(const Scanner& s)
{
    const Scanner::Frame f = s.frame();
    if (f.group < 0)
        return QStringLiteral("-");
    if (f.item < 0)
        return QStringLiteral("g%1").arg(f.group);
    return QString::number(s.framedItem());
}

} // namespace

class TestScanner : public QObject {
    Q_OBJECT
private slots:
    void scripts_data();
    void scripts();
    void stepTimeIsTheOptions();
    void switches_data();
    void switches();
    void switchKeysByName();
};

void TestScanner::scripts_data()
{
    QTest::addColumn<SwitchMode>("mode");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("later"); // the groups that "s" sets
    QTest::addColumn<QString>("script"); // t the clock's step, c choose, m move, p pause, r go on, s new groups
    QTest::addColumn<QString>("log"); // the frame after each step; "=id" where an item was chosen

    const QString board = QStringLiteral("0 1 2|-|6 7|100 101");
    // One switch: rows, the empty row passed over, then the panel, and round.
    QTest::newRow("rows then panel, round") << SwitchMode::One << board << QString() << "tttt" << "g2 g3 g0 g2";
    QTest::newRow("a row entered, a card chosen")
        << SwitchMode::One << board << QString() << "tctc" << "g2 6 7 =7 g0";
    QTest::newRow("a pass through a row goes back to rows")
        << SwitchMode::One << board << QString() << "cttttt" << "0 1 2 g0 g2 g3";
    QTest::newRow("the panel is scanned the same way")
        << SwitchMode::One << board << QString() << "ttctc" << "g2 g3 100 101 =101 g0";
    QTest::newRow("paused: no frame, no step; on again at the first row")
        << SwitchMode::One << board << QString() << "tptcrt" << "g2 - - - g0 g2";
    QTest::newRow("a row emptied under the frame starts at the first row")
        << SwitchMode::One << board << QStringLiteral("0 1 2|-|-|100 101") << "tcs" << "g2 6 g0";
    QTest::newRow("the framed card gone: its row again")
        << SwitchMode::One << board << QStringLiteral("0 1 2|-|7|100 101") << "tcs" << "g2 6 g2";
    QTest::newRow("the framed card stays where others went")
        << SwitchMode::One << board << QStringLiteral("2|-|6 7|100 101") << "tcts" << "g2 6 7 7";
    QTest::newRow("one group is scanned card by card, round")
        << SwitchMode::One << QStringLiteral("4 5 6") << QString() << "tttc" << "5 6 4 =4 4";
    QTest::newRow("nothing to frame") << SwitchMode::One << QStringLiteral("-|-") << QString() << "tc" << "- -";
    // Two switches: no timer; one moves, the other chooses.
    QTest::newRow("two: the clock moves nothing") << SwitchMode::Two << board << QString() << "tt" << "g0 g0";
    QTest::newRow("two: move, choose, move round the row")
        << SwitchMode::Two << board << QString() << "mcmmmcc" << "g2 6 7 g2 g3 100 =100 g0";
    QTest::newRow("two: paused takes no switch") << SwitchMode::Two << board << QString() << "pmcr" << "- - - g0";
    // Off: nothing is framed and no switch is taken.
    QTest::newRow("off") << SwitchMode::Off << board << QString() << "tcm" << "- - -";
}

void TestScanner::scripts()
{
    QFETCH(SwitchMode, mode);
    QFETCH(QString, groups);
    QFETCH(QString, later);
    QFETCH(QString, script);
    QFETCH(QString, log);
    FakeClock clock;
    clock.queued = true;
    Scanner s;
    QStringList seen;
    s.chosen = [&](int, int id) { seen << QStringLiteral("=%1").arg(id); };
    s.setGroups(groupsFrom(groups));
    s.setMode(mode);
    for (QChar c : script) {
        switch (c.toLatin1()) {
        case 't': clock.runNext(); break;
        case 'c': s.press(Switch::Choose); break;
        case 'm': s.press(Switch::Move); break;
        case 'p': s.setPaused(true); break;
        case 'r': s.setPaused(false); break;
        case 's': s.setGroups(groupsFrom(later)); break;
        default: QFAIL("unknown step");
        }
        seen << frameText(s);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), log);
    // With one switch a frame always waits for its next step; otherwise no timer runs.
    const bool stepping = mode == SwitchMode::One && s.frame().group >= 0;
    QCOMPARE(clock.runNext(), stepping);
}

void TestScanner::stepTimeIsTheOptions()
{
    FakeClock clock;
    clock.queued = true;
    Scanner s;
    s.setStepSeconds(2.5);
    s.setGroups(groupsFrom(QStringLiteral("1|2")));
    s.setMode(SwitchMode::One);
    const double t0 = clock.t;
    QVERIFY(clock.runNext());
    QCOMPARE(clock.t - t0, 2.5);
    // A press starts the step's time again.
    clock.t += 1;
    s.press(Switch::Choose);
    const double t1 = clock.t;
    QVERIFY(clock.runNext());
    QCOMPARE(clock.t - t1, 2.5);
    // Beyond the options' range it is held within it.
    s.setStepSeconds(0.1);
    QCOMPARE(s.stepSeconds(), 0.5);
    s.setStepSeconds(60);
    QCOMPARE(s.stepSeconds(), 5.0);
}

void TestScanner::switches_data()
{
    QTest::addColumn<SwitchMode>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("expected"); // -1 none, 0 choose, 1 move
    QTest::newRow("one: Space") << SwitchMode::One << int(Qt::Key_Space) << int(Qt::Key_Tab) << 0;
    QTest::newRow("one: Enter") << SwitchMode::One << int(Qt::Key_Return) << int(Qt::Key_Tab) << 0;
    QTest::newRow("one: keypad Enter") << SwitchMode::One << int(Qt::Key_Enter) << int(Qt::Key_Tab) << 0;
    QTest::newRow("one: the chosen key chooses too") << SwitchMode::One << int(Qt::Key_F5) << int(Qt::Key_F5) << 0;
    QTest::newRow("one: another key") << SwitchMode::One << int(Qt::Key_A) << int(Qt::Key_Tab) << -1;
    QTest::newRow("two: Space chooses") << SwitchMode::Two << int(Qt::Key_Space) << int(Qt::Key_Tab) << 0;
    QTest::newRow("two: the second key moves") << SwitchMode::Two << int(Qt::Key_Tab) << int(Qt::Key_Tab) << 1;
    QTest::newRow("two: Enter as the second key moves")
        << SwitchMode::Two << int(Qt::Key_Enter) << int(Qt::Key_Return) << 1;
    QTest::newRow("two: no second key") << SwitchMode::Two << int(Qt::Key_Tab) << 0 << -1;
    QTest::newRow("off: Space is Space") << SwitchMode::Off << int(Qt::Key_Space) << int(Qt::Key_Tab) << -1;
}

void TestScanner::switches()
{
    QFETCH(SwitchMode, mode);
    QFETCH(int, key);
    QFETCH(int, second);
    QFETCH(int, expected);
    const std::optional<Switch> s = switchOfKey(key, mode, second);
    QCOMPARE(s ? int(*s) : -1, expected);
}

void TestScanner::switchKeysByName()
{
    QCOMPARE(switchKeyFrom(QStringLiteral("Tab")), int(Qt::Key_Tab));
    QCOMPARE(switchKeyFrom(QStringLiteral(" F5 ")), int(Qt::Key_F5));
    QCOMPARE(switchKeyFrom(QStringLiteral("1")), int(Qt::Key_1));
    QCOMPARE(switchKeyFrom(QString()), 0);
    QCOMPARE(switchKeyFrom(QStringLiteral("no such key")), 0);
    // A mouse: one switch takes any of the three buttons, two tell left from right.
    QCOMPARE(switchOfButton(Qt::RightButton, SwitchMode::One), std::optional<Switch>(Switch::Choose));
    QCOMPARE(switchOfButton(Qt::RightButton, SwitchMode::Two), std::optional<Switch>(Switch::Move));
    QCOMPARE(switchOfButton(Qt::LeftButton, SwitchMode::Two), std::optional<Switch>(Switch::Choose));
    QVERIFY(!switchOfButton(Qt::LeftButton, SwitchMode::Off));
}

QTEST_MAIN(TestScanner)
#include "test_scanner.moc"

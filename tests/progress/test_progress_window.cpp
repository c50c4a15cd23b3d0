// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window opened offscreen on a history with damaged rows: the
// good games in the table and on the chart, the bad ones named; the ranges
// and another player. Built twice: with the chart's module, and where there
// is none, when the window says so and still shows the tables.

#include "game/GameState.h"
#include "players/History.h"
#include "progress/ChartModule.h"
#include "progress/ProgressModels.h"
#include "progress/frmProgress.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace quendo;
using namespace quendo::players;
using namespace quendo::progress;

namespace {

const QDateTime Now(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }

QString row(const QDate& day, int pieces, int tries, const QString& end = QStringLiteral("alone"))
{
    GameRecord g;
    g.ended = QDateTime(day, QTime(12, 0), QTimeZone::utc());
    g.pieces = pieces;
    g.tries = tries;
    g.pairs = pieces / 2;
    g.seconds = 80;
    QString text = historyRow(g);
    return end == QLatin1String("alone")
        ? text
        : text.replace(QStringLiteral(",alone,"), QLatin1Char(',') + end + QLatin1Char(','));
}

} // namespace

class TestProgressWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setChartModuleDirs({QStringLiteral(QUENDO_TEST_CHART_DIR)});
        resetProgramState();
        program().LangFiles[1] = langFolder() + QStringLiteral("/english.lng");
        program().LangIndex = 1;
        const QDate d2(2026, 12, 2), d15(2026, 12, 15);
        const QStringList rows = {
            row(QDate(2025, 6, 1), 12, 12),
            row(d2, 20, 24),
            QStringLiteral("not,a,game"),
            row(d15, 20, 17).replace(QStringLiteral(",17,"), QStringLiteral(",-17,")), // negative tries
            row(QDate(2027, 5, 1), 20, 20), // in the future
            row(d15, 20, 17),
            row(d15, 12, 30, QStringLiteral("won")),
            QStringLiteral("\"unclosed,quote"),
        };
        const QByteArray bytes =
            (historyHeader() + QStringLiteral("\r\n") + rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                .toUtf8();
        const QString file = historyFile(playerKey(QStringLiteral("Ada")));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    void damagedHistoryShowsItsGoodGames()
    {
        frmProgress w({QStringLiteral("Ada"), QStringLiteral("Bo <b>")}, QStringLiteral("Ada"), nullptr, Now);
        w.resize(900, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Three rows skipped and named; an unclosed quote swallows what follows it.
        QVERIFY2(w.problems().size() >= 3, qPrintable(w.problems().join(" | ")));
        auto* skipped = w.findChild<QLabel*>(QStringLiteral("lblSkipped"));
        QVERIFY(skipped->isVisible());
        QVERIFY(skipped->text().contains(QStringLiteral("negative")));

        // This month, as the window opens: two games, one alone on 20 cards per end.
        auto* games = w.findChild<QTableView*>(QStringLiteral("tblGames"));
        QCOMPARE(games->model()->rowCount(), 3);
        QCOMPARE(games->model()->data(games->model()->index(0, GamesModel::Result)).toString(), QString("Won"));
        QCOMPARE(w.summary(), QString("Tries per pair on 20 cards went from 2.4 to 1.7 this month."));
        auto* sizes = w.findChild<QTableView*>(QStringLiteral("tblSizes"));
        QCOMPARE(sizes->model()->rowCount(), 2);
#ifdef QUENDO_TEST_NO_CHART
        QVERIFY(!w.chart());
        auto* missing = w.findChild<QLabel*>(QStringLiteral("lblChartMissing"));
        QVERIFY(missing && missing->isVisible());
        QVERIFY(missing->text().contains(QStringLiteral("quendo_chart.so")));
#else
        QVERIFY2(w.chart(), qPrintable(chartModule().problem));
        QCOMPARE(w.chart()->pointCount(), 2); // the game with others has no point
        QCOMPARE(w.chart()->widget()->accessibleDescription(), w.summary());
#endif

        w.chooseRange(Range::All);
        QCOMPARE(games->model()->rowCount(), 4);
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cmbRange"))->currentIndex(), int(Range::All));
        QCOMPARE(w.summary(),
                 QString("One game on 12 cards so far: 2.0 tries per pair.\n"
                         "Tries per pair on 20 cards went from 2.4 to 1.7 so far."));
#ifndef QUENDO_TEST_NO_CHART
        QCOMPARE(w.chart()->pointCount(), 3);
#endif

        // A player with no history, chosen in the box; a name is never markup.
        auto* player = w.findChild<QComboBox*>(QStringLiteral("cmbPlayer"));
        player->setCurrentIndex(1);
        QCOMPARE(games->model()->rowCount(), 0);
        QVERIFY(!skipped->isVisible());
        QCOMPARE(w.summary(), QString("No game played alone to its end so far."));
        QCOMPARE(player->currentText(), QString("Bo <b>"));
#ifndef QUENDO_TEST_NO_CHART
        QCOMPARE(w.chart()->pointCount(), 0);
#endif
    }
};

QTEST_MAIN(TestProgressWindow)
#include "test_progress_window.moc"

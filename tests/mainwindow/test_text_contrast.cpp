// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the side panel and of the dialogs is readable: the colours as
// drawn (the window grabbed with a text and without it) give at least 4.5:1,
// 3:1 for large text; and the player on turn is shown by an arrow and a bold
// name, not by colour alone.
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "game/GameState.h"
#include "highscore/frmHighscore.h"
#include "info/frmInfo.h"
#include "mainwindow/PanelLabel.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmHelp.h"
#include "options/frmOpt.h"
#include "pictures/frmThema.h"
#include "pictures/frmUser.h"
#include "support/Fakes.h"
#include "support/TextContrast.h"

#include <QDir>
#include <QtTest>
#include <memory>

using namespace quendo;
using namespace quendo::test;


// Qt Test calls init before every data row and cleanup after it, so the store and reporter fields
// are rebuilt for each row rather than shared between rows.
class TestTextContrast : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    std::unique_ptr<ScriptedReporter> reporter;

    static QString langDir()
    {
        return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + QStringLiteral("/../../lang"));
    }

private slots:
    void init()
    {
        // The program state is reset before the store is emptied and installed, so no values from
        // an earlier row reach the panel or the dialogs.
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
        reporter = std::make_unique<ScriptedReporter>();
        ProgramState& s = program();
        // The language table is read from the source tree's lang folder, and index 0 selects its
        // first entry.
        s.LangFiles = languageFileTable(langDir());
        s.LangIndex = 0;
        s.NumPlayers = 4;
        s.PlayerNames = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Dana")};
        s.BoardSize = 2;
    }
    // Clears the global store pointer that init set, so it is not left pointing at this member
    // between rows.
    void cleanup() { setSettingsStore(nullptr); }

    void measureReadsWhatIsDrawn_data();
    void measureReadsWhatIsDrawn();
    void panelTexts_data();
    void panelTexts();
    void dialogTexts_data();
    void dialogTexts();
};

void TestTextContrast::measureReadsWhatIsDrawn_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<double>("expected");
    // The last column is the expected contrast ratio, compared with a relative tolerance of 6 %:
    // for 2.52 the accepted range is about 2.37 to 2.67.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on the old orange") << QColor(Qt::white) << QColor(255, 128, 0) << 2.52;
    QTest::newRow("grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
}

void TestTextContrast::measureReadsWhatIsDrawn()
{
    QFETCH(QColor, text);
    QFETCH(QColor, back);
    QFETCH(double, expected);
    QWidget top;
    top.resize(200, 60);
    auto* l = new QLabel(QStringLiteral("Mmm Wörter"), &top);
    QFont f = l->font();
    f.setPointSize(16);
    l->setFont(f);
    // The label covers the whole 200x60 widget and fills its background, so a grab without text
    // shows only the palette's Window colour.
    l->setGeometry(0, 0, 200, 60);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    // drawnContrast gets a toggle: true sets the text and false clears it, so the two grabs differ
    // only where glyphs are drawn.
    const double r =
        drawnContrast(&top, l, [l](bool on) { l->setText(on ? QStringLiteral("Mmm Wörter") : QString()); });
    QVERIFY2(std::abs(r - expected) < expected * 0.06, qPrintable(QString::number(r)));
}

void TestTextContrast::panelTexts_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("onTurn");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("highContrast");
    // Each of the four layouts runs in both looks, which gives eight rows.
    for (bool high : {false, true}) {
        const char* look = high ? "high contrast" : "normal";
        QTest::addRow("%s, one player, 800x600", look) << 1 << 0 << QSize(800, 600) << high;
        QTest::addRow("%s, four players, the last on turn, 800x600", look) << 4 << 3 << QSize(800, 600) << high;
        QTest::addRow("%s, four players, the second on turn, 1280x800", look) << 4 << 1 << QSize(1280, 800) << high;
        QTest::addRow("%s, two players, the first on turn, 1920x1080", look) << 2 << 0 << QSize(1920, 1080) << high;
    }
}

void TestTextContrast::panelTexts()
{
    QFETCH(int, players);
    QFETCH(int, onTurn);
    QFETCH(QSize, window);
    QFETCH(bool, highContrast);
    QWidget top;
    top.resize(window);
    // The fourth name is the longest, so four-player rows measure the widest name label.
    const std::array<QString, 4> names = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"),
                                          QStringLiteral("Maximiliane")};
    auto* panel = new SidePanel(names, &top);
    panel->setHighContrast(highContrast);
    panel->setCaptions(QStringLiteral("Versuche:"), QStringLiteral("Zeit:"));
    panel->layOut(window.width(), window, panelWidthFor(window.width()));
    panel->showPlayers(players, names, [](int i) { return 3 * i; });
    // The last player is marked only when more than one plays; with one player the call passes
    // false for player 0.
    panel->markComputer(players - 1, players > 1);
    for (int i = 0; i < players; ++i)
        panel->highlight(i, i == onTurn && players > 1);
    panel->setTries(12);
    panel->setTime(345);
    panel->show();
    top.show();
    // Grabbing before the window is exposed could return pixels that were never painted.
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    std::vector<Finding> found;
    for (PanelLabel* l : panel->findChildren<PanelLabel*>()) {
        const QString text = l->text();
        // Hidden or empty labels draw nothing, so there is nothing to measure.
        if (!l->isVisibleTo(&top) || text.isEmpty())
            continue;
        // The text is captured by value so that the toggle restores the label's own text after the
        // blank grab.
        found.push_back({l->objectName(),
                         drawnContrast(&top, l, [l, text](bool on) { l->setText(on ? text : QString()); }),
                         neededFor(l->font())});
    }
    // A lower bound on the labels measured: at least 4 for one player and two per player
    // otherwise, so 8 with four players.
    QVERIFY(found.size() >= (players == 1 ? 4u : 2u * std::size_t(players)));
    // failures returns an empty string when every finding meets the ratio its font needs;
    // otherwise the text describes the failing labels.
    const QString bad = failures(found);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));

    // The turn is told by shape and weight too.
    if (players > 1)
        for (int i = 0; i < players; ++i) {
            // Name labels are found by the object name lblName_ followed by the player index.
            auto* name = panel->findChild<PanelLabel*>(QStringLiteral("lblName_%1").arg(i));
            QCOMPARE(name->hasTurnMark(), i == onTurn);
            QCOMPARE(name->font().bold(), i == onTurn);
        }
}

void TestTextContrast::dialogTexts_data()
{
    QTest::addColumn<QString>("dialog");
    // The row names are the keys that dialogTexts matches to choose which dialog to build.
    for (const char* d : {"options", "themes", "user pictures", "highscores", "info", "help"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void TestTextContrast::dialogTexts()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QWidget> w;
    // Any name not matched earlier in the chain, which here is only "help", builds frmHelp.
    if (dialog == QLatin1String("options"))
        w = std::make_unique<frmOpt>();
    else if (dialog == QLatin1String("themes"))
        w = std::make_unique<frmThema>();
    else if (dialog == QLatin1String("user pictures"))
        w = std::make_unique<frmUser>();
    else if (dialog == QLatin1String("highscores"))
        w = std::make_unique<frmHighscore>();
    else if (dialog == QLatin1String("info"))
        w = std::make_unique<frmInfo>(InfoRole::Dialog);
    else {
        auto help = std::make_unique<frmHelp>();
        // showContents is called before show, so the help window is measured with its contents
        // page on screen.
        help->showContents();
        w = std::move(help);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // textsOf measures the texts the dialog draws and returns one finding per text, each with the
    // ratio it needs.
    const std::vector<Finding> found = textsOf(w.get());
    if (dialog != QLatin1String("themes")) // the chooser shows pictures only
        QVERIFY(!found.empty());
    const QString bad = failures(found);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

QTEST_MAIN(TestTextContrast)
#include "test_text_contrast.moc"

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
#include "support/ColourVision.h"
#include "support/Fakes.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTextBrowser>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

struct Finding {
    QString what;
    double ratio = 0;
    double needed = 0;
};

// The text's own colour against what lies behind it, read from two pictures of
// the window: with the text and without. The pixels that change most are the
// glyphs' cores; their median contrast is the text's.
double drawnContrast(QWidget* top, QWidget* w, const std::function<void(bool)>& showText)
{
    const QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
    const QImage with = top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    showText(false);
    const QImage without = top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    showText(true);
    if (with.size() != without.size())
        return 0;
    struct Px {
        double diff;
        QRgb a, b;
    };
    std::vector<Px> px;
    double most = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            const double d =
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            most = std::max(most, d);
            if (d > 0)
                px.push_back({d, a, b});
        }
    if (most == 0)
        return -1; // nothing drawn: no text to judge
    std::vector<double> ratios;
    for (const Px& p : px)
        if (p.diff >= most * 0.85)
            ratios.push_back(colourvision::contrastRatio(QColor(p.a), QColor(p.b)));
    std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// Large text (18 pt, or 14 pt in bold) needs 3:1, the rest 4.5:1.
double neededFor(const QFont& f)
{
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    return pt >= 18 || (pt >= 14 && f.bold()) ? 3.0 : 4.5;
}

// Every shown, enabled text of a window: labels, buttons, group titles.
std::vector<Finding> textsOf(QWidget* top)
{
    std::vector<Finding> found;
    const auto judge = [&](QWidget* w, const QString& text, const std::function<void(bool)>& showText) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(top) || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
            return;
        const double r = drawnContrast(top, w, showText);
        if (r >= 0)
            found.push_back({QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(30)), r, neededFor(w->font())});
    };
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (l->pixmap().isNull() || !l->text().isEmpty()) {
            const QString text = l->text();
            judge(l, text, [l, text](bool on) { l->setText(on ? text : QString()); });
        }
    }
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        const QString text = b->text();
        judge(b, text, [b, text](bool on) { b->setText(on ? text : QString()); });
    }
    for (QTextBrowser* t : top->findChildren<QTextBrowser*>()) {
        const QString html = t->toHtml();
        judge(t->viewport(), t->toPlainText(), [t, html](bool on) {
            if (on)
                t->setHtml(html);
            else
                t->clear();
        });
    }
    for (QGroupBox* g : top->findChildren<QGroupBox*>()) {
        const QString text = g->title();
        judge(g, text, [g, text](bool on) { g->setTitle(on ? text : QString()); });
    }
    return found;
}

QString failures(const std::vector<Finding>& found)
{
    QStringList bad;
    for (const Finding& f : found)
        if (f.ratio < f.needed)
            bad << QStringLiteral("%1 %2:1").arg(f.what).arg(f.ratio, 0, 'f', 2);
    return bad.join(QLatin1String(", "));
}

} // namespace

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
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
        reporter = std::make_unique<ScriptedReporter>();
        ProgramState& s = program();
        s.LangFiles = languageFileTable(langDir());
        s.LangIndex = 0;
        s.NumPlayers = 4;
        s.PlayerNames = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Dana")};
        s.BoardSize = 2;
    }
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
    l->setGeometry(0, 0, 200, 60);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    const double r =
        drawnContrast(&top, l, [l](bool on) { l->setText(on ? QStringLiteral("Mmm Wörter") : QString()); });
    QVERIFY2(std::abs(r - expected) < expected * 0.06, qPrintable(QString::number(r)));
}

void TestTextContrast::panelTexts_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("onTurn");
    QTest::addColumn<QSize>("window");
    QTest::newRow("one player, 800x600") << 1 << 0 << QSize(800, 600);
    QTest::newRow("four players, the last on turn, 800x600") << 4 << 3 << QSize(800, 600);
    QTest::newRow("four players, the second on turn, 1280x800") << 4 << 1 << QSize(1280, 800);
    QTest::newRow("two players, the first on turn, 1920x1080") << 2 << 0 << QSize(1920, 1080);
}

void TestTextContrast::panelTexts()
{
    QFETCH(int, players);
    QFETCH(int, onTurn);
    QFETCH(QSize, window);
    QWidget top;
    top.resize(window);
    const std::array<QString, 4> names = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo"),
                                          QStringLiteral("Maximiliane")};
    auto* panel = new SidePanel(names, &top);
    panel->setCaptions(QStringLiteral("Versuche:"), QStringLiteral("Zeit:"));
    panel->layOut(window.width(), window, panelWidthFor(window.width()));
    panel->showPlayers(players, names, [](int i) { return 3 * i; });
    panel->markComputer(players - 1, players > 1);
    for (int i = 0; i < players; ++i)
        panel->highlight(i, i == onTurn && players > 1);
    panel->setTries(12);
    panel->setTime(345);
    panel->show();
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    std::vector<Finding> found;
    for (PanelLabel* l : panel->findChildren<PanelLabel*>()) {
        const QString text = l->text();
        if (!l->isVisibleTo(&top) || text.isEmpty())
            continue;
        found.push_back({l->objectName(),
                         drawnContrast(&top, l, [l, text](bool on) { l->setText(on ? text : QString()); }),
                         neededFor(l->font())});
    }
    QVERIFY(found.size() >= (players == 1 ? 4u : 2u * std::size_t(players)));
    const QString bad = failures(found);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));

    // The turn is told by shape and weight too.
    if (players > 1)
        for (int i = 0; i < players; ++i) {
            auto* name = panel->findChild<PanelLabel*>(QStringLiteral("lblName_%1").arg(i));
            QCOMPARE(name->hasTurnMark(), i == onTurn);
            QCOMPARE(name->font().bold(), i == onTurn);
        }
}

void TestTextContrast::dialogTexts_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char* d : {"options", "themes", "user pictures", "highscores", "info", "help"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void TestTextContrast::dialogTexts()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QWidget> w;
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
        help->showContents();
        w = std::move(help);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const std::vector<Finding> found = textsOf(w.get());
    if (dialog != QLatin1String("themes")) // the chooser shows pictures only
        QVERIFY(!found.empty());
    const QString bad = failures(found);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

QTEST_MAIN(TestTextContrast)
#include "test_text_contrast.moc"

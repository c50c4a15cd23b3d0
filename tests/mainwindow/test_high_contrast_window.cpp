// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window in high contrast at 800x600 and 1920x1080 (and at a
// device pixel ratio of 2, the same test under QT_SCALE_FACTOR=2): switched on
// and off through the options, with a pair found and the keyboard's frame
// shown. Every piece lies in its place, the board is plain and dark, the backs
// have their light frame, the found cards their mark, the keyboard's frame is
// broader, the panel black and white and every text readable; switched off,
// the board and the panel are drawn as before.
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "mainwindow/HighContrastLook.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/TextContrast.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

int lightness(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }
bool near(QRgb c, const QColor& want, int tolerance)
{
    return std::abs(qRed(c) - want.red()) <= tolerance && std::abs(qGreen(c) - want.green()) <= tolerance
           && std::abs(qBlue(c) - want.blue()) <= tolerance;
}
int saturation(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}); }

QImage grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The light run after the dark edge in the middle row of a piece with the
// keyboard's frame, in window pixels, and its colour.
struct Run {
    double width = 0;
    QRgb colour = 0;
};
Run lightRunFromLeft(const QImage& piece, qreal dpr)
{
    const int y = piece.height() / 2;
    int x = 0;
    while (x < piece.width() && lightness(piece.pixel(x, y)) < 60)
        ++x;
    const int from = x;
    while (x < piece.width() && lightness(piece.pixel(x, y)) > 180)
        ++x;
    return {(x - from) / dpr, from < piece.width() ? piece.pixel(from, y) : 0};
}

} // namespace

class TestHighContrastWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookOfTheWindow_data();
    void lookOfTheWindow();

private:
    PieceImage* piece(int i) const { return w->pieceImage(i); }
    // Two pieces of one motif turned: a pair found that stays on the board.
    void findAPair(int& first, int& second);
    void switchTo(bool highContrast);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<LoggingWaves> waves;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<MemorySettingsStore> store;
    std::unique_ptr<frmQuendo> w;
    QStringList log;
};

void TestHighContrastWindow::init()
{
    log.clear();
    store = std::make_unique<MemorySettingsStore>();
    setSettingsStore(store.get());
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>();
    waves = std::make_unique<LoggingWaves>(log);
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(11);
}

void TestHighContrastWindow::cleanup()
{
    w.reset();
    reporter.reset();
    dialogs.reset();
    waves.reset();
    clock.reset();
    dir.reset();
    setSettingsStore(nullptr);
    store.reset();
}

void TestHighContrastWindow::findAPair(int& first, int& second)
{
    const Game& g = w->game();
    first = second = -1;
    for (int a = 0; a < g.pieceCount() && second < 0; ++a)
        for (int b = a + 1; b < g.pieceCount(); ++b)
            if (g.piece(a).motif == g.piece(b).motif) {
                first = a;
                second = b;
                break;
            }
    QVERIFY(second > 0);
    QTest::mouseClick(piece(first), Qt::LeftButton);
    QTest::mouseClick(piece(second), Qt::LeftButton);
    QCOMPARE(g.piece(first).face, Face::Found);
}

void TestHighContrastWindow::switchTo(bool highContrast)
{
    // As the options dialog does: the choice, then a new deal.
    w->callOuts().optionsDialog = [highContrast](QWidget*) { program().HighContrast = highContrast; };
    w->vbeButton_Click(int(Command::Options));
    QVERIFY(reporter->reports.isEmpty());
}

void TestHighContrastWindow::lookOfTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("800x600, high contrast, two players") << QSize(800, 600) << 2 << 2 << true;
    QTest::newRow("800x600, high contrast, one player") << QSize(800, 600) << 8 << 1 << true;
    QTest::newRow("1920x1080, high contrast, four players") << QSize(1920, 1080) << 10 << 4 << true;
    QTest::newRow("1920x1080, high contrast, one player") << QSize(1920, 1080) << 2 << 1 << true;
    QTest::newRow("800x600, switched off again") << QSize(800, 600) << 2 << 2 << false;
    QTest::newRow("1920x1080, switched off again") << QSize(1920, 1080) << 8 << 3 << false;
}

void TestHighContrastWindow::lookOfTheWindow()
{
    QFETCH(QSize, window);
    QFETCH(int, theme);
    QFETCH(int, players);
    QFETCH(bool, highContrast);

    resetProgramState();
    ProgramState& s = program();
    s.LangFiles = languageFileTable(
        QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + QStringLiteral("/../../lang")));
    s.LangIndex = 1;
    w = std::make_unique<frmQuendo>(1920);
    useTestGame(dir->path(), players);
    s.ThemeNo = std::int16_t(theme);
    s.BoardSize = 1;
    s.BigCards = true;
    s.RemoveFound = false; // found pairs stay, and show their mark
    s.Animation = false; // the mark comes without motion too
    s.HighContrast = !highContrast; // the other look first: the options switch it
    w->callOuts().highscoreWindow = nullptr;
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(QRect(QPoint(0, 0), window));
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Sprache();
    const qreal dpr = w->devicePixelRatioF();
    QCOMPARE(dpr,
             qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0);
    QCOMPARE(w->highContrast(), !highContrast);
    switchTo(highContrast);
    QCOMPARE(w->highContrast(), highContrast);
    QCOMPARE(w->size(), window);

    int first = -1, second = -1;
    findAPair(first, second);
    if (QTest::currentTestFailed())
        return;
    // The keyboard's frame on the nearest piece in play.
    QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("boardSurface")), Qt::Key_Right);
    QVERIFY(w->keyFrameShown());
    PieceImage* keyed = piece(w->keyPiece());
    QVERIFY(keyed->hasKeyFrame());
    QVERIFY(reporter->reports.isEmpty());

    // Every piece in its place: inside the board beside the panel, none over another.
    auto* panel = w->findChild<SidePanel*>(QStringLiteral("picPanel"));
    const QRect board(0, 0, w->width() - w->panelWidth(), w->height());
    QList<QRect> places;
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        QVERIFY(piece(i)->isVisible());
        const QRect r = piece(i)->geometry();
        QVERIFY2(board.contains(r), qPrintable(QStringLiteral("piece %1 leaves the board").arg(i)));
        for (const QRect& other : places)
            QVERIFY2(!other.intersects(r), qPrintable(QStringLiteral("piece %1 lies over another").arg(i)));
        places << r;
    }
    QCOMPARE(panel->geometry(), QRect(board.right() + 1, 0, w->panelWidth(), w->height()));
    for (QWidget* c : panel->findChildren<QWidget*>())
        if (c->isVisibleTo(panel) && !c->size().isEmpty())
            QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(c->objectName()));

    // The board between the cards: plain and dark, or the background picture as before.
    auto* surface = w->findChild<BoardSurface*>(QStringLiteral("boardSurface"));
    const QImage ground = surface->toImage();
    int plain = 0, samples = 0;
    for (int y = 2; y < board.height(); y += 9)
        for (int x = 2; x < board.width(); x += 9) {
            const QPoint at(x, y);
            if (std::any_of(places.begin(), places.end(), [&](const QRect& r) { return r.adjusted(-4, -4, 4, 4).contains(at); }))
                continue;
            ++samples;
            plain += near(ground.pixel(QPointF(at * dpr).toPoint()), contrast::Board, 2);
        }
    QVERIFY(samples > 50);
    if (highContrast)
        QCOMPARE(plain, samples);
    else
        QVERIFY2(plain < samples / 2, qPrintable(QStringLiteral("%1 of %2 plain").arg(plain).arg(samples)));

    // A back: a light frame all round, or the card set's own back.
    int down = -1;
    for (int i = 0; i < w->game().pieceCount() && down < 0; ++i)
        if (w->game().piece(i).face == Face::Down && i != w->keyPiece())
            down = i;
    QVERIFY(down >= 0);
    if (highContrast) {
        const QImage back = grabbed(piece(down));
        const int edge = int(dpr); // one window pixel in from the edge
        for (int k = 1; k < 8; ++k) {
            for (const QPoint at : {QPoint(back.width() * k / 8, edge), QPoint(back.width() * k / 8, back.height() - 1 - edge),
                                    QPoint(edge, back.height() * k / 8), QPoint(back.width() - 1 - edge, back.height() * k / 8)})
                QVERIFY2(lightness(back.pixel(at)) >= 235,
                         qPrintable(QStringLiteral("back at %1,%2: %3").arg(at.x()).arg(at.y()).arg(lightness(back.pixel(at)))));
        }
        QVERIFY(colourvision::contrastRatio(QColor(back.pixel(edge, back.height() / 2)), contrast::Board) >= 3);
    } else {
        QCOMPARE(piece(down)->picture().cacheKey(), w->cardSet().cell(kBackCell).cacheKey());
    }

    // A found card: dimmed with a tick in high contrast, also without motion; as before without it.
    QCOMPARE(piece(first)->hasFoundMark(), highContrast);
    if (highContrast) {
        const QImage found = grabbed(piece(first));
        const QImage face = w->cardSet().cell(w->game().piece(first).motif - 1).toImage().scaled(found.size()).convertToFormat(QImage::Format_RGB32);
        double foundLight = 0, faceLight = 0;
        int white = 0, black = 0;
        for (int y = 0; y < found.height(); ++y)
            for (int x = 0; x < found.width(); ++x) {
                foundLight += lightness(found.pixel(x, y));
                faceLight += lightness(face.pixel(x, y));
                if (x > found.width() / 2 && y > found.height() / 2) {
                    white += lightness(found.pixel(x, y)) > 240;
                    black += lightness(found.pixel(x, y)) < 15;
                }
            }
        QVERIFY2(foundLight < faceLight * 0.65, qPrintable(QString::number(foundLight / faceLight)));
        // The tick: white on a black disc, a good part of the corner.
        const int corner = found.width() * found.height() / 4;
        QVERIFY2(white > corner / 30 && black > corner / 15, qPrintable(QStringLiteral("%1 %2 of %3").arg(white).arg(black).arg(corner)));
    }

    // The keyboard's frame: broader and yellow, or as before.
    const Run run = lightRunFromLeft(grabbed(keyed), dpr);
    if (highContrast) {
        QVERIFY2(run.width >= 4, qPrintable(QString::number(run.width)));
        QVERIFY(near(run.colour, contrast::KeyLight, 8));
    } else {
        QVERIFY2(run.width >= 2 && run.width <= 4, qPrintable(QString::number(run.width)));
        QVERIFY(near(run.colour, Qt::white, 8));
    }

    // The panel: black and white but for the logo and the flags, or its picture as before.
    const QImage shown = grabbed(panel);
    QRect logo = panel->findChild<QLabel*>(QStringLiteral("imgLogo"))->geometry();
    QList<QRect> flags;
    for (auto* b : panel->findChildren<PictureButton*>())
        if (b->objectName().startsWith(QLatin1String("imgLang_")))
            flags << QRect(b->mapTo(panel, QPoint(0, 0)), b->size());
    int coloured = 0;
    for (int y = 0; y < panel->height(); y += 3)
        for (int x = 0; x < panel->width(); x += 3) {
            const QPoint at(x, y);
            if (logo.contains(at) || std::any_of(flags.begin(), flags.end(), [&](const QRect& r) { return r.contains(at); }))
                continue;
            coloured += saturation(shown.pixel(QPointF(at * dpr).toPoint())) > 40;
        }
    if (highContrast)
        QVERIFY2(coloured == 0, qPrintable(QStringLiteral("%1 coloured pixels").arg(coloured)));
    else
        QVERIFY(coloured > 100);
    // Each command's sign white on black, in a white outline.
    if (highContrast)
        for (auto* b : panel->findChildren<PictureButton*>()) {
            if (!b->objectName().startsWith(QLatin1String("vbeButton_")))
                continue;
            const QImage button = grabbed(b);
            int white = 0, black = 0;
            for (int y = 0; y < button.height(); ++y)
                for (int x = 0; x < button.width(); ++x) {
                    white += lightness(button.pixel(x, y)) > 240;
                    black += lightness(button.pixel(x, y)) < 15;
                }
            const int all = button.width() * button.height();
            QVERIFY2(white > all / 10 && black > all / 4, qPrintable(b->objectName()));
            QVERIFY(near(button.pixel(int(dpr), button.height() / 2), contrast::Light, 20));
        }

    // Every text readable where it is drawn.
    const std::vector<Finding> texts = textsOf(w.get());
    QVERIFY(texts.size() >= std::size_t(players == 1 ? 4 : 2 * players));
    const QString bad = failures(texts);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
    QVERIFY(reporter->reports.isEmpty());
}

QTEST_MAIN(TestHighContrastWindow)
#include "test_high_contrast_window.moc"

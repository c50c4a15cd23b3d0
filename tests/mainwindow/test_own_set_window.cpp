// SPDX-License-Identifier: GPL-3.0-or-later
// A set of one's own on the board: two computers finish a game of a set file
// for each pair kind its cards can play, the spoken cards play the set's
// recordings, every deal takes a new choice of its cards, and a damaged set
// is reported while theme 1's cards stand in.

#include "cardsets/SetFile.h"
#include "cardsets/SetPlay.h"
#include "cardsets/ZipArchive.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/PairKind.h"
#include "game/RandomNumber.h"
#include "mainwindow/Commands.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Wav.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <mutex>

using namespace quendo;
using namespace quendo::test;

namespace {

class Voices : public WavePlayer {
public:
    Voices() { setWavePlayer(this); }
    ~Voices() override { setWavePlayer(nullptr); }
    void PlayWave(int) override {}
    void playVoice(const QByteArray& samples, int) override
    {
        std::lock_guard lock(m_mutex);
        heard << samples;
    }
    QList<QByteArray> heard;

private:
    std::mutex m_mutex;
};

// Eight cards: six with everything, two without a recording; or only words and translations.
sets::CardSet fixtureSet(bool pictures)
{
    sets::CardSet set;
    set.name = QStringLiteral("Tiere");
    set.wordLanguage = QStringLiteral("de");
    set.translationLanguage = QStringLiteral("en");
    const QStringList words = {"Hund", "Katze", "Maus", "Igel", "Ente", "Fuchs", "Bär", "Reh"};
    for (int i = 0; i < words.size(); ++i) {
        sets::Card c;
        c.word = words[i];
        c.translation = words[i].toUpper();
        if (pictures) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 45, 220, 220));
            c.picture = sets::cardPicture(image);
        }
        if (pictures && i < 6)
            c.recording = test::monoWav(400 + 40 * i, qint16(1000 * (i + 1)), 8000);
        set.cards << c;
    }
    return set;
}

} // namespace

class TestOwnSetWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)}); }
    void init();
    void cleanup();
    void twoComputersFinishEachKind_data();
    void twoComputersFinishEachKind();
    void everyDealChoosesAnew();
    void damagedSetIsReported();

private:
    void start(const QString& setFile, int kind);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<Voices> voices;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
};

void TestOwnSetWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>();
    voices = std::make_unique<Voices>();
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Leave);
    setRandomSource({});
    seedRandom(5);
}

void TestOwnSetWindow::cleanup()
{
    w.reset();
    reporter.reset();
    dialogs.reset();
    voices.reset();
    clock.reset();
    dir.reset();
}

void TestOwnSetWindow::start(const QString& setFile, int kind)
{
    resetProgramState();
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir->path(), 2);
    ProgramState& s = program();
    s.CsFile = setFile;
    s.PairKind = std::int16_t(kind);
    s.BoardSize = 5; // more than the set fills: the largest board it fills is dealt
    s.SoundOn = false;
    w->callOuts().highscoreWindow = [](QWidget*, const std::optional<QString>&) {};
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestOwnSetWindow::twoComputersFinishEachKind_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dealt");
    QTest::newRow("pictures") << true << 0 << 0;
    QTest::newRow("picture and word") << true << 1 << 1;
    QTest::newRow("word and translation") << true << 2 << 2;
    QTest::newRow("picture and recording") << true << 3 << 3;
    QTest::newRow("words only: equal pictures cannot be played") << false << 0 << 2;
}

void TestOwnSetWindow::twoComputersFinishEachKind()
{
    QFETCH(bool, pictures);
    QFETCH(int, kind);
    QFETCH(int, dealt);
    const sets::CardSet set = fixtureSet(pictures);
    const QString file = dir->filePath(QStringLiteral("Tiere.quendoset"));
    QVERIFY(sets::writeSetFile(set, file));
    start(file, kind);
    program().Computer = {3, 2, 0, 0};
    w->vbeButton_Click(int(Command::NewGame));
    QVERIFY2(reporter->reports.isEmpty(), qPrintable(reporter->reports.value(0).procedure));
    QCOMPARE(int(program().PairKindDealt), dealt);
    // Board size 5 was stored; six or eight cards fill only the 12-piece board (the next needs ten pairs).
    QCOMPARE(w->game().pieceCount(), 12);
    QCOMPARE(int(program().BoardSize), 0);
    QCOMPARE(w->game().phase(), Phase::Over);
    QCOMPARE(w->game().score(0) + w->game().score(1), w->game().pieceCount() / 2);
    const auto sides = pairSides(PairKind(dealt));
    QSet<QString> dealtWords;
    for (int i = 0; i < w->game().pieceCount(); ++i) {
        const Piece& pc = w->game().piece(i);
        QVERIFY(pc.side == sides[0] || pc.side == sides[1]);
        const sets::Card* card = sets::playingSet().motifCard(pc.motif);
        QVERIFY(card);
        QVERIFY(sets::cardPlays(*card, PairKind(dealt), false));
        dealtWords.insert(card->word);
    }
    QCOMPARE(dealtWords.size(), w->game().pieceCount() / 2);
    if (dealt == 3) {
        // Every spoken card played its own recording, none a synthetic voice.
        QVERIFY(!voices->heard.isEmpty());
        QSet<QByteArray> recorded;
        for (const sets::Card& c : set.cards) {
            QByteArray samples;
            int rate = 0;
            if (sets::recordingSamples(c.recording, samples, rate))
                recorded.insert(samples);
        }
        for (const QByteArray& heard : voices->heard)
            QVERIFY(recorded.contains(heard));
    }
}

void TestOwnSetWindow::everyDealChoosesAnew()
{
    const QString file = dir->filePath(QStringLiteral("Tiere.quendoset"));
    QVERIFY(sets::writeSetFile(fixtureSet(true), file));
    start(file, 0);
    program().BoardSize = 0;
    QSet<QStringList> choices;
    for (int deal = 0; deal < 6; ++deal) {
        w->vbeButton_Click(int(Command::NewGame));
        QCOMPARE(w->game().pieceCount(), 12);
        QStringList words = sets::playingSet().words();
        QCOMPARE(words.size(), 6);
        words.sort();
        choices.insert(words);
    }
    // Six of eight cards: 28 choices; six deals giving one choice only would be chance beyond belief.
    QVERIFY(choices.size() > 1);
    QVERIFY(reporter->reports.isEmpty());
}

void TestOwnSetWindow::damagedSetIsReported()
{
    const QString file = dir->filePath(QStringLiteral("Kaputt.quendoset"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("PK\x03\x04 not a set") > 0);
    f.close();
    // Going on after the report: the board is played with theme 1's cards.
    reporter.reset();
    reporter = std::make_unique<ScriptedReporter>();
    start(file, 1);
    QVERIFY(!reporter->reports.isEmpty());
    QCOMPARE(reporter->reports.first().number, int(ErrInvalidPicture));
    QVERIFY(!w->cardSet().isNull());
    QCOMPARE(int(program().PairKindDealt), 0);
}

QTEST_MAIN(TestOwnSetWindow)
#include "test_own_set_window.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Learning pairs in the main window: word cards show a drawn word and tell
// screen readers "word" and the word, a photo set plays kinds 1 and 3 only
// with its names, and a sound card turned up with the effects off says its
// word through the sound path (a real voice: long enough and not silent).

#include "app/Startup.h"
#include "audio/EspeakSpeaker.h"
#include "game/GameState.h"
#include "game/PairKind.h"
#include "game/RandomNumber.h"
#include "game/Speech.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <mutex>

using namespace quendo;
using namespace quendo::test;

namespace {

// The path is built from the QUENDO_TEST_SOURCE_DIR environment variable, going two folders up to
// "lang". cleanPath removes the ".." parts, so the language table gets a plain folder name.
QString langFolder() { return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"); }

// The effects by number, the spoken words as their samples; words arrive from the speech's thread.
class SoundPath : public WavePlayer {
public:
    // Registers itself as the global wave player. From then on, effects and voices from the window
    // arrive here instead of at a device.
    SoundPath() { setWavePlayer(this); }
    // Unregisters before the object goes away, so nothing calls into a destroyed player. This is
    // why cleanup resets the window before this object.
    ~SoundPath() override { setWavePlayer(nullptr); }
    // Effect ids are recorded in call order. A test with the sound effects off expects this list
    // to stay empty.
    void PlayWave(int id) override
    {
        std::lock_guard lock(m_mutex);
        effects << id;
    }
    // Every spoken sample buffer is appended, but only the last sample rate is kept. The test
    // reads this rate together with the first buffer.
    void playVoice(const QByteArray& samples, int sampleRate) override
    {
        std::lock_guard lock(m_mutex);
        voices << samples;
        rate = sampleRate;
    }
    // The count is taken under the lock because QTRY polls it while the speech thread may still be
    // appending.
    int voiceCount()
    {
        std::lock_guard lock(m_mutex);
        return int(voices.size());
    }
    QList<int> effects;
    QList<QByteArray> voices;
    int rate = 0;

private:
    std::mutex m_mutex;
};

// A name for each of the 38 cells, each word long enough to be heard.
const QStringList Names = [] {
    // The first twelve cells take the plain words. Later cells reuse a word with their index
    // added, so every name is unique: cell 14 gets "crocodile 14".
    const QStringList base = {"elephant", "butterfly", "crocodile", "umbrella", "telephone", "pineapple",
                              "kangaroo", "sunflower", "dinosaur", "strawberry", "helicopter", "watermelon"};
    QStringList out;
    for (int i = 0; i < 38; ++i)
        out << (i < base.size() ? base[i] : base[i % base.size()] + QLatin1Char(' ') + QString::number(i));
    return out;
}();

} // namespace

class TestLearningPairs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void kindsOfAPhotoSet_data();
    void kindsOfAPhotoSet();
    void wordCardsShowAndTellTheirWord();
    void spokenCardSpeaksWithEffectsOff();

private:
    void start(int kind, bool names);
    // Finds a piece by its object name "imgPiece_<i>". It returns null when no such child exists.
    PieceImage* piece(int i) const { return w->findChild<PieceImage*>(QStringLiteral("imgPiece_%1").arg(i)); }
    QString accessibleName(int i) const
    {
        return QAccessible::queryAccessibleInterface(piece(i))->text(QAccessible::Name);
    }
    // Returns the lowest piece index with the given side, or -1 when the board has none.
    int firstOfSide(Side side) const
    {
        for (int i = 0; i < w->game().pieceCount(); ++i)
            if (w->game().piece(i).side == side)
                return i;
        return -1;
    }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<SoundPath> sounds;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedReporter> reporter;
    std::unique_ptr<frmQuendo> w;
};

void TestLearningPairs::init()
{
    dir = std::make_unique<QTemporaryDir>();
    clock = std::make_unique<FakeClock>();
    sounds = std::make_unique<SoundPath>();
    dialogs = std::make_unique<ScriptedDialogs>();
    reporter = std::make_unique<ScriptedReporter>();
    // A fixed seed makes each deal repeat from run to run.
    seedRandom(5);
}

void TestLearningPairs::cleanup()
{
    // The window goes first, so it stops using the reporter, dialogs and sound path before they
    // are destroyed.
    w.reset();
    reporter.reset();
    dialogs.reset();
    sounds.reset();
    clock.reset();
    dir.reset();
}

void TestLearningPairs::start(int kind, bool names)
{
    // The program state is reset, then language 1 is chosen from the test language folder. The
    // window is built only after that.
    resetProgramState();
    ProgramState& s = program();
    s.LangFiles = languageFileTable(langFolder());
    s.LangIndex = 1;
    w = std::make_unique<frmQuendo>(1024);
    useTestGame(dir->path(), 1);
    // Settings are changed after the window is built but before it is shown.
    s.SoundOn = false; // a spoken card speaks all the same
    s.PairKind = std::int16_t(kind);
    s.BoardSize = 0;
    // The names file is written into the temporary game folder, one name per line, in cell order.
    if (names) {
        QFile f(dir->filePath(QStringLiteral("cardset.txt")));
        // A failed QVERIFY returns from start only. The calling test then goes on with a
        // half-built window.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Names.join(QLatin1Char('\n')).toUtf8());
    }
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Starting must not produce any error report.
    QVERIFY(reporter->reports.isEmpty());
}

void TestLearningPairs::kindsOfAPhotoSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("names");
    QTest::addColumn<int>("dealt");
    // Each row gives the requested kind, whether the names file exists, and the kind the rows
    // expect to be dealt. Without names, kind 1 falls back to 0. Kind 2 deals 0 even with names.
    // Kind 3 without names deals 0.
    QTest::newRow("picture and word, with names") << 1 << true << 1;
    QTest::newRow("picture and word, without names") << 1 << false << 0;
    QTest::newRow("translation: names in one language only") << 2 << true << 0;
    QTest::newRow("spoken, without names") << 3 << false << 0;
}

void TestLearningPairs::kindsOfAPhotoSet()
{
    QFETCH(int, kind);
    QFETCH(bool, names);
    QFETCH(int, dealt);
    start(kind, names);
    QCOMPARE(int(program().PairKindDealt), dealt);
    QCOMPARE(int(program().PairKind), kind); // the choice stays stored
    // Every piece must show one of the two sides that the dealt kind pairs.
    const auto sides = pairSides(PairKind(dealt));
    for (int i = 0; i < w->game().pieceCount(); ++i)
        QVERIFY(w->game().piece(i).side == sides[0] || w->game().piece(i).side == sides[1]);
}

void TestLearningPairs::wordCardsShowAndTellTheirWord()
{
    start(1, true);
    const int word = firstOfSide(Side::Word);
    const int picture = firstOfSide(Side::Picture);
    QVERIFY(word >= 0 && picture >= 0);
    // The motif is 1-based, so motif - 1 indexes both Names and the card set's cells.
    const int motif = w->game().piece(word).motif;
    QTest::mouseClick(piece(word), Qt::LeftButton);
    QCOMPARE(w->game().piece(word).face, Face::Up);
    // A drawn face, neither the back nor the motif's picture.
    const qint64 shown = piece(word)->picture().cacheKey();
    QVERIFY(shown != w->cardSet().cell(kBackCell).cacheKey());
    QVERIFY(shown != w->cardSet().cell(motif - 1).cacheKey());
    QCOMPARE(piece(word)->picture().deviceIndependentSize().toSize(), w->cardSet().cellSize());
    QVERIFY2(accessibleName(word).endsWith(QStringLiteral(", word, ") + Names[motif - 1]),
             qPrintable(accessibleName(word)));
    // Its partner is the picture: they make a pair.
    int partner = -1;
    // The loop keeps the last other piece with the same motif. It stays -1 if there is none.
    for (int i = 0; i < w->game().pieceCount(); ++i)
        if (i != word && w->game().piece(i).motif == motif)
            partner = i;
    QCOMPARE(w->game().piece(partner).side, Side::Picture);
    QTest::mouseClick(piece(partner), Qt::LeftButton);
    QVERIFY2(accessibleName(partner).endsWith(QStringLiteral(", ") + Names[motif - 1]), qPrintable(accessibleName(partner)));
    QVERIFY(!accessibleName(partner).contains(QStringLiteral("word")));
    // Turning up the word and its picture counts as one found group.
    QCOMPARE(w->game().groupsFound(), 1);
}

void TestLearningPairs::spokenCardSpeaksWithEffectsOff()
{
    EspeakSpeaker speaker;
    // Kind 3 needs a speaker that can speak language 1. Without one the test is skipped rather
    // than failed.
    if (!speaker.canSpeak(1))
        QSKIP("no speech synthesizer with an English voice here (espeak-ng and its data)");
    setSpeaker(&speaker);
    start(3, true);
    QCOMPARE(int(program().PairKindDealt), 3);
    const int card = firstOfSide(Side::Sound);
    QVERIFY(card >= 0);
    const int motif = w->game().piece(card).motif;
    // The board's words are synthesised ahead of the click.
    QTRY_VERIFY_WITH_TIMEOUT(speaker.cached(Names[motif - 1], 1), 20000);
    QTest::mouseClick(piece(card), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sounds->voiceCount(), 1, 10000);
    // The speaker is unregistered while the local object still exists.
    setSpeaker(nullptr);
    QVERIFY(sounds->effects.isEmpty()); // the effects are off
    QVERIFY2(accessibleName(card).endsWith(QStringLiteral(", spoken word, ") + Names[motif - 1]),
             qPrintable(accessibleName(card)));
    // A voice: the decoded samples last long enough and are far from silent.
    const QByteArray pcm = sounds->voices.first();
    // The buffer is read as signed 16-bit samples, so n is half the byte count.
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    QVERIFY(sounds->rate > 0);
    double sum = 0;
    int peak = 0;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < n; ++i) {
        sum += double(s[i]) * s[i];
        peak = std::max(peak, std::abs(int(s[i])));
        // Only samples above this level mark the start and end of the sounding part. The count
        // uses first and last, not every sample.
        if (std::abs(int(s[i])) > 328) { // 1 % of full scale
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // This is the span from the first to the last loud sample, in seconds. For example, first 800,
    // last 8000 at 22050 Hz gives about 0.33 s, which passes. With no loud sample, first and last
    // stay -1 and the span is 0.
    const double sounding = double(last - first) / sounds->rate;
    // n is clamped to at least 1, so an empty buffer gives an rms of 0 instead of a division by
    // zero.
    const double rms = std::sqrt(sum / double(std::max<qsizetype>(1, n)));
    QVERIFY2(sounding >= 0.3, qPrintable(QStringLiteral("%1 s").arg(sounding)));
    QVERIFY2(peak > 3000 && rms > 300, qPrintable(QStringLiteral("peak %1, rms %2").arg(peak).arg(rms)));
}

QTEST_MAIN(TestLearningPairs)
#include "test_learning_pairs.moc"

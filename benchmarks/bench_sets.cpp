// SPDX-License-Identifier: GPL-3.0-or-later
// Sets of one's own (docs/PERFORMANCE.md): a word list of 5,000 rows
// imported, a set of 500 cards opened from its file, and a deal's choice of
// cards from it with the strip the board cuts, in processor time.

#include "cardsets/ImportSet.h"
#include "cardsets/SetFile.h"
#include "cardsets/SetPlay.h"
#include "cardsets/WordList.h"
#include "cardsets/ZipArchive.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quendo;

namespace {

QByteArray wordList(int rows)
{
    QByteArray bytes = "Wort;Übersetzung\n";
    for (int i = 0; i < rows; ++i)
        bytes += "Wört" + QByteArray::number(i) + ";\"word, " + QByteArray::number(i) + "\"\n";
    return bytes;
}

// 500 cards, each a photo-like picture of the stored size, a word and a
// translation, every fifth with a second of recording.
const QString& set500()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        sets::CardSet set;
        set.name = QStringLiteral("Bench");
        QImage photo(800, 600, QImage::Format_RGB32);
        for (int i = 0; i < sets::kMaxCards; ++i) {
            QPainter p(&photo);
            p.fillRect(photo.rect(), QColor::fromHsv(i % 360, 160, 200));
            for (int k = 0; k < 40; ++k)
                p.fillRect((k * 37 + i) % 760, (k * 53) % 560, 40, 40, QColor::fromHsv((i + k * 30) % 360, 255, 120));
            p.end();
            sets::Card c;
            c.picture = sets::cardPicture(photo);
            c.word = QStringLiteral("Wort %1").arg(i);
            c.translation = QStringLiteral("word %1").arg(i);
            if (i % 5 == 0)
                c.recording = QByteArray("RIFF") + QByteArray(4, '\0') + "WAVE" + QByteArray(32000, '\x10');
            set.cards << c;
        }
        const QString path = dir.filePath(QStringLiteral("Bench.quendoset"));
        sets::writeSetFile(set, path);
        return path;
    }();
    return file;
}

void ImportWordList5000(benchmark::State& state)
{
    const QByteArray bytes = wordList(5000);
    for (auto _ : state) {
        const sets::Imported imported = sets::importWordList(bytes);
        benchmark::DoNotOptimize(imported.set.cards.size());
    }
}
BENCHMARK(ImportWordList5000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5);

void OpenSet500(benchmark::State& state)
{
    const QString file = set500();
    for (auto _ : state) {
        const sets::ReadResult r = sets::readSetFile(file);
        if (r.set.cards.size() != sets::kMaxCards)
            state.SkipWithError("the set was not read");
    }
}
BENCHMARK(OpenSet500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5);

// The deal's part: a new choice of the board's cards among 500, and the strip of their pictures.
void DealFromSet500(benchmark::State& state)
{
    sets::PlayingSet playing;
    playing.load(set500());
    const int pairs = int(state.range(0));
    for (auto _ : state) {
        playing.choose(PairKind::PictureWord, 0, pairs, 7);
        const QImage strip = sets::setStrip(playing.set(), playing.chosen());
        benchmark::DoNotOptimize(strip.constBits());
    }
}
BENCHMARK(DealFromSet500)->Arg(6)->Arg(20)->Arg(36)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(5);

void ChoiceFromSet500(benchmark::State& state)
{
    sets::PlayingSet playing;
    playing.load(set500());
    for (auto _ : state) {
        playing.choose(PairKind::PictureWord, 0, 36, 7);
        benchmark::DoNotOptimize(playing.chosen().size());
    }
}
BENCHMARK(ChoiceFromSet500)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The set editor: cards from pictures and typed words, moved, removed, the
// last change undone, nothing written before Save, and what is saved read
// back the same; a set that cannot be saved says why.

#include "app/Startup.h"
#include "audio/Microphone.h"
#include "audio/VoiceTrim.h"
#include "cardsets/SetEditing.h"
#include "cardsets/SetFile.h"
#include "cardsets/SetPlay.h"
#include "cardsets/ZipArchive.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "seteditor/SetPrint.h"
#include "seteditor/frmSetEditor.h"
#include "support/Fakes.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;
using namespace quendo::test;

namespace {

// Gives the words of the set's cards in card order, so whole sets can be compared in one line.
QStringList wordsOf(const sets::CardSet& set)
{
    QStringList out;
    for (const sets::Card& c : set.cards)
        out << c.word;
    return out;
}

// n cards, each a picture of its own colour, a word and a translation.
sets::CardSet colourSet(int n)
{
    sets::CardSet set;
    set.name = QStringLiteral("Farben");
    for (int i = 0; i < n; ++i) {
        QImage image(64, 64, QImage::Format_RGB32);
        // The hue is spread evenly: for n = 8 the hues are 0, 45, …, 315. Value 160 keeps every
        // picture far from white, so the print test can detect it with white().
        image.fill(QColor::fromHsv(i * 360 / n, 255, 160));
        set.cards << sets::Card{sets::cardPicture(image), QStringLiteral("Farbe %1").arg(i), QStringLiteral("colour"), {}};
    }
    return set;
}

// Page `page` (1..) of a PDF as pdftoppm draws it at `dpi`.
QImage pdfPage(const QString& pdf, int page, int dpi)
{
    // The temporary folder lasts until the function returns, and the PNG has been loaded by then.
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // -f and -l select a single page, and -singlefile makes pdftoppm write stem.png without a page
    // suffix.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    // A failure or a run longer than 60 s gives a null image, which the caller checks with
    // isNull().
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // Converting to RGB32 makes pixel() return plain RGB values for white() to test.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The threshold of 250 still counts slightly off-white anti-aliased edges as white.
bool white(QRgb c) { return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250; }

// A microphone that hands over a prepared recording when it is stopped (or
// a problem), and has been recording for as long as the test says.
struct FakeMicrophone : Microphone {
    bool present = true;
    bool on = false;
    qint64 ms = 0;
    QByteArray wav;
    QString problem;
    bool available() const override { return present; }
    // The assignment inside the expression sets on to true and yields true, but only when a device
    // is present.
    bool start() override { return present && (on = true); }
    void stop() override
    {
        // std::exchange clears on and reports whether it was set. A second stop therefore delivers
        // nothing, and finished fires at most once per recording.
        if (!std::exchange(on, false))
            return;
        if (finished)
            finished(wav, problem);
    }
    bool recording() const override { return on; }
    // The test sets ms directly to make the editor see a recording of a given length.
    qint64 recordedMs() const override { return ms; }
    // A fixed peak of 0.25 lets the level bar rise above 0 while recording.
    double takePeak() override { return 0.25; }
};

// Mono samples at 16 kHz: silence, a tone of `amplitude` (clipped at full scale when > 1), silence.
QByteArray spoken(double before, double tone, double after, double amplitude)
{
    constexpr int rate = 16000;
    QByteArray out;
    // a, b and n are sample indices. For 0.6, 1.0 and 0.8 s they are a = 9600, b = 25600 and n =
    // 38400.
    const int a = int(before * rate), b = a + int(tone * rate), n = b + int(after * rate);
    for (int i = 0; i < n; ++i) {
        const double v = i >= a && i < b ? amplitude * std::sin(2 * M_PI * 300 * i / rate) : 0;
        // Clamping to ±1 makes amplitude 3 a clipped square-like wave. Each sample is a 16-bit
        // value written in host byte order.
        const auto s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        out.append(reinterpret_cast<const char*>(&s), 2);
    }
    return out;
}

} // namespace

class TestSetEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)});
        // English texts: the controls' names are read as a screen reader gets them.
        program().LangFiles = languageFileTable(QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"));
        program().LangIndex = 1;
    }

    // The model alone: each change, and undo of the last one only.
    void editingAndUndo()
    {
        sets::SetEditing e;
        QVERIFY(!e.modified() && !e.canUndo());
        for (const char* w : {"Hund", "Katze", "Maus"})
            e.insertCard(99, sets::Card{{}, QString::fromLatin1(w), {}, {}});
        QCOMPARE(wordsOf(e.set()), QStringList({"Hund", "Katze", "Maus"}));
        // moveCard(2, -1) moves Maus up one place and returns true. Card 0 cannot move up, and
        // that attempt returns false without changing anything.
        QVERIFY(e.moveCard(2, -1));
        QVERIFY(!e.moveCard(0, -1));
        QCOMPARE(wordsOf(e.set()), QStringList({"Hund", "Maus", "Katze"}));
        // The word is trimmed, inner whitespace runs become one space, and the U+202E override
        // character is removed, giving "Hund klein".
        e.setWord(0, QStringLiteral("  Hund\u202e  klein "));
        QCOMPARE(e.set().cards[0].word, QStringLiteral("Hund klein"));
        // Undo reverts only the word change. Nothing earlier can be undone after it.
        e.undo();
        QCOMPARE(e.set().cards[0].word, QStringLiteral("Hund"));
        QVERIFY(!e.canUndo()); // one step back only
        // After the move the order is Hund, Maus, Katze, so index 1 removes Maus.
        e.removeCard(1);
        QCOMPARE(wordsOf(e.set()), QStringList({"Hund", "Katze"}));
        QVERIFY(e.modified());
    }

    void windowMakesAndSavesASet()
    {
        QTemporaryDir pictures;
        const QStringList words = {"Hund", "Katze", "Maus", "Igel", "Ente"};
        QStringList files;
        for (int i = 0; i < words.size(); ++i) {
            // The widths run from 40 to 80 pixels, so the pictures differ in size as well as
            // colour.
            QImage image(40 + 10 * i, 30, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 60, 200, 200));
            files << pictures.filePath(words[i] + QStringLiteral(".png"));
            QVERIFY(image.save(files.last()));
        }
        ScriptedDialogs dialogs;
        frmSetEditor w;
        // This replaces the file dialog, so Add Pictures receives the five PNGs directly.
        w.choosePictures = [&](QWidget*) { return files; };
        w.show();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("grdCards"));
        auto* status = w.findChild<QLabel*>(QStringLiteral("lblStatus"));
        auto click = [&](const char* name) {
            auto* b = w.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(b && b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        // The accessible name is compared as English text, which depends on the language chosen in
        // initTestCase.
        QCOMPARE(grid->accessibleName(), QStringLiteral("Cards"));
        click("cmdAddPictures");
        QCOMPARE(grid->rowCount(), 5);
        // The word column is filled from the file name without its extension, so Katze.png gives
        // "Katze".
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Katze"));
        // A translation typed in place.
        grid->item(1, 2)->setText(QStringLiteral("cat"));
        QCOMPARE(w.editing().set().cards[1].translation, QStringLiteral("cat"));
        // Five cards are too few: nothing is written, and the window says why.
        w.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QString());
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtName")), QStringLiteral("Tiere"));
        click("cmdSave");
        QVERIFY(!status->text().isEmpty());
        // A set that is refused leaves no file at its path.
        QVERIFY(!QFileInfo::exists(sets::setFilePath(QStringLiteral("Tiere"))));
        // A sixth card, a word only; moved to the top, then removed and that undone.
        grid->setCurrentCell(4, 1);
        click("cmdAddCard");
        grid->item(5, 1)->setText(QStringLiteral("Bär"));
        click("cmdUp");
        // The selection follows the moved card up to row 4.
        QCOMPARE(grid->currentRow(), 4);
        click("cmdRemove");
        QCOMPARE(grid->rowCount(), 5);
        click("cmdUndo");
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("Bär"));
        // After one undo there is nothing left to undo.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdUndo"))->isEnabled());
        click("cmdSave");
        const sets::ReadResult saved = sets::readSetFile(sets::setFilePath(QStringLiteral("Tiere")));
        QCOMPARE(saved.problem, sets::Problem::None);
        // Bär saves in the position it was moved to, between Igel and Ente.
        QCOMPARE(wordsOf(saved.set), QStringList({"Hund", "Katze", "Maus", "Igel", "Bär", "Ente"}));
        QCOMPARE(saved.set.cards[1].translation, QStringLiteral("cat"));
        // A card added by word alone has no picture, while the picture cards keep theirs.
        QVERIFY(saved.set.cards[4].picture.isEmpty());
        QVERIFY(!saved.set.cards[0].picture.isEmpty());
        QVERIFY(!w.editing().modified());
        // Opened again, the same cards; a change then closing asks, and No keeps the window.
        frmSetEditor again(nullptr, sets::setFilePath(QStringLiteral("Tiere")));
        QCOMPARE(again.editing().set(), saved.set);
        again.show();
        again.findChild<QTableWidget*>(QStringLiteral("grdCards"))->item(0, 1)->setText(QStringLiteral("Hündchen"));
        // With no answer queued, the unsaved-change question keeps the window open, and exactly
        // one message has been shown.
        QVERIFY(!again.close());
        QCOMPARE(dialogs.messages.size(), 1);
        dialogs.answers.push_back(MsgResult::Yes);
        QVERIFY(again.close());
        // The file still holds the saved set, so answering Yes closed the window without writing
        // "Hündchen".
        QCOMPARE(sets::readSetFile(sets::setFilePath(QStringLiteral("Tiere"))).set, saved.set);
        // Removing the sets folder keeps later runs from finding Tiere.
        QVERIFY(QDir(sets::setsFolder()).removeRecursively());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("card");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Sizes are in millimetres. A4 is 210 × 297: three 60 mm columns use 180 and leave 15 on
        // each side, and four rows use 240.
        QTest::newRow("A4, 6 cm") << int(Paper::A4) << 60.0 << 3 << 4;
        // With 40 mm cards, four columns use 160 and leave 25 on each side, and six rows use 240.
        QTest::newRow("A4, 4 cm") << int(Paper::A4) << 40.0 << 4 << 6;
        QTest::newRow("Letter, 6 cm") << int(Paper::Letter) << 60.0 << 3 << 4;
        QTest::newRow("Letter, 4 cm") << int(Paper::Letter) << 40.0 << 4 << 6;
    }
    void layouts()
    {
        QFETCH(int, paper);
        QFETCH(double, card);
        const PrintLayout l = printLayout(Paper(paper), card);
        QTEST(l.columns, "columns");
        QTEST(l.rows, "rows");
        // The grid is on the page with equal margins of at least a centimetre.
        QVERIFY(l.origin.x() >= 10 && l.origin.y() >= 10);
        // For A4 with 60 mm cards this is 2 · 15 + 3 · 60 = 210, so the left and right margins are
        // equal.
        QCOMPARE(l.origin.x() * 2 + l.columns * card, l.page.width());
    }

    // Eight cards as picture and word: 16 faces, 12 on the first A4 page and 4
    // on the third, each followed by its backs; cut lines in the margins.
    void printsPairsWithCutLinesAndBacks()
    {
        // A missing renderer fails the test instead of skipping it, so the check cannot pass
        // silently.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QFAIL("pdftoppm is missing: scripts/deps installs it");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
        const sets::CardSet set = colourSet(8);
        PrintChoice choice;
        choice.kind = PairKind::PictureWord;
        choice.backs = true;
        // Each of the 8 cards gives two faces, picture then word, next to each other: 16 in all.
        const QList<PrintFace> faces = printFaces(set, choice.kind);
        QCOMPARE(faces.size(), 16);
        QCOMPARE(faces[0].card, faces[1].card); // a pair side by side
        QCOMPARE(faces[0].side, Side::Picture);
        QCOMPARE(faces[1].side, Side::Word);
        // 16 faces at 12 per page need two face pages, each followed by its backs page, which
        // makes 4 pages.
        QCOMPARE(printSet(set, choice, pdf), 4);
        const PrintLayout l = printLayout(Paper::A4, 60);
        const int dpi = 50;
        // Converts millimetres to pixels at 50 dpi. For example, 60 mm becomes int(118.1) = 118.
        auto at = [&](double mm) { return int(mm / 25.4 * dpi); };
        auto cardsOn = [&](const QImage& page, bool mirrored) {
            QList<int> shown;
            for (int i = 0; i < l.perPage(); ++i) {
                // On back pages the column is mirrored, so the back of column 0 is looked for in
                // the last column.
                const int c = mirrored ? l.columns - 1 - i % l.columns : i % l.columns;
                // Anything drawn inside the cell, away from its cut lines.
                const double left = l.origin.x() + (c + 0.1) * l.card;
                const double top = l.origin.y() + (i / l.columns + 0.1) * l.card;
                bool drawn = false;
                for (int y = at(top); y < at(top + 0.8 * l.card) && !drawn; ++y)
                    for (int x = at(left); x < at(left + 0.8 * l.card) && !drawn; ++x)
                        drawn = !white(page.pixel(x, y));
                if (drawn)
                    shown << i;
            }
            return shown.size();
        };
        const QImage first = pdfPage(pdf, 1, dpi);
        QVERIFY(!first.isNull());
        QCOMPARE(cardsOn(first, false), 12);
        QCOMPARE(cardsOn(pdfPage(pdf, 2, dpi), true), 12);
        // The last 4 faces fill the first row and one cell of the second on page 3, and their
        // backs are on page 4.
        QCOMPARE(cardsOn(pdfPage(pdf, 3, dpi), false), 4);
        QCOMPARE(cardsOn(pdfPage(pdf, 4, dpi), true), 4);
        // A cut line runs through the top margin at every column edge; between them the margin is white.
        for (int c = 0; c <= l.columns; ++c) {
            const int x = at(l.origin.x() + c * l.card);
            int dark = 0, besideDark = 0;
            // The scan stops one pixel above the grid's top, so the cells themselves are never
            // sampled.
            for (int y = 0; y < at(l.origin.y()) - 1; ++y) {
                // The pixel beside x is also checked, because rounding in at() can put the line
                // one pixel off.
                dark += !white(first.pixel(x, y)) || !white(first.pixel(std::min(x + 1, first.width() - 1), y));
                if (c < l.columns)
                    besideDark += !white(first.pixel(x + at(l.card / 2), y));
            }
            QVERIFY2(dark > 0, qPrintable(QString::number(c)));
            QCOMPARE(besideDark, 0);
        }
    }

    void recordsTheCardsWord_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<qint64>("recordedMs"); // beyond the longest word, the editor stops by itself
        QTest::addColumn<double>("kept"); // seconds of the recording kept, 0 for none
        QTest::addColumn<int>("says");
        // 2.4 s in all: 0.6 s silence, 1.0 s tone, 0.8 s silence. The 1.12 s kept is the tone plus
        // 0.12 s of the silence around it.
        const QByteArray word = monoWave(spoken(0.6, 1.0, 0.8, 0.3), 16000);
        QTest::newRow("a word, trimmed") << true << word << QString() << qint64(2400) << 1.12 << 0;
        // A 7.4 s recording reported at 7000 ms is stopped by the editor itself, and 5.0 s of it
        // is kept.
        QTest::newRow("stopped at the longest") << true << monoWave(spoken(0.2, 7, 0.2, 0.3), 16000) << QString()
                                                << qint64(7000) << 5.0 << 0;
        QTest::newRow("only silence") << true << monoWave(spoken(2, 0, 0, 0), 16000) << QString() << qint64(2000) << 0.0
                                      << int(text::SetOnlySilence);
        // Amplitude 3 clips. The recording is still kept but reported as too loud.
        QTest::newRow("too loud, kept") << true << monoWave(spoken(0.5, 1.0, 0.5, 3), 16000) << QString()
                                        << qint64(2000) << 1.12 << int(text::SetTooLoud);
        // A reported problem with no data keeps nothing and gives the same text as a missing
        // microphone.
        QTest::newRow("the recorder failed") << true << QByteArray() << QStringLiteral("device lost") << qint64(500)
                                             << 0.0 << int(text::SetNoMicrophone);
        QTest::newRow("not a WAV") << true << QByteArray("RIFF....garbage") << QString() << qint64(500) << 0.0
                                   << int(text::SetNoMicrophone);
        // With present false the editor reports the missing microphone as soon as it opens.
        QTest::newRow("no microphone") << false << word << QString() << qint64(0) << 0.0 << int(text::SetNoMicrophone);
    }
    void recordsTheCardsWord()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, wav);
        QFETCH(QString, problem);
        QFETCH(qint64, recordedMs);
        QFETCH(double, kept);
        QFETCH(int, says);
        FakeMicrophone* microphone = nullptr;
        // The maker runs while the editor is built, which is why microphone is set once
        // construction returns.
        setMicrophoneMaker([&] {
            microphone = new FakeMicrophone;
            microphone->present = present;
            microphone->wav = wav;
            microphone->problem = problem;
            return microphone;
        });
        // The player records what is played, and its voices list is checked after Play.
        RecordingWavePlayer player;
        frmSetEditor w;
        // Clearing the maker keeps later editors from getting this fake.
        setMicrophoneMaker({});
        QVERIFY(microphone);
        w.show();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("grdCards"));
        auto* status = w.findChild<QLabel*>(QStringLiteral("lblStatus"));
        auto* record = w.findChild<QPushButton*>(QStringLiteral("cmdRecord"));
        auto* level = w.findChild<QProgressBar*>(QStringLiteral("prgLevel"));
        QCOMPARE(level->accessibleName(), QStringLiteral("Microphone level"));
        for (const char* word : {"Hund", "Katze"}) {
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdAddCard")), Qt::LeftButton);
            // After Add Card the current item is the new card's word cell.
            grid->currentItem()->setText(QString::fromLatin1(word));
        }
        // Card 0 is selected, so the recording goes to Hund, and card 1 must stay without one.
        grid->setCurrentCell(0, 1);
        if (!present) {
            // Said at once; everything but recording goes on.
            QCOMPARE(status->text(), GetLang(says));
            QVERIFY(!record->isEnabled());
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdRecording"))->isEnabled());
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdAddCard"))->isEnabled());
            return;
        }
        QVERIFY(record->isEnabled());
        QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(microphone->on);
        QCOMPARE(record->text(), GetLang(text::SetStopRecording));
        QCOMPARE(status->text(), GetLang(text::SetSpeakNow));
        // While it records, the cards stay as they are.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdRemove"))->isEnabled());
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
        // The level is polled over time, so the test waits for the fake's 0.25 peak to show.
        QTRY_VERIFY(level->value() > 0);
        // The length is set just before stopping, so the editor reads it at that point.
        microphone->ms = recordedMs;
        // Past kMaxVoiceMs the editor stops on its own, and the test only waits. Otherwise Space
        // presses the record button, which has focus after the click.
        if (recordedMs > kMaxVoiceMs)
            QTRY_VERIFY(!microphone->on);
        else
            QTest::keyClick(record, Qt::Key_Space); // Stop is where the focus is
        QVERIFY(!microphone->on);
        QCOMPARE(level->value(), 0);
        QCOMPARE(record->text(), GetLang(text::SetRecord));
        QCOMPARE(status->text(), says ? GetLang(says) : QString());
        const sets::Card& card = w.editing().set().cards[0];
        QVERIFY(w.editing().set().cards[1].recording.isEmpty());
        if (kept == 0) {
            QVERIFY(card.recording.isEmpty());
            QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdPlay"))->isEnabled());
            return;
        }
        QByteArray samples;
        int rate = 0;
        QVERIFY(sets::recordingSamples(card.recording, samples, rate));
        QCOMPARE(rate, 16000);
        // 16-bit mono gives bytes / 2 / rate seconds. For example, 1.12 s at 16000 Hz is 35840
        // bytes, and the check allows 0.02 s either way.
        QVERIFY2(std::abs(samples.size() / 2.0 / rate - kept) < 0.02, qPrintable(QString::number(samples.size())));
        // The recording column is 3, and its accessible text names the recording.
        QCOMPARE(grid->item(0, 3)->data(Qt::AccessibleTextRole).toString(), GetLang(text::SetRecording));
        // Played back as it is kept; recorded again or removed, and that undone.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdPlay")), Qt::LeftButton);
        QCOMPARE(player.voices, QList<int>{rate});
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNoRecording")), Qt::LeftButton);
        QVERIFY(w.editing().set().cards[0].recording.isEmpty());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdUndo")), Qt::LeftButton);
        // Undo restores the recording as a wave rebuilt from the decoded samples.
        QCOMPARE(w.editing().set().cards[0].recording, monoWave(samples, rate));
    }

    void refusedFileOpensEmptyAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.quendoset"));
        QFile f(file);
        // The file exists but is not a zip, so the editor has to refuse it when opening.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a zip") > 0);
        f.close();
        frmSetEditor w(nullptr, file);
        QVERIFY(w.editing().set().cards.isEmpty());
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text().isEmpty());
    }
};

QTEST_MAIN(TestSetEditor)
#include "test_set_editor.moc"

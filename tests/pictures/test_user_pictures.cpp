// SPDX-License-Identifier: GPL-3.0-or-later
// The user's picture folder and the user-files dialog: which files the lists
// show, the paths OK stores, unscaled previews, pictures copied in, and
// hostile files (damaged, empty, a folder, a decompression bomb) that must
// neither crash nor take memory, in the previews and in the game alike.

#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "pictures/Background.h"
#include "pictures/CardSet.h"
#include "pictures/PictureFile.h"
#include "pictures/UserPictures.h"
#include "pictures/frmUser.h"
#include "support/BombPng.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

namespace {

// QVERIFY on a failed open returns only from this helper; the calling test goes on and fails at
// its own next check. The write's result is not checked, and truncation lets a test overwrite a
// file that is already there.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A picture whose top left pixel is red and the rest `fill`.
QImage marked(QSize size, QColor fill)
{
    // The red corner pixel lets a test tell whether a preview starts at the picture's top left. An
    // unscaled crop keeps the corner red, and the `fill` colour shows at (1,1).
    QImage img(size, QImage::Format_RGB32);
    img.fill(fill);
    img.setPixelColor(0, 0, Qt::red);
    return img;
}

// n flat JPEG photos of their own colours in folder.
void writePhotos(const QString& folder, int n)
{
    // Hues step by 9, so each photo differs. With the largest count used, 38 photos, the last hue
    // is 37 × 9 = 333, still inside QColor's 0–359 range.
    for (int i = 0; i < n; ++i) {
        QImage img(48, 36, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 9, 200, 200));
        QVERIFY(img.save(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i))));
    }
}

// Item texts come back in list order, so comparing against a QStringList checks the order as well
// as the names.
QStringList names(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

// Each private slot runs as one test. init and cleanup wrap every test and every data row, so each
// starts with a fresh reporter, fresh dialogs, empty settings and no picture folder. `scratch`
// lives as long as the test object and holds files from outside the picture folder.
class TestUserPictures : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;
    // Cleared in init and installed as the settings store, so the stored values a test checks are
    // only the ones written during that test.
    MemorySettingsStore store;
    // cleanup fails any test that leaves a report here. A test that expects a report must clear it
    // itself.
    std::unique_ptr<ScriptedReporter> reporter;
    // Holds scripted answers (`inputAnswers`, `answers`) and records what the dialog asked, showed
    // and opened (`inputs`, `messages`, `opened`).
    std::unique_ptr<ScriptedDialogs> dialogs;
    QString pics;

    // findChild by object name returns null when no such child exists, and the tests dereference
    // the result at once.
    static QListWidget* list(const frmUser& w, const char* name) { return w.findChild<QListWidget*>(name); }
    static PicturePreview* box(const frmUser& w, const char* name) { return w.findChild<PicturePreview*>(name); }
    // Fails inside the helper when no item matches exactly. Otherwise it makes the item current,
    // and the tests then rely on the dialog reacting to that change.
    static void select(QListWidget* l, const QString& name)
    {
        const auto found = l->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        l->setCurrentItem(found.first());
    }

private slots:
    // The folder is removed before each test, so tests that expect a first-time user find no
    // folder. The "before-" names let a test see whether the dialog wrote new ones.
    void init()
    {
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
        reporter = std::make_unique<ScriptedReporter>();
        dialogs = std::make_unique<ScriptedDialogs>();
        pics = userPicturesFolder();
        QDir(pics).removeRecursively();
        // The language table is read from the source tree's lang folder. With index 1, the
        // captions and messages the tests compare come from that table.
        program().LangFiles = languageFileTable(QDir::cleanPath(
            qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + QStringLiteral("/../../lang")));
        program().LangIndex = 1;
        program().BgFile = QStringLiteral("before-bg");
        program().CsFile = QStringLiteral("before-cs");
    }
    // A QVERIFY2 failure here returns early, before the resets that follow it.
    void cleanup()
    {
        QVERIFY2(reporter->reports.isEmpty(), "an error was reported");
        reporter.reset();
        dialogs.reset();
        setSettingsStore(nullptr);
    }

    // Checking that the folder lies under XDG_DATA_HOME shows that init's recursive removal stays
    // inside the test's own data home.
    void folderIsPicsInTheDataFolder()
    {
        QCOMPARE(pics, paths::dataDir() + QStringLiteral("/Pics"));
        QVERIFY(pics.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }

    // Matching is case-sensitive and anchored at the start of the name, so "Cardset.png" and "my
    // cardset.png" are left out. Results come back sorted.
    void prefixMatching()
    {
        QVERIFY(QDir().mkpath(pics));
        for (const char* n :
             {"cardset", "cardset.png", "cardset2.JPG", "cardsets of mine.webp", "Cardset.png", "my cardset.png",
              "cardset.txt", "cardset2.txt", "background.bmp", "background", "backgroundcardset.gif", "bg.png"})
            writeBytes(QDir(pics).filePath(QString::fromUtf8(n)), "x");
        // A folder named like a picture is no file to choose.
        QVERIFY(QDir(pics).mkdir(QStringLiteral("cardset_folder.png")));
        // "cardset.txt" names the cells of "cardset.png" and is left out; beside
        // no ".png" of its name, "cardset2.txt" is a file like any other.
        QCOMPARE(filesMatching(pics, CardsetPrefix),
                 QStringList({"cardset", "cardset.png", "cardset2.JPG", "cardset2.txt", "cardsets of mine.webp"}));
        // "backgroundcardset.gif" counts only as a background, because only that prefix starts its
        // name.
        QCOMPARE(filesMatching(pics, BackgroundPrefix),
                 QStringList({"background", "background.bmp", "backgroundcardset.gif"}));
        // A folder that does not exist gives an empty list. cleanup would catch any error this
        // reported.
        QCOMPARE(filesMatching(pics + QStringLiteral("/missing"), CardsetPrefix), QStringList());
        // Stored anyway, such a folder gives the game theme 1's pictures.
        const QString folder = pics + QStringLiteral("/cardset_folder.png");
        // Equal sizes show that the game fell back to theme 1's strip and background instead of
        // failing on a folder path.
        QCOMPARE(loadStrip(kUserTheme, folder).size(), loadStrip(1, {}).size());
        QCOMPARE(loadBackground(kUserTheme, folder).size(), loadBackground(1, {}).size());

        // Opening the dialog fills both lists from filesMatching but selects nothing.
        frmUser w;
        QCOMPARE(names(list(w, "filCardset")), filesMatching(pics, CardsetPrefix));
        QCOMPARE(names(list(w, "filBackground")), filesMatching(pics, BackgroundPrefix));
        QVERIFY(list(w, "filCardset")->selectedItems().isEmpty());
    }

    // A new user has no folder yet: it is made, the lists are empty, and OK
    // stores the folder and "/" for both names.
    void noSelectionStoresTheFolder()
    {
        // init removed the folder, so it is the dialog that must create it.
        QVERIFY(!QFileInfo::exists(pics));
        frmUser w;
        QVERIFY(QFileInfo(pics).isDir());
        QCOMPARE(list(w, "filCardset")->count(), 0);
        QCOMPARE(list(w, "filBackground")->count(), 0);
        // The lists have no caption on screen; screen readers hear what each holds.
        QCOMPARE(QAccessible::queryAccessibleInterface(list(w, "filCardset"))->text(QAccessible::Name),
                 QStringLiteral("Card sets"));
        QCOMPARE(QAccessible::queryAccessibleInterface(list(w, "filBackground"))->text(QAccessible::Name),
                 QStringLiteral("Backgrounds"));
        w.findChild<QPushButton*>("cmdOK")->click();
        // With nothing selected, the stored name is the folder followed by a slash, for both the
        // background and the card set.
        QCOMPARE(program().BgFile, pics + QLatin1Char('/'));
        QCOMPARE(program().CsFile, pics + QLatin1Char('/'));
        QCOMPARE(store.values.value("bgFile"), pics + QLatin1Char('/'));
        QCOMPARE(store.values.value("csFile"), pics + QLatin1Char('/'));
        // The dialog is never executed, yet clicking OK still leaves its result set to Accepted.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The game takes the folder for a missing picture: theme 1's.
        QCOMPARE(loadStrip(kUserTheme, program().CsFile).size(), loadStrip(1, {}).size());
        QCOMPARE(loadBackground(kUserTheme, program().BgFile).size(), loadBackground(1, {}).size());
    }

    void selectionPreviewsUnscaledAndStores()
    {
        QVERIFY(QDir().mkpath(pics));
        QVERIFY(marked({500, 200}, Qt::blue).save(pics + "/cardset_big.png"));
        QVERIFY(marked({20, 10}, Qt::green).save(pics + "/cardset_small.png"));
        QVERIFY(marked({600, 400}, Qt::yellow).save(pics + "/background.png"));
        frmUser w;
        PicturePreview* cs = box(w, "picCardset");
        PicturePreview* bg = box(w, "picBackground");
        QCOMPARE(cs->parentWidget(), bg);
        // The card set preview sits inside the background preview at (40,16) and measures 153 ×
        // 121. That box size limits what is shown of a larger picture.
        QCOMPARE(cs->geometry(), QRect(40, 16, 153, 121));
        select(list(w, "filCardset"), "cardset_big.png");
        // Natural size from the top left corner: the corner pixel, no scaling.
        QCOMPARE(cs->picture().size(), QSize(153, 121));
        QCOMPARE(cs->picture().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(cs->picture().pixelColor(1, 1), QColor(Qt::blue));
        select(list(w, "filCardset"), "cardset_small.png");
        QCOMPARE(cs->picture().size(), QSize(20, 10)); // a smaller picture is not enlarged
        select(list(w, "filBackground"), "background.png");
        // The 600 × 400 background is cropped the same way to its box, 177 × 137.
        QCOMPARE(bg->picture().size(), QSize(177, 137));
        QCOMPARE(bg->picture().pixelColor(1, 1), QColor(Qt::yellow));
        // Both pictures read correctly, so the info label stays empty.
        QCOMPARE(w.findChild<QLabel*>("lblPicInfo")->text(), QString());

        // The dialog must be shown for the key press to reach its default button.
        w.show();
        QTest::keyClick(&w, Qt::Key_Return); // Enter presses OK
        // The last selection counts: the small card set replaced the big one before OK was
        // pressed.
        QCOMPARE(program().CsFile, pics + "/cardset_small.png");
        QCOMPARE(program().BgFile, pics + "/background.png");
        QCOMPARE(store.values.value("csFile"), pics + "/cardset_small.png");
    }

    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first row is a valid PNG signature followed by text, so it fails inside decoding
        // rather than at format detection.
        QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n this is no picture");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("bomb 30000 x 30000") << bombPng();
        QTest::newRow("bomb 20000 x 20 wide") << bombPng(20000, 20, 20);
    }
    // The preview says in words that the picture cannot be shown; the game
    // reports it and keeps its memory.
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(QDir().mkpath(pics));
        const QString path = pics + QStringLiteral("/cardset_bad.png");
        writeBytes(path, bytes);
        // Only the bomb rows are longer than 100 bytes. This check keeps their files small, so any
        // refusal comes from the declared size, not the file size.
        if (bytes.size() > 100)
            QVERIFY2(bytes.size() < 20000, "a bomb of a few kilobytes");
        // errorOf returns the error code raised inside the lambda. The shared reader and the
        // game's strip loader both give ErrInvalidPicture for each row.
        QCOMPARE(errorOf([&] { readPicture(path, ErrFileNotFound); }), int(ErrInvalidPicture));
        QCOMPARE(errorOf([&] { loadStrip(kUserTheme, path); }), int(ErrInvalidPicture));

        // A copy under the background prefix lets one file test both previews and both lines of
        // the info label.
        QVERIFY(QFile::copy(path, pics + QStringLiteral("/background_bad.png")));
        frmUser w;
        select(list(w, "filCardset"), "cardset_bad.png");
        select(list(w, "filBackground"), "background_bad.png");
        QVERIFY(box(w, "picCardset")->picture().isNull());
        QVERIFY(box(w, "picBackground")->picture().isNull());
        const QString info = w.findChild<QLabel*>("lblPicInfo")->text();
        QVERIFY2(info.contains("cardset_bad.png: This picture cannot be shown."), qPrintable(info));
        QVERIFY2(info.contains("background_bad.png: This picture cannot be shown."), qPrintable(info));
        // The whole message shows: the dialog grew to hold it.
        const QLabel* infoLabel = w.findChild<QLabel*>("lblPicInfo");
        // If the height the label needs at its current width is no more than its height, no line
        // of the message is cut off.
        QVERIFY(infoLabel->heightForWidth(infoLabel->width()) <= infoLabel->height());
        QVERIFY(infoLabel->geometry().bottom() < w.height());
        // Choosing a good one afterwards clears its line.
        list(w, "filCardset")->clearSelection();
        // Clearing the card set selection removes only that line from the label; the background
        // line stays.
        QVERIFY(!w.findChild<QLabel*>("lblPicInfo")->text().contains("cardset_bad"));
        // Stored all the same: the user chose it.
        select(list(w, "filCardset"), "cardset_bad.png");
        // The bad file is selected again and OK stores its path unchanged, even though its preview
        // failed.
        w.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(program().CsFile, path);
    }

    void pictureSizeCeiling_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("allowed");
        // Worked limits: a side of 16384 passes and 16385 fails. 6000 × 4000 = 24,000,000 pixels
        // passes and 5001 × 5000 = 25,005,000 fails, so the pixel ceiling lies between those two
        // counts. A zero side is refused.
        QTest::newRow("strip") << QSize(1000, 400) << true;
        QTest::newRow("24 megapixel photo") << QSize(6000, 4000) << true;
        QTest::newRow("longest side") << QSize(16384, 1000) << true;
        QTest::newRow("one pixel more") << QSize(16385, 1) << false;
        QTest::newRow("30000 x 30000") << QSize(30000, 30000) << false;
        QTest::newRow("just above the pixels") << QSize(5001, 5000) << false;
        QTest::newRow("empty") << QSize(0, 10) << false;
    }
    void pictureSizeCeiling()
    {
        QFETCH(QSize, size);
        QFETCH(bool, allowed);
        QCOMPARE(pictureSizeAllowed(size), allowed);
    }

    // A real picture beyond the ceiling is refused, one inside it read: the
    // same reader serves built-in pictures, the game and the previews.
    void largePictureRefusedBeforeDecoding()
    {
        const QString big = scratch.filePath(QStringLiteral("tall.png"));
        // 16385 is one pixel past the longest allowed side, so this file must be refused, while
        // the 300 × 200 one below is read at its full size.
        writeBytes(big, bombPng(100, 16385, 16385));
        QCOMPARE(errorOf([&] { readPicture(big, ErrFileNotFound); }), int(ErrInvalidPicture));
        const QString fine = scratch.filePath(QStringLiteral("fine.png"));
        writeBytes(fine, bombPng(300, 200, 200));
        QCOMPARE(readPicture(fine, ErrFileNotFound).size(), QSize(300, 200));
    }

    void formatsOffered_data()
    {
        QTest::addColumn<QByteArray>("format");
        for (const char* f : {"png", "jpg", "bmp", "gif", "webp", "svg"})
            QTest::newRow(f) << QByteArray(f);
    }
    void formatsOffered()
    {
        QFETCH(QByteArray, format);
        // The Qt installation must provide reader plugins for all six formats, webp and svg
        // included, or the filter would offer files that cannot be read.
        QVERIFY2(QImageReader::supportedImageFormats().contains(format), format.constData());
        QVERIFY(pictureFileFilter(QStringLiteral("Pictures")).contains(QStringLiteral("*.") + format));
        // QImage cannot write GIF or SVG, so for these two only the filter is checked and no round
        // trip is made.
        if (format == "svg" || format == "gif")
            return;
        const QString path = scratch.filePath(QStringLiteral("sample.") + QString::fromLatin1(format));
        QVERIFY(marked({30, 20}, Qt::blue).save(path, format.constData()));
        QCOMPARE(readPicture(path, ErrFileNotFound).size(), QSize(30, 20));
    }

    void copyNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        // A name without the prefix gets the prefix and an underscore in front. A name already
        // starting with it is kept, and "Cardset" does not count as the lowercase prefix.
        QTest::newRow("prefix added") << "holiday.jpg" << "background" << QStringList() << "background_holiday.jpg";
        QTest::newRow("prefix kept") << "cardset-animals.png" << "cardset" << QStringList() << "cardset-animals.png";
        QTest::newRow("case counts") << "Cardset.png" << "cardset" << QStringList() << "cardset_Cardset.png";
        // A taken name gets the first free number before the extension: with _a and _a_2 taken,
        // _a_3 is used. Without an extension the number goes at the end.
        QTest::newRow("taken") << "a.png" << "cardset" << QStringList({"cardset_a.png", "cardset_a_2.png"})
                               << "cardset_a_3.png";
        QTest::newRow("no extension") << "cardset" << "cardset" << QStringList({"cardset"}) << "cardset_2";
    }
    void copyNames()
    {
        QFETCH(QString, source);
        QFETCH(QString, prefix);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // A fresh folder for each row, so the only files in it are the row's existing names.
        QTemporaryDir folder;
        for (const QString& n : existing)
            writeBytes(folder.filePath(n), "x");
        // The source files are never created, so the name comes from the path and the target
        // folder's contents.
        QCOMPARE(copyNameFor(scratch.filePath(source), folder.path(), prefix), expected);
    }

    // "Add picture" copies a picture from anywhere into the folder and selects it;
    // what is not a picture is refused with a message and nothing is copied.
    void addPicture()
    {
        const QString photo = scratch.filePath(QStringLiteral("holiday.png"));
        QVERIFY(marked({40, 30}, Qt::cyan).save(photo));
        const QString junk = scratch.filePath(QStringLiteral("notes.png"));
        writeBytes(junk, "just text");
        frmUser w;
        QStringList asked;
        // Replaces the file dialog and records its title and filter, so the test can check what
        // the user would have been asked.
        w.choosePictureFile = [&](QWidget*, const QString& title, const QString& filter) {
            asked << title << filter;
            return photo;
        };
        w.findChild<QAction*>("mnuAddBackground")->trigger();
        QCOMPARE(asked.first(), QStringLiteral("As background…"));
        QVERIFY(asked.last().startsWith(QStringLiteral("Pictures (")));
        // The copy gets the background prefix that copyNameFor would give it, and the list shows
        // it selected with its 40 × 30 preview.
        QVERIFY(QFileInfo(pics + "/background_holiday.png").isFile());
        QCOMPARE(names(list(w, "filBackground")), QStringList({"background_holiday.png"}));
        QCOMPARE(list(w, "filBackground")->selectedItems().size(), 1);
        QCOMPARE(box(w, "picBackground")->picture().size(), QSize(40, 30));

        // Called directly with a file of text under a picture name: one message is shown and no
        // card set file appears.
        w.addPictureFrom(CardsetPrefix, junk);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages.first().text.startsWith(QStringLiteral("This picture cannot be shown.")));
        QCOMPARE(filesMatching(pics, CardsetPrefix), QStringList());

        // The same picture again gets a name of its own.
        w.addPictureFrom(BackgroundPrefix, photo);
        // A second copy of the same photo gets the _2 name and becomes the selection.
        QCOMPARE(names(list(w, "filBackground")),
                 QStringList({"background_holiday.png", "background_holiday_2.png"}));
        QCOMPARE(list(w, "filBackground")->selectedItems().first()->text(), QStringLiteral("background_holiday_2.png"));
    }

    void openFolder()
    {
        frmUser w;
        w.cmdFolder_Click();
        // Opening the folder goes through the dialogs object as a local file URL. No message means
        // it succeeded.
        QCOMPARE(dialogs->opened, QStringList({QUrl::fromLocalFile(pics).toString()}));
        QVERIFY(dialogs->messages.isEmpty());
        QCOMPARE(w.findChild<QPushButton*>("cmdFolder")->text(), QStringLiteral("Open folder"));
    }

    // Files put in or taken out meanwhile show when the lists are read again.
    void refreshKeepsSelection()
    {
        // The selection survives a refresh by name, and it is dropped, together with its preview,
        // once its file is gone.
        QVERIFY(QDir().mkpath(pics));
        QVERIFY(marked({30, 30}, Qt::blue).save(pics + "/cardset_b.png"));
        frmUser w;
        select(list(w, "filCardset"), "cardset_b.png");
        QVERIFY(marked({30, 30}, Qt::blue).save(pics + "/cardset_a.png"));
        w.refreshLists();
        QCOMPARE(names(list(w, "filCardset")), QStringList({"cardset_a.png", "cardset_b.png"}));
        QCOMPARE(list(w, "filCardset")->selectedItems().first()->text(), QStringLiteral("cardset_b.png"));
        QVERIFY(QFile::remove(pics + "/cardset_b.png"));
        w.refreshLists();
        QVERIFY(list(w, "filCardset")->selectedItems().isEmpty());
        QVERIFY(box(w, "picCardset")->picture().isNull());
    }

    // Escape (like the close box) keeps the names the game had.
    void escapeKeepsTheFiles()
    {
        QVERIFY(QDir().mkpath(pics));
        QVERIFY(marked({30, 30}, Qt::blue).save(pics + "/cardset_a.png"));
        // showUserFilesDialog runs the dialog modally and blocks. This zero-delay timer fires
        // inside that modal loop, changes the selection, then presses Escape.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmUser*>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->findChild<QListWidget*>("filCardset")->setCurrentRow(0);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        showUserFilesDialog(nullptr);
        QCOMPARE(program().CsFile, QStringLiteral("before-cs"));
        QCOMPARE(program().BgFile, QStringLiteral("before-bg"));
        // Nothing was stored, so the settings store stays empty even though a card set had been
        // selected.
        QVERIFY(store.values.isEmpty());
    }

    void folderThatCannotBeMadeIsReported()
    {
        // A file where the folder should be.
        QVERIFY(QDir().mkpath(paths::dataDir()));
        // A plain file at the folder's path makes the folder impossible to create.
        writeBytes(pics, "in the way");
        {
            // The inner block destroys the dialog before the reports are checked.
            frmUser w;
        }
        QCOMPARE(reporter->reports.size(), 1);
        QCOMPARE(reporter->reports.first().module, QStringLiteral("frmUser"));
        QCOMPARE(reporter->reports.first().procedure, QStringLiteral("Form_Load"));
        // Cleared so that cleanup's check does not fail this test. The blocking file is removed
        // afterwards so later tests start without it.
        reporter->reports.clear();
        QFile::remove(pics);
    }

    // The dialog's card set from photos: a folder chosen, a name asked, the
    // progress shown while the dialog stays live, the new set selected and
    // stored by OK, the file that was left out named.
    void cardSetFromPhotos()
    {
        QTemporaryDir photos;
        // Eight readable photos and one text file named like a JPEG; the text file must be the one
        // left out.
        writePhotos(photos.path(), 8);
        writeBytes(photos.filePath(QStringLiteral("shopping list.jpg")), "milk, bread");
        frmUser w;
        QStringList asked;
        // Replaces the photo chooser. The flag is printed as a number, so the folder menu is
        // expected to pass true ("1").
        w.choosePhotos = [&](QWidget*, const QString& title, bool folder) {
            asked << QStringLiteral("%1 %2").arg(title).arg(folder);
            return QStringList{photos.path()};
        };
        dialogs->inputAnswers = {QStringLiteral("Family")};
        w.findChild<QAction*>("mnuPhotosFolder")->trigger();
        QCOMPARE(asked, QStringList({"A folder of photos… 1"}));
        QCOMPARE(dialogs->inputs.size(), 1);
        QCOMPARE(dialogs->inputs[0].text, QStringLiteral("Name of the new card set:"));
        // Making the set is still running when the trigger returns, which shows it runs without
        // blocking. OK is disabled and the progress bar replaces the photos button until it
        // finishes.
        QVERIFY(w.makingCardSet());
        QVERIFY(!w.findChild<QProgressBar*>("prgPhotos")->isHidden());
        QVERIFY(w.findChild<QPushButton*>("cmdPhotos")->isHidden());
        QVERIFY(!w.findChild<QPushButton*>("cmdOK")->isEnabled());
        // Keeps processing events for up to a minute until the work ends.
        QTRY_VERIFY_WITH_TIMEOUT(!w.makingCardSet(), 60000);
        QVERIFY(w.findChild<QProgressBar*>("prgPhotos")->isHidden());
        QVERIFY(w.findChild<QPushButton*>("cmdOK")->isEnabled());
        // The new set is named from the prefix, an underscore, the given name and ".png".
        QCOMPARE(list(w, "filCardset")->selectedItems().first()->text(), QStringLiteral("cardset_Family.png"));
        QCOMPARE(names(list(w, "filCardset")), QStringList({"cardset_Family.png"}));
        QCOMPARE(dialogs->messages.size(), 1);
        // The summary counts the 8 photos used and ends with the full path of the skipped file.
        QVERIFY(dialogs->messages[0].text.startsWith(QStringLiteral("Photos in the new card set: 8")));
        QVERIFY(dialogs->messages[0].text.endsWith(QStringLiteral("Left out (not a readable photo):\n")
                                                   + photos.filePath("shopping list.jpg")));
        w.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(program().CsFile, pics + QStringLiteral("/cardset_Family.png"));

        // The same name again: asked first; No keeps the set, Yes makes it anew.
        frmUser again;
        // The copied chooser still refers to `asked` and `photos` from this test, which are still
        // alive here.
        again.choosePhotos = w.choosePhotos;
        const QDateTime before = QFileInfo(program().CsFile).lastModified();
        dialogs->messages.clear();
        // Two runs with the same name: the existing-name question is answered No on the first run
        // and Yes on the second.
        dialogs->inputAnswers = {QStringLiteral("Family"), QStringLiteral("Family")};
        dialogs->answers = {MsgResult::No, MsgResult::Yes};
        again.findChild<QAction*>("mnuPhotosFiles")->trigger();
        QVERIFY(!again.makingCardSet());
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].text.startsWith(QStringLiteral("A card set of this name exists already.")));
        // An unchanged modification time shows that answering No wrote nothing.
        QCOMPARE(QFileInfo(program().CsFile).lastModified(), before);
        again.findChild<QAction*>("mnuPhotosFiles")->trigger();
        QVERIFY(again.makingCardSet());
        QTRY_VERIFY_WITH_TIMEOUT(!again.makingCardSet(), 60000);
        QCOMPARE(list(again, "filCardset")->selectedItems().first()->text(), QStringLiteral("cardset_Family.png"));
    }

    // Cancel, or closing the dialog, while the set is made leaves nothing;
    // too few photos and a name that is a path are told, nothing is written.
    void cardSetFromPhotosStopsAndRefuses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // "cancel" presses the cancel button and "escape" presses Escape during the work. "wait"
        // lets 5 photos run to the under-6 refusal, and "none" gives a name with a path in it.
        QTest::newRow("cancel") << "cancel" << 38 << "Kept"
                                << "";
        QTest::newRow("escape") << "escape" << 38 << "Kept"
                                << "";
        QTest::newRow("too few photos") << "wait" << 5 << "Few"
                                        << "Fewer than 6 of the photos could be read; no card set was made.";
        QTest::newRow("a path for a name") << "none" << 8 << "../elsewhere"
                                           << "This name cannot be used for a card set";
    }
    void cardSetFromPhotosStopsAndRefuses()
    {
        QFETCH(QString, how);
        QFETCH(int, photos);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir folder;
        writePhotos(folder.path(), photos);
        frmUser w;
        // Shown so that Escape reaches the dialog and isVisible can be checked at the end.
        w.show();
        dialogs->inputAnswers = {name};
        // Starts from a list of paths directly, bypassing the menu and the photo chooser.
        w.makeCardSetFrom({folder.path()});
        if (how == QLatin1String("cancel"))
            w.findChild<QPushButton*>("cmdCancelPhotos")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!w.makingCardSet(), 60000);
        // Lets any events still queued after the work ends run before the folder is inspected.
        QCoreApplication::processEvents();
        // Hidden entries are listed too, so no partial or hidden file may remain in the folder.
        QCOMPARE(QDir(pics).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (message.isEmpty())
            QVERIFY(dialogs->messages.isEmpty());
        else
            QVERIFY(dialogs->messages.size() == 1 && dialogs->messages[0].text.startsWith(message));
        // Escape during the work closes the dialog as well; the other cases leave it open.
        QCOMPARE(w.isVisible(), how != QLatin1String("escape"));
    }
};

// Builds the application object and runs every private slot as a test, with each `_data` slot
// supplying rows. The moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestUserPictures)
#include "test_user_pictures.moc"

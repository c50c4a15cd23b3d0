// SPDX-License-Identifier: GPL-3.0-or-later
// The theme chooser: where the marker stands, what a click on a tile chooses
// and stores, the user tile opening the user-files dialog, the keyboard, and
// Escape leaving the theme as it was.

#include "app/SettingsStore.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "pictures/frmThema.h"
#include "support/Fakes.h"

#include "app/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

// A fresh in-memory settings store and error reporter stand behind every test, so what a chooser
// stores or reports can be read back directly from `store.values` and `reporter->reports`.
class TestFrmThema : public QObject {
    Q_OBJECT
    MemorySettingsStore store;
    // Recreated in `init` for each test; `cleanup` fails the test if any report is left in it, so
    // a test that expects a report must clear it.
    std::unique_ptr<ScriptedReporter> reporter;

    static QWidget* marker(const frmThema& w) { return w.findChild<QWidget*>(QStringLiteral("shpWahl")); }
    // Built-in theme n is the label `imgThema_(n-1)` and the user theme is `imgUser`; for example,
    // theme 12 is `imgThema_11`.
    static QLabel* tileOf(const frmThema& w, int theme)
    {
        return w.findChild<QLabel*>(theme == kUserTheme ? QStringLiteral("imgUser")
                                                        : QStringLiteral("imgThema_%1").arg(theme - 1));
    }

private slots:
    // The store is emptied and installed before any chooser is built, so nothing stored by an
    // earlier test is seen; theme 2 is the default mark for tests that do not set their own.
    void init()
    {
        resetProgramState();
        store.values.clear();
        setSettingsStore(&store);
        reporter = std::make_unique<ScriptedReporter>();
        program().ThemeNo = 2;
    }
    // The store is uninstalled so that code running after this test cannot write into this
    // fixture's store.
    void cleanup()
    {
        QVERIFY2(reporter->reports.isEmpty(), "an error was reported");
        reporter.reset();
        setSettingsStore(nullptr);
    }

    // Columns lie 152 pixels apart and rows 96 (473 = 17 + 3 × 152, 402 = 18 + 4 × 96), and every
    // marker is 144 by 92; the places are not in theme order, since themes 1 and 10 share the
    // first row.
    void grid_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1") << 1 << 0 << 0 << QRect(17, 18, 144, 92);
        QTest::newRow("10 ends row 1") << 10 << 0 << 3 << QRect(473, 18, 144, 92);
        QTest::newRow("12 in row 3, column 4") << 12 << 2 << 3 << QRect(473, 210, 144, 92);
        QTest::newRow("13 starts row 4") << 13 << 3 << 0 << QRect(17, 306, 144, 92);
        QTest::newRow("17") << 17 << 4 << 0 << QRect(17, 402, 144, 92);
        QTest::newRow("19") << 19 << 4 << 2 << QRect(321, 402, 144, 92);
        QTest::newRow("user tile") << 99 << 4 << 3 << QRect(473, 402, 144, 92);
    }
    void grid()
    {
        QFETCH(int, theme);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QRect, expected);
        // `placeOfTheme` answers with x as the column and y as the row, while `themeAtPlace` takes
        // the row first; each must undo the other.
        QCOMPARE(placeOfTheme(theme), QPoint(column, row));
        QCOMPARE(themeAtPlace(row, column), theme);
        program().ThemeNo = std::int16_t(theme);
        frmThema w;
        QCOMPARE(w.markedPlace(), QPoint(column, row));
        QCOMPARE(marker(w)->geometry(), expected);
        // The marker surrounds the tile, 7 and 6 pixels out on the left and top.
        QVERIFY(marker(w)->geometry().contains(tileOf(w, theme)->geometry()));
        QCOMPARE(tileOf(w, theme)->geometry().size(), QSize(129, 79));
        QVERIFY(!tileOf(w, theme)->pixmap().isNull());
    }

    // Reading every place of the grid and sorting must give exactly 1 to `kThemeCount` plus
    // `kUserTheme`, so no theme has two tiles, none is missing and no place is empty.
    void everyThemeHasOneTile()
    {
        QList<int> seen;
        for (int r = 0; r < kChooserRows; ++r)
            for (int c = 0; c < kChooserColumns; ++c)
                seen << themeAtPlace(r, c);
        std::sort(seen.begin(), seen.end());
        QList<int> expected;
        for (int n = 1; n <= kThemeCount; ++n)
            expected << n;
        expected << kUserTheme;
        QCOMPARE(seen, expected);
        // A number with no tile has the place (-1, -1).
        QCOMPARE(placeOfTheme(20), QPoint(-1, -1));
    }

    void clickChoosesAndCloses_data()
    {
        QTest::addColumn<int>("theme");
        for (int theme : {1, 12, 17, 19})
            QTest::addRow("%d", theme) << theme;
    }
    // A click both chooses and closes: the number is set, stored under "Thema" as decimal text,
    // the dialog is accepted and hidden, and the marker has moved to the clicked tile.
    void clickChoosesAndCloses()
    {
        QFETCH(int, theme);
        frmThema w;
        w.show();
        QTest::mouseClick(tileOf(w, theme), Qt::LeftButton);
        QCOMPARE(int(program().ThemeNo), theme);
        QCOMPARE(store.values.value("Thema"), QString::number(theme));
        QVERIFY(!store.values.contains("GameIndex")); // the main window's to store
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.markedPlace(), placeOfTheme(theme));
    }

    // The user tile sets 99 first, then the user-files dialog runs over the chooser.
    void userTileOpensUserFiles()
    {
        frmThema w;
        int opened = 0;
        int themeWhenOpened = 0;
        QWidget* parentSeen = nullptr;
        // The hook stands in for the user-files dialog and records how often it ran, the theme at
        // that moment and the parent it was given.
        w.userFilesDialog = [&](QWidget* parent) {
            ++opened;
            themeWhenOpened = program().ThemeNo;
            parentSeen = parent;
        };
        w.show();
        QTest::mouseClick(tileOf(w, kUserTheme), Qt::LeftButton);
        QCOMPARE(opened, 1);
        // The theme is already 99 when the hook runs, so choosing happens before the user-files
        // dialog opens.
        QCOMPARE(themeWhenOpened, int(kUserTheme));
        QCOMPARE(parentSeen, &w);
        QCOMPARE(store.values.value("Thema"), QStringLiteral("99"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // Escape (like the close box) leaves the theme, even after the marker moved.
    void escapeKeepsTheTheme()
    {
        program().ThemeNo = 5;
        // `showThemeChooser` blocks in the modal dialog's own event loop, so the keys are sent
        // from a zero-delay timer that fires inside that loop and finds the chooser as the active
        // modal widget.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmThema*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QTest::keyClick(w, Qt::Key_Right);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        showThemeChooser(nullptr);
        // Neither the theme in memory nor the stored settings change on Escape.
        QCOMPARE(int(program().ThemeNo), 5);
        QVERIFY(!store.values.contains("Thema"));
    }

    // The arrow keys walk the marker over the grid (wrapping at the edges); Enter chooses.
    void keyboardChooses()
    {
        // A trace from theme 1 at column 0, row 0: Left wraps to (3, 0), Up wraps to (3, 4), Left
        // twice gives (1, 4), Up gives (1, 3), and Enter there chooses theme 14.
        program().ThemeNo = 1;
        frmThema w;
        // An empty hook keeps any user-files dialog from opening while the keys walk the grid.
        w.userFilesDialog = [](QWidget*) {};
        w.show();
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.markedPlace(), QPoint(3, 0));
        // The marker's rectangle is derived from the tile's rectangle by `markerRect`, so the two
        // helpers must agree with what the dialog draws.
        QCOMPARE(marker(w)->geometry(), markerRect(tileRect(0, 3)));
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(w.markedPlace(), QPoint(3, 4));
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(int(program().ThemeNo), 1); // moving does not choose
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(int(program().ThemeNo), 14);
        QCOMPARE(store.values.value("Thema"), QStringLiteral("14"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void titleFromTheLanguage()
    {
        frmThema w;
        QCOMPARE(w.windowTitle(), QString()); // no language file in this test: the empty text
        // 631 by 510 is the chooser's size without the 240-pixel sets column that
        // `setsBesideTheThemes` expects.
        QCOMPARE(w.size(), QSize(631, 510));
    }

    // Theme 20 has no tile: building the chooser reports once, under frmThema and Form_Load, and
    // the marker stays hidden.
    void unknownThemeIsReported()
    {
        program().ThemeNo = 20;
        frmThema w;
        QCOMPARE(reporter->reports.size(), 1);
        QCOMPARE(reporter->reports.first().module, QStringLiteral("frmThema"));
        QCOMPARE(reporter->reports.first().procedure, QStringLiteral("Form_Load"));
        // The report is expected, so it is cleared here, or `cleanup` would fail the test.
        reporter->reports.clear();
        QVERIFY(!marker(w)->isVisibleTo(&w));
    }

    // The chooser with sets is 871 by 510 and must fit within the window less 40 in width and 70
    // in height; the scale is never above 1 and never below 0.6.
    void scaleFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("scale");
        const QSize withSets(631 + 240, 510);
        QTest::newRow("none") << QSize() << 1.0;
        QTest::newRow("1280x800") << QSize(1280, 800) << 1.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
        // 800 less 40 is 760, and 760 / 871 ≈ 0.873.
        QTest::newRow("800x600") << QSize(800, 600) << 760.0 / withSets.width();
        // 480 less 70 is 410, and 410 / 510 ≈ 0.804 is below the width's 760 / 871, so the height
        // binds.
        QTest::newRow("800x480, the height decides") << QSize(800, 480) << 410.0 / withSets.height();
        QTest::newRow("320x240, no smaller than readable") << QSize(320, 240) << 0.6;
    }
    void scaleFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(double, scale);
        // The expected scales are quotients, so they are compared within a tolerance rather than
        // exactly.
        QVERIFY(std::abs(chooserScale(QSize(631 + 240, 510), window) - scale) < 1e-9);
        // At 800 by 600, 760 / 631 and 530 / 510 are both above 1, so the classic chooser is not
        // scaled.
        QCOMPARE(chooserScale(QSize(631, 510), QSize(800, 600)), 1.0); // the classic chooser fits as it is
    }

    // Over a small window the chooser with its sets is drawn smaller and fits
    // inside it; nothing overlaps, and clicks and keys still find their tiles.
    void fitsSmallWindows_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void fitsSmallWindows()
    {
        QFETCH(QSize, window);
        QStringList opened;
        // The editor opener is replaced only while the chooser is built and is reset right after,
        // so it is empty again before the clicks below.
        setEditorOpener() = [&](QWidget*, const QString& file) {
            opened << file;
            return QString();
        };
        QWidget main;
        main.resize(window);
        program().ThemeNo = 1;
        frmThema w(&main);
        setEditorOpener() = {};
        // These are the same margins, 40 and 70, that `chooserScale` leaves.
        QVERIFY(w.width() <= window.width() - 40 && w.height() <= window.height() - 70);
        auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSets"));
        QVERIFY(list);
        // The union of all `img` labels is the bounding box of the tile grid; the list and the set
        // buttons must lie inside the dialog but entirely outside that box.
        QRect tiles;
        for (const QLabel* tile : w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^img"))))
            tiles |= tile->geometry();
        QVERIFY(w.rect().contains(tiles));
        for (const QWidget* c : std::initializer_list<QWidget*>{list, w.findChild<QPushButton*>(QStringLiteral("cmdNewSet")),
                                                               w.findChild<QPushButton*>(QStringLiteral("cmdEditSet")),
                                                               w.findChild<QPushButton*>(QStringLiteral("cmdPlaySet"))}) {
            QVERIFY(w.rect().contains(c->geometry()));
            QVERIFY(!c->geometry().intersects(tiles));
        }
        w.userFilesDialog = [](QWidget*) {};
        w.show();
        // Right from theme 1 moves to column 1, which holds `imgThema_1`; the marker must still
        // centre on the scaled tile within 2 pixels and stay under 20 pixels wider.
        QTest::keyClick(&w, Qt::Key_Right);
        const QRect tile = w.findChild<QLabel*>(QStringLiteral("imgThema_1"))->geometry();
        QVERIFY(marker(w)->geometry().contains(tile));
        QVERIFY(std::abs((marker(w)->geometry().center() - tile.center()).manhattanLength()) <= 2);
        QVERIFY(marker(w)->width() - tile.width() < 20);
        // `imgThema_4` is theme 5 by the naming in `tileOf`.
        QTest::mouseClick(w.findChild<QLabel*>(QStringLiteral("imgThema_4")), Qt::LeftButton);
        QCOMPARE(int(program().ThemeNo), 5);
    }

    // The sets of the Sets folder stand beside the grid; the list's row is played
    // (from the button or with Enter in the list); a photo set can be made one.
    void setsBesideTheThemes()
    {
        // Only the two `.quendoset` files become entries, named without their suffix; `notes.txt`
        // is not listed, and Obst stands first although Tiere was written first.
        const QDir sets(paths::setsDir());
        QVERIFY(sets.mkpath(QStringLiteral(".")));
        for (const char* name : {"Tiere.quendoset", "Obst.quendoset", "notes.txt"}) {
            QFile f(sets.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        {
            frmThema w;
            auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSets"));
            QVERIFY(list);
            QCOMPARE(w.width(), 631 + 240);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QStringLiteral("Obst"));
            QVERIFY(!list->accessibleName().isNull());
            auto* play = w.findChild<QPushButton*>(QStringLiteral("cmdPlaySet"));
            QVERIFY(!play->isEnabled()); // nothing chosen yet
            QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdPhotoSet"))->isVisibleTo(&w));
            w.show();
            list->setFocus();
            // Row 1 is Tiere; Enter in the list plays it as the user theme, sets `CsFile` to its
            // path and stores both values.
            list->setCurrentRow(1);
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(int(program().ThemeNo), kUserTheme);
            QCOMPARE(program().CsFile, sets.filePath(QStringLiteral("Tiere.quendoset")));
            QCOMPARE(store.values.value("Thema"), QStringLiteral("99"));
            QCOMPARE(store.values.value("csFile"), sets.filePath(QStringLiteral("Tiere.quendoset")));
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        {
            // Shown again: the set played is the list's row and the marker is on the user tile.
            frmThema w;
            // A new chooser reads the stored set back into the list's current row.
            QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("lstSets"))->currentRow(), 1);
            QCOMPARE(w.markedPlace(), placeOfTheme(kUserTheme));
        }
        // A photo set: the converter makes its file, which is listed and chosen.
        const QString photos = sets.filePath(QStringLiteral("../Pics/cardset_Urlaub.png"));
        QVERIFY(QDir().mkpath(QFileInfo(photos).path()));
        QVERIFY(QImage(10, 4, QImage::Format_RGB32).save(photos));
        program().CsFile = photos;
        QString asked;
        // The converter stub creates Urlaub.quendoset and returns its path, or an empty string if
        // the file cannot be opened.
        photoSetConverter() = [&](const QString& strip) {
            asked = strip;
            QFile f(sets.filePath(QStringLiteral("Urlaub.quendoset")));
            return f.open(QIODevice::WriteOnly) ? f.fileName() : QString();
        };
        {
            frmThema w;
            auto* convert = w.findChild<QPushButton*>(QStringLiteral("cmdPhotoSet"));
            QVERIFY(convert->isVisibleTo(&w));
            QTest::mouseClick(convert, Qt::LeftButton);
            QCOMPARE(asked, photos);
            auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSets"));
            // The converted set joins the list and is chosen, and the convert button is disabled
            // afterwards.
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Urlaub"));
            QVERIFY(!convert->isEnabled());
        }
        photoSetConverter() = {};
        // New and Edit open the editor; what it saved is listed and chosen.
        QStringList opened;
        // New calls the opener with an empty file and gets the saved Neu.quendoset back; Edit gets
        // Neu's path and returns an empty string, so the list keeps Neu chosen.
        setEditorOpener() = [&](QWidget*, const QString& file) {
            opened << file;
            QFile f(sets.filePath(QStringLiteral("Neu.quendoset")));
            return file.isEmpty() && f.open(QIODevice::WriteOnly) ? f.fileName() : QString();
        };
        {
            frmThema w;
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNewSet")), Qt::LeftButton);
            auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSets"));
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Neu"));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdEditSet")), Qt::LeftButton);
            QCOMPARE(opened, QStringList({QString(), sets.filePath(QStringLiteral("Neu.quendoset"))}));
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Neu"));
        }
        setEditorOpener() = {};
        // The global hooks are reset and the Sets folder is removed so that later tests see
        // neither.
        QVERIFY(QDir(sets).removeRecursively());
    }
};

QTEST_MAIN(TestFrmThema)
#include "test_frmthema.moc"

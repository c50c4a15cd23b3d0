// SPDX-License-Identifier: GPL-3.0-or-later
// A word list's preview before anything of it is taken: its first rows with
// their lines as word and translation, the columns swapped, the rows that
// will be skipped named by line and why, and in the editor only an accepted
// preview adds cards, as it showed them.

#include "app/Startup.h"
#include "cardsets/SetEditing.h"
#include "cardsets/ZipArchive.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "seteditor/frmImportPreview.h"
#include "seteditor/frmSetEditor.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;

namespace {

// A spreadsheet's export: a header, 14 words, and rows that cannot be used.
const QByteArray kList = "Wort;Übersetzung\n"
                         "Hund;dog\n"
                         "Katze;cat\n"
                         ";mouse\n"
                         "Igel;hedgehog\n"
                         "hund;dog again\n"
                         "Ente;\n"
                         "Bär;bear\n"
                         "\"Fuchs;fox\n"
                         "Eule;owl\n"
                         "Reh;deer\n"
                         "Wolf;wolf\n"
                         "Luchs;lynx\n"
                         "Dachs;badger\n"
                         "Hase;hare\n"
                         "Biber;beaver\n";

// Collects the text of column c from every row, top to bottom. Each cell of that column must hold
// an item, because item() gives a null pointer for a cell that has none.
QStringList column(const QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, c)->text();
    return out;
}

// The preview's vertical header shows the file line each row came from, so these labels are the
// line numbers the test compares.
QStringList lineLabels(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->verticalHeaderItem(r)->text();
    return out;
}

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

} // namespace

class TestImportPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)});
        program().LangFiles = languageFileTable(QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + "/../../lang"));
        program().LangIndex = 1;
    }

    void showsFirstRowsAndSkippedOnes()
    {
        // Room for 500 cards is far more than the list holds, so no row here is skipped for lack
        // of room.
        frmImportPreview w(kList, 500);
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("grdPreview"));
        auto* skipped = w.findChild<QListWidget*>(QStringLiteral("lstSkipped"));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), GetLang(text::SetWord));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), GetLang(text::SetTranslation));
        // The header line is no card; the file's lines stand beside the rows.
        QCOMPARE(grid->rowCount(), frmImportPreview::kShownRows);
        QCOMPARE(column(grid, 0).mid(0, 4), QStringList({"Hund", "Katze", "Igel", "Ente"}));
        QCOMPARE(column(grid, 1).mid(0, 4), QStringList({"dog", "cat", "hedgehog", ""}));
        QCOMPARE(lineLabels(grid).mid(0, 5), QStringList({"2", "3", "5", "7", "8"}));
        QCOMPARE(w.list().rows.size(), 12);
        QCOMPARE(items(skipped), QStringList({"Line 4: no word", "Line 6: the same word as line 2",
                                              "Line 9: a quotation mark is never closed"}));
        // Import stays enabled while at least one row is usable, even with skipped rows listed.
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
        QCOMPARE(skipped->accessibleName(), GetLang(text::SetSkippedRows));

        // Swapped, the translations are the words, and other rows are skipped.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdSwap")), Qt::LeftButton);
        QVERIFY(w.swapped());
        QCOMPARE(column(grid, 0).mid(0, 4), QStringList({"dog", "cat", "mouse", "hedgehog"}));
        QCOMPARE(column(grid, 1).mid(0, 4), QStringList({"Hund", "Katze", "", "Igel"}));
        QCOMPARE(items(skipped), QStringList({"Line 7: no word", "Line 9: a quotation mark is never closed"}));
        // A second swap restores the original columns.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdSwap")), Qt::LeftButton);
        QCOMPARE(column(grid, 0).first(), QStringLiteral("Hund"));
    }

    void roomAndNothingUsable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<bool>("canImport");
        QTest::newRow("room for two") << kList << 2 << 2 << QStringList{"Line 4: no word", "Line 5: more than a set holds"}
                                      << true;
        // The explicit length of 10 keeps every byte: six in the first line and four in the
        // second. The control bytes make both lines "not text".
        QTest::newRow("binary") << QByteArray("\x01\x02\x03;\x04\n\x05;x\n", 10) << 500 << 0
                                << QStringList{"Line 1: not text", "Line 2: not text"} << false;
        // Empty input gives no rows and no skipped lines, and Import stays disabled.
        QTest::newRow("empty") << QByteArray() << 500 << 0 << QStringList{} << false;
    }
    void roomAndNothingUsable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, room);
        QFETCH(QStringList, skipped);
        frmImportPreview w(bytes, room);
        QTEST(int(w.list().rows.size()), "taken");
        // Only the first skipped.size() entries are compared, so any later "more than a set holds"
        // lines in the "room for two" case are not checked.
        QCOMPARE(items(w.findChild<QListWidget*>(QStringLiteral("lstSkipped"))).mid(0, skipped.size()), skipped);
        QTEST(w.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled(), "canImport");
    }

    void editorTakesOnlyWhatThePreviewShowed()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tiere.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(kList) > 0);
        f.close();
        frmSetEditor w;
        // The hook replaces the file dialog, so the editor reads the temporary CSV with no user
        // input.
        w.chooseList = [&](QWidget*) { return file; };
        int previews = 0;
        // Cancelled: nothing is taken.
        w.previewList = [&](frmImportPreview& p) {
            ++previews;
            // The hook's return value accepts or cancels the preview. Here it is false because the
            // preview holds 12 rows.
            return p.list().rows.isEmpty();
        };
        auto* import = w.findChild<QPushButton*>(QStringLiteral("cmdImportList"));
        // The list import button needs no cards to be enabled.
        QVERIFY(import->isEnabled());
        QTest::mouseClick(import, Qt::LeftButton);
        QCOMPARE(previews, 1);
        QVERIFY(w.editing().set().cards.isEmpty());
        QVERIFY(!w.editing().modified());
        // Swapped and imported: the cards are as the preview showed them, at once undone as one change.
        w.previewList = [&](frmImportPreview& p) {
            // The swap happens inside the open preview, before it is accepted. The editor must
            // therefore take the rows as swapped at that moment.
            QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("cmdSwap")), Qt::LeftButton);
            return true;
        };
        QTest::mouseClick(import, Qt::LeftButton);
        const auto& cards = w.editing().set().cards;
        QCOMPARE(cards.size(), 13);
        QCOMPARE(cards[0].word, QStringLiteral("dog"));
        QCOMPARE(cards[0].translation, QStringLiteral("Hund"));
        QCOMPARE(cards[2].word, QStringLiteral("mouse"));
        QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("grdCards"))->rowCount(), 13);
        // One undo empties all 13 cards, so the whole import counts as a single change.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdUndo")), Qt::LeftButton);
        QVERIFY(w.editing().set().cards.isEmpty());
    }
};

QTEST_MAIN(TestImportPreview)
#include "test_import_preview.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a word list will become before anything of it is taken: its first
// rows as word and translation (the two columns can be swapped) and every
// row that will be skipped, with its line and why.

#include "cardsets/WordList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quendo {

// A skipped row as the player reads it: "Line 7: no word".
QString skippedRowText(const sets::SkippedRow& row);

class frmImportPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShownRows = 12;

    // The list in `bytes`, of which at most `room` rows can still become cards.
    frmImportPreview(const QByteArray& bytes, int room, QWidget* parent = nullptr);

    // The list as it will be taken, the columns as they are shown now.
    const sets::WordList& list() const { return m_list; }
    bool swapped() const { return m_swapped; }

    void cmdSwap_Click();

private:
    void showList();

    QByteArray m_bytes;
    int m_room = 0;
    bool m_swapped = false;
    sets::WordList m_list;
    QTableWidget* grdPreview = nullptr;
    QLabel* lblSkipped = nullptr;
    QListWidget* lstSkipped = nullptr;
    QPushButton* cmdSwap = nullptr;
    QPushButton* cmdImport = nullptr;
};

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "seteditor/frmImportPreview.h"

#include "language/Lang.h"
#include "language/TextIds.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quendo {

QString skippedRowText(const sets::SkippedRow& row)
{
    // The first part is the row's line, the others why, in the order of the problems.
    const QStringList parts = GetLang(text::SetSkipReasons).split(QLatin1Char('|'));
    // Index 0 of the list is the line template, and each problem reads its text at 1 + its enum
    // value. A value with no entry gives an empty reason instead of failing.
    QString why = parts.value(1 + int(row.problem));
    if (row.problem == sets::RowProblem::Duplicate)
        why = why.arg(row.sameAs);
    return parts.value(0).arg(row.line).arg(why);
}

frmImportPreview::frmImportPreview(const QByteArray& bytes, int room, QWidget* parent)
    : QDialog(parent), m_bytes(bytes), m_room(room)
{
    setObjectName(QStringLiteral("frmImportPreview"));
    QString title = GetLang(text::SetImportList);
    // The window title drops the '&' that marks a button's shortcut letter, and the character
    // 0x2026, from the shared import caption.
    title.remove(QLatin1Char('&'));
    title.remove(QChar(0x2026));
    setWindowTitle(title.trimmed());

    auto* explain = new QLabel(GetLang(text::SetImportPreview), this);
    explain->setObjectName(QStringLiteral("lblPreview"));
    explain->setTextFormat(Qt::PlainText);
    explain->setWordWrap(true);
    grdPreview = new QTableWidget(0, 2, this);
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    grdPreview->setAccessibleName(GetLang(text::SetImportPreview));
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPreview->setTabKeyNavigation(false);
    grdPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    explain->setBuddy(grdPreview);
    cmdSwap = new QPushButton(GetLang(text::SetSwapColumns), this);
    cmdSwap->setObjectName(QStringLiteral("cmdSwap"));
    cmdSwap->setAutoDefault(false);
    lblSkipped = new QLabel(GetLang(text::SetSkippedRows), this);
    lblSkipped->setObjectName(QStringLiteral("lblSkipped"));
    lblSkipped->setTextFormat(Qt::PlainText);
    lstSkipped = new QListWidget(this);
    lstSkipped->setObjectName(QStringLiteral("lstSkipped"));
    lstSkipped->setAccessibleName(GetLang(text::SetSkippedRows));
    lstSkipped->setMaximumHeight(120);
    lblSkipped->setBuddy(lstSkipped);
    QString import = GetLang(text::SetImportList);
    import.remove(QChar(0x2026));
    cmdImport = new QPushButton(import.trimmed(), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    // Import is the default, so Enter takes the list. Swap and Cancel are not auto-default, so
    // focusing them does not take Enter away.
    cmdImport->setDefault(true);
    auto* cancel = new QPushButton(GetLang(text::PlayCancel), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSwap);
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(explain);
    all->addWidget(grdPreview, 1);
    all->addWidget(lblSkipped);
    all->addWidget(lstSkipped);
    all->addLayout(buttons);
    resize(560, 520);

    connect(cmdSwap, &QPushButton::clicked, this, &frmImportPreview::cmdSwap_Click);
    connect(cmdImport, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This must come after every widget exists, because showList fills the table, the skipped list
    // and the Import button's state.
    showList();
}

void frmImportPreview::cmdSwap_Click()
{
    // Flips which column is the word, then parses the same bytes again.
    m_swapped = !m_swapped;
    showList();
}

void frmImportPreview::showList()
{
    // Which rows are skipped depends on which column is the word: read again.
    m_list = sets::parseWordList(m_bytes, m_swapped, m_room);
    grdPreview->setHorizontalHeaderLabels({GetLang(text::SetWord), GetLang(text::SetTranslation)});
    // Only the first 12 rows are shown, but every row in m_list is imported.
    const int shown = int(std::min<qsizetype>(m_list.rows.size(), kShownRows));
    grdPreview->setRowCount(shown);
    QStringList lines;
    for (int r = 0; r < shown; ++r) {
        const sets::ListRow& row = m_list.rows.at(r);
        grdPreview->setItem(r, 0, new QTableWidgetItem(row.word));
        grdPreview->setItem(r, 1, new QTableWidgetItem(row.translation));
        lines << QString::number(row.line); // the file's own line numbers beside the rows
    }
    grdPreview->setVerticalHeaderLabels(lines);
    lstSkipped->clear();
    for (const sets::SkippedRow& s : m_list.skipped)
        lstSkipped->addItem(skippedRowText(s));
    lblSkipped->setVisible(!m_list.skipped.isEmpty());
    lstSkipped->setVisible(!m_list.skipped.isEmpty());
    // A list with no usable rows cannot be accepted.
    cmdImport->setEnabled(!m_list.rows.isEmpty());
}

} // namespace quendo

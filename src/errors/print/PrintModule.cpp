// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module's entry (Qt PrintSupport), loaded by the error window
// the first time it prints.

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

// Prints lines in a fixed-pitch font through Qt's print dialog (which also
// offers printing to a PDF file); false when cancelled or failed.
extern "C" Q_DECL_EXPORT bool quendo_print_lines(QWidget* parent, const QStringList& lines)
{
    QPrinter printer;
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    QPainter p;
    if (!p.begin(&printer))
        return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    p.setFont(font);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int step = p.fontMetrics().lineSpacing();
    int y = step;
    for (const QString& line : lines) {
        if (y > page.height() - step) {
            printer.newPage();
            y = step;
        }
        p.drawText(0, y, line);
        y += step;
    }
    return p.end();
}

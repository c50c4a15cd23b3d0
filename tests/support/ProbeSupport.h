// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the probes (the real program with a driver around Main()) share: the
// main window once shown, the pieces still to find, a click, a line to the test.

#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"

#include <QApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

namespace quendo::test {

inline frmQuendo* shownMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmQuendo*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// The pieces still to find, by motif.
inline QMap<QString, QList<PieceImage*>> openPieces(frmQuendo* w)
{
    QMap<QString, QList<PieceImage*>> byTag;
    for (PieceImage* p : w->findChildren<PieceImage*>(QRegularExpression(QStringLiteral("^imgPiece_"))))
        if (p->isVisible() && p->isEnabled() && p->Tag != QLatin1String("-1") && !p->Tag.isEmpty())
            byTag[p->Tag] << p;
    return byTag;
}

inline void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// One line on standard output, at once: the test reads it while the program runs.
inline void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace quendo::test

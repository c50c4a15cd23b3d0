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
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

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
    const Game& g = w->game();
    for (int i = 0; i < g.pieceCount() && i < kPieceImages; ++i) {
        PieceImage* p = w->pieceImage(i);
        if (p->isVisible() && p->isEnabled() && g.piece(i).face == Face::Down)
            byTag[QString::number(g.piece(i).motif)] << p;
    }
    return byTag;
}

inline void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// One line on standard output, at once: the test reads it while the program runs.
inline void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Two pieces of one motif, or two of different motifs (a miss); nulls when the board has none.
inline std::pair<PieceImage*, PieceImage*> matchingPair(const QMap<QString, QList<PieceImage*>>& open)
{
    for (const auto& pieces : open)
        if (pieces.size() >= 2)
            return {pieces[0], pieces[1]};
    return {nullptr, nullptr};
}

inline std::pair<PieceImage*, PieceImage*> missingPair(const QMap<QString, QList<PieceImage*>>& open)
{
    if (open.size() < 2)
        return {nullptr, nullptr};
    return {open.first().first(), open.last().first()};
}

// A probe's driver: what it does runs queued, so that a wait it starts (a
// try's display time, a modal window) does not hold the driver's timer.
class ProbeDriver : public QObject {
protected:
    void later(std::function<void()> f)
    {
        ++m_busy;
        QTimer::singleShot(0, this, [this, f = std::move(f)] {
            f();
            --m_busy;
        });
    }
    bool busy() const { return m_busy > 0; }
    // Both clicks of a try.
    void tryPieces(PieceImage* a, PieceImage* b)
    {
        later([a, b] {
            click(a);
            click(b);
        });
    }

private:
    int m_busy = 0;
};

} // namespace quendo::test

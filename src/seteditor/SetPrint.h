// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set on paper: its cards as a PDF, faces in pairs as a pair kind makes
// them, in a grid with cut lines, and after each page of faces, where asked,
// a page of backs laid out for printing on both sides.

#include "cardsets/SetFile.h"
#include "game/PairKind.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace quendo {

enum class Paper { A4, Letter };

struct PrintChoice {
    Paper paper = Paper::A4;
    double cardMm = 60; // 60 or 40
    bool backs = false;
    PairKind kind = PairKind::Pictures;
};

// Where the cards lie on a page, in millimetres.
struct PrintLayout {
    QSizeF page;
    QPointF origin; // the top left of the grid
    int columns = 0;
    int rows = 0;
    double card = 0;
    int perPage() const { return columns * rows; }
};
PrintLayout printLayout(Paper paper, double cardMm);

// One printed face: a card of the set and the side it shows.
struct PrintFace {
    int card = 0;
    Side side = Side::Picture;
};
// The faces of the cards that can play the kind, the two of each pair side by side.
QList<PrintFace> printFaces(const sets::CardSet& set, PairKind kind);

// Writes the PDF; the number of pages written, 0 when nothing could be.
int printSet(const sets::CardSet& set, const PrintChoice& choice, const QString& pdfFile);

} // namespace quendo

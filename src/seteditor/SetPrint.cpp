// SPDX-License-Identifier: GPL-3.0-or-later
#include "seteditor/SetPrint.h"

#include "cardsets/SetPlay.h"
#include "pictures/PhotoCardSet.h"
#include "pictures/WordCard.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quendo {

namespace {

constexpr int kDpi = 300;
constexpr double kMarginMm = 10;

// Converts millimetres to printer dots at 300 dots per inch (25.4 mm to the inch), so 60 mm
// becomes about 708.66 dots and 0.2 mm about 2.4 dots.
double px(double mm) { return mm / 25.4 * kDpi; }

} // namespace

// Fits as many whole square cards as the page holds inside a 10 mm margin on each side. On A4 with
// 60 mm cards, columns = int(190 / 60) = 3 and rows = int(277 / 60) = 4, so 12 cards fit. With 40
// mm cards the same sums give 4 by 6, so 24 cards fit.
PrintLayout printLayout(Paper paper, double cardMm)
{
    PrintLayout l;
    l.page = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    l.card = cardMm;
    l.columns = int((l.page.width() - 2 * kMarginMm) / cardMm);
    l.rows = int((l.page.height() - 2 * kMarginMm) / cardMm);
    // The grid in the middle of the page: equal margins for the cut.
    l.origin = QPointF((l.page.width() - l.columns * cardMm) / 2, (l.page.height() - l.rows * cardMm) / 2);
    return l;
}

QList<PrintFace> printFaces(const sets::CardSet& set, PairKind kind)
{
    QList<PrintFace> faces;
    const auto sides = pairSides(kind);
    // Faces go in card order, each card's two sides one after the other. They are filled row by
    // row, so the two faces of a pair sit in neighbouring cells, unless the pair wraps onto the
    // next row or the next page.
    for (const int card : sets::cardsPlaying(set, kind, true)) {
        faces.append({card, sides[0]});
        faces.append({card, sides[1]});
    }
    return faces;
}

int printSet(const sets::CardSet& set, const PrintChoice& choice, const QString& pdfFile)
{
    // Returns 0 without creating a writer when no card can play the kind. It also returns 0 when
    // the painter cannot start, or when it fails to finish.
    const QList<PrintFace> faces = printFaces(set, choice.kind);
    if (faces.isEmpty())
        return 0;
    const PrintLayout l = printLayout(choice.paper, choice.cardMm);
    QPdfWriter pdf(pdfFile);
    pdf.setResolution(kDpi);
    pdf.setPageSize(QPageSize(choice.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    // Zero margins make painter coordinates start at the paper's corner, so printLayout's
    // millimetre origin can be used directly after px.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setTitle(set.name);
    pdf.setCreator(QStringLiteral("Quendo"));
    QPainter p;
    if (!p.begin(&pdf))
        return 0;
    const int side = int(px(l.card));
    const QSize cardSize(side, side);
    const auto& [back, emptyPlace] = ourBackAndEmptyPlace(512);
    const CardLook look = cardLookFrom(QPixmap::fromImage(back));
    // Maps slot i of the current page to its cell, row by row. When mirrored, the column is
    // reversed: with 3 columns, slot 0 lands in column 2.
    auto cell = [&](int i, bool mirrored) {
        const int c = i % l.columns;
        const int r = i / l.columns;
        const int column = mirrored ? l.columns - 1 - c : c;
        return QRectF(px(l.origin.x() + column * l.card), px(l.origin.y() + r * l.card), side, side);
    };
    // Lines run across the whole sheet at every grid edge, from 0 to columns and from 0 to rows,
    // so each card is bounded on all four sides.
    auto cutLines = [&] {
        p.setPen(QPen(QColor(150, 150, 150), px(0.2), Qt::DashLine));
        for (int c = 0; c <= l.columns; ++c) {
            const double x = px(l.origin.x() + c * l.card);
            p.drawLine(QPointF(x, 0), QPointF(x, px(l.page.height())));
        }
        for (int r = 0; r <= l.rows; ++r) {
            const double y = px(l.origin.y() + r * l.card);
            p.drawLine(QPointF(0, y), QPointF(px(l.page.width()), y));
        }
    };
    int pages = 0;
    // Each step takes one page's worth of faces. The last page holds the remainder: 26 faces at 12
    // per page give pages of 12, 12 and 2.
    for (qsizetype first = 0; first < faces.size(); first += l.perPage()) {
        if (pages > 0)
            pdf.newPage();
        const qsizetype count = std::min<qsizetype>(l.perPage(), faces.size() - first);
        for (qsizetype i = 0; i < count; ++i) {
            const PrintFace& f = faces.at(first + i);
            const sets::Card& card = set.cards.at(f.card);
            const QRectF target = cell(int(i), false);
            switch (f.side) {
            case Side::Picture: {
                const QImage picture = sets::decodeCardPicture(card.picture, side);
                // A picture that does not decode prints the empty-place image, so its cell is
                // never left blank.
                p.drawImage(target, picture.isNull() ? emptyPlace : picture);
                break;
            }
            case Side::Word: p.drawPixmap(target.toRect(), drawWordCard(card.word, cardSize, 1, look)); break;
            case Side::Translation:
                p.drawPixmap(target.toRect(), drawWordCard(card.translation, cardSize, 1, look));
                break;
            case Side::Sound:
                // Paper cannot speak: the spoken word is written.
                p.drawPixmap(target.toRect(), card.word.isEmpty() ? drawSoundCard(cardSize, 1, look)
                                                                   : drawWordCard(card.word, cardSize, 1, look));
                break;
            }
        }
        cutLines();
        ++pages;
        if (choice.backs) {
            // Turned over the long edge, a back lies behind its face when its column is mirrored.
            pdf.newPage();
            for (qsizetype i = 0; i < count; ++i)
                p.drawImage(cell(int(i), true), back);
            cutLines();
            ++pages;
        }
    }
    return p.end() ? pages : 0;
}

} // namespace quendo

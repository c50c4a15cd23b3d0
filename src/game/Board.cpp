// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Board.h"

#include "errors/QuendoError.h"
#include "game/Numbers.h"
#include "game/RandomNumber.h"
#include "game/Themes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quendo {

std::optional<BoardArea> boardArea(int themeNo, int boardSize, int innerWidth, int innerHeight)
{
    const ThemeInfo* t = themeInfo(themeNo);
    if (!t)
        return std::nullopt;
    if (boardSize < 0 || boardSize >= kBoardSizes)
        throw QuendoError(ErrSubscript, QStringLiteral("BoardSize %1").arg(boardSize));
    // The board takes 81% of the inner width and all of its height; at 1024 x 768, W is 1024 *
    // 0.81 = 829.44, rounded to 829, and H is 768.
    const double W = roundHalfEven(innerWidth * 0.81);
    const double H = roundHalfEven(innerHeight);
    // The layout's area values are fractions of W and H, while its column and row counts are
    // indexed by board size, which is why an out-of-range size throws first.
    const BoardLayout& l = *t->layout;
    BoardArea a;
    a.cols = toInt16(static_cast<long long>(l.cols[static_cast<std::size_t>(boardSize)]));
    a.rows = toInt16(static_cast<long long>(l.rows[static_cast<std::size_t>(boardSize)]));
    a.left = roundToInt16(l.areaLeft * W);
    a.top = roundToInt16(l.areaTop * H);
    a.width = roundToInt16(l.areaWidth * W);
    a.height = roundToInt16(l.areaHeight * H);
    return a;
}

namespace {
std::int16_t straying(double area, int count, int piece)
{
    // The scatter is the cell's free space divided by 2.2, capped at half the piece: an 800-wide
    // area of 8 columns with 80-wide pieces gives (100 - 80) / 2.2 = 9.09, so 9; with 20-wide
    // pieces 36.4 exceeds 20 / 2, so 10.
    std::int16_t j = roundToInt16((area / count - piece) / 2.2);
    if (piece / 2.0 < j)
        j = roundToInt16(piece / 2.0);
    return j;
}
} // namespace

Scatter scatterRange(int themeNo, const BoardGeometry& b, int cols, int rows)
{
    const ThemeInfo* t = themeInfo(themeNo);
    // Themes that put pieces on empty places get no scatter, as do boards without columns or rows.
    if ((t && t->onEmptyPlaces) || cols <= 0 || rows <= 0)
        return {};
    return {straying(b.AreaWidth, cols, b.PieceWidth), straying(b.AreaHeight, rows, b.PieceHeight)};
}

QSize cellSize(const BoardGeometry& b, int cols, int rows)
{
    if (cols <= 0 || rows <= 0)
        return {};
    return {roundToInt16(static_cast<double>(b.AreaWidth) / cols), roundToInt16(static_cast<double>(b.AreaHeight) / rows)};
}

QSize cellSizeFor(QSize shownStrip)
{
    return QSize(static_cast<int>(roundHalfEven(shownStrip.width() / double(kStripColumns))),
                 static_cast<int>(roundHalfEven(shownStrip.height() / double(kStripRows))));
}

double cardFill(QSizeF card, QSizeF place)
{
    if (place.width() <= 0 || place.height() <= 0)
        return 0;
    // The card's larger ratio to its place is the share it fills on its binding side: a 60 x 80
    // card in a 100 x 100 place gives 0.8; an empty place gives 0.
    return std::max(card.width() / place.width(), card.height() / place.height());
}

namespace {

// The place of one piece, unrounded.
QSizeF placeSize(const BoardArea& a) { return {double(a.width) / a.cols, double(a.height) / a.rows}; }

// The theme's classic card at 1024 x 768, from its own built-in strip.
QSize classicReferenceCell(const ThemeInfo& t, int boardSize)
{
    // A theme without a strip of its own is measured with theme 1's card.
    const ThemeInfo& own = t.strip.isEmpty() ? *themeInfo(1) : t;
    const QSize strip = stripIsScaled(own.number, boardSize, kClassicScreenWidth)
        ? stripScaleTarget(own.number, kClassicScreenWidth)
        : own.strip;
    return cellSizeFor(strip);
}

} // namespace

QSize bigCardSize(int themeNo, int boardSize, QSize inner, QSize classicCell, double sourceAspect)
{
    const ThemeInfo* t = themeInfo(themeNo);
    // At or below the classic width the classic card is kept unchanged; the scaling applies only
    // to wider windows.
    if (!t || inner.width() <= kClassicScreenWidth)
        return classicCell;
    const auto reference = boardArea(themeNo, boardSize, kClassicScreenWidth, kClassicScreenHeight);
    const auto now = boardArea(themeNo, boardSize, inner.width(), inner.height());
    if (!reference || !now || now->width <= 0 || now->height <= 0)
        return classicCell;
    const QSize refCell = classicReferenceCell(*t, boardSize);
    // The card fills the same share of its place as it does at 1024 x 768, though never less than
    // kMinCardFill, and on straying themes never more than kMaxStrayingCardFill, leaving room for
    // the scatter.
    double fill = std::max(kMinCardFill, cardFill(refCell, placeSize(*reference)));
    if (!t->onEmptyPlaces)
        fill = std::min(fill, kMaxStrayingCardFill);
    const double aspect = sourceAspect > 0 ? sourceAspect : double(refCell.width()) / refCell.height();
    const QSizeF place = placeSize(*now);
    // The card's binding side takes `fill` of the place's.
    const double w = fill * std::min(place.width(), place.height() * aspect);
    return QSize(std::max(1, static_cast<int>(roundHalfEven(w))),
                 std::max(1, static_cast<int>(roundHalfEven(w / aspect))));
}

QSize cardFittingPlace(int themeNo, int boardSize, QSize inner, QSize card)
{
    const ThemeInfo* t = themeInfo(themeNo);
    const auto a = t ? boardArea(themeNo, boardSize, inner.width(), inner.height()) : std::nullopt;
    if (!a || a->cols <= 0 || a->rows <= 0 || card.width() < 1 || card.height() < 1)
        return card;
    // The whole place the deal gives a piece (cellSize rounds it).
    const QSize place(static_cast<int>(std::floor(double(a->width) / a->cols)),
                      static_cast<int>(std::floor(double(a->height) / a->rows)));
    // A card that already fits is returned untouched; a larger one is scaled keeping its
    // proportions, on straying themes to kMaxStrayingCardFill of the place.
    if (card.width() <= place.width() && card.height() <= place.height())
        return card;
    const double fill = t->onEmptyPlaces ? 1.0 : kMaxStrayingCardFill;
    // A 120 x 90 card in a 100 x 90 place on an empty-places theme gives k = min(0.833, 1), so the
    // card becomes 100 x 75.
    const double k = fill * std::min(double(place.width()) / card.width(), double(place.height()) / card.height());
    return QSize(std::max(1, static_cast<int>(std::floor(card.width() * k))),
                 std::max(1, static_cast<int>(std::floor(card.height() * k))));
}

QPoint placeOf(int i, const BoardGeometry& b, int cols, int cw, int ch, int dx, int dy)
{
    // Places run row by row: with 4 columns, piece 6 is column 2 of row 1.
    const int c = i % cols;
    const int r = i / cols;
    int left = b.AreaLeft + c * cw + (cw - b.PieceWidth) / 2 + dx;
    // A negative scatter in the first column or row would put the piece outside the area; its size
    // is then used as an inward offset instead.
    if (left < b.AreaLeft)
        left = b.AreaLeft + std::abs(dx);
    int top = b.AreaTop + r * ch + (ch - b.PieceHeight) / 2 + dy;
    if (top < b.AreaTop)
        top = b.AreaTop + std::abs(dy);
    return {toInt16(static_cast<long long>(left)), toInt16(static_cast<long long>(top))};
}

Deal dealBoard(int themeNo, const BoardGeometry& b, int cols, int rows, int groupSize, int motifs)
{
    Deal deal;
    if (cols <= 0 || rows <= 0 || groupSize <= 0)
        return deal;
    const int pieceCount = toInt16(static_cast<long long>(cols) * rows);
    // Places beyond a whole number of groups stay empty: 7 places in pairs deal 3 groups and 6
    // pieces.
    const int groupCount = pieceCount / groupSize;
    motifs = std::clamp(motifs, 1, kMotifCount);
    // Never a place without a motif: a set of fewer photos cannot fill this board.
    if (groupCount > motifs)
        throw QuendoError(ErrSubscript, QStringLiteral("%1 motifs").arg(groupCount));

    // The motif pool "1".."38" (or fewer); each chosen motif goes groupSize times into the deal list.
    QStringList pool;
    for (int n = 1; n <= motifs; ++n)
        pool << QString::number(n);
    QStringList dealList;
    QList<int> copies; // beside dealList: which piece of its motif an entry is
    for (int g = 0; g < groupCount; ++g) {
        // Each group draws a 1-based position in the pool and that motif is removed, so no motif
        // appears in two groups; pickPos keeps the last position drawn.
        deal.pickPos = RandomNumber(1, toInt16(static_cast<long long>(pool.size())));
        const QString motif = pool.at(deal.pickPos - 1);
        for (int k = 0; k < groupSize; ++k) {
            dealList << motif;
            copies << k;
        }
        pool.removeAt(deal.pickPos - 1);
    }

    const QSize cell = cellSize(b, cols, rows);
    const int cw = cell.width();
    const int ch = cell.height();
    const Scatter j = scatterRange(themeNo, b, cols, rows);
    const int places = groupCount * groupSize;
    deal.pieces.reserve(static_cast<std::size_t>(places));
    for (int i = 0; i < places; ++i) {
        // Each piece gets its own offset within the theme's scatter range, passed on with it so
        // that its place can be redrawn.
        const int dx = RandomNumber(static_cast<std::int16_t>(-j.jx), j.jx);
        const int dy = RandomNumber(static_cast<std::int16_t>(-j.jy), j.jy);
        const QPoint pos = placeOf(i, b, cols, cw, ch, dx, dy);
        // A random entry is taken from the deal list and removed, together with its copy index in
        // the parallel list, so the two lists stay aligned and each entry is dealt exactly once.
        const int k = RandomNumber(1, toInt16(static_cast<long long>(dealList.size())));
        deal.pieces.push_back({pos, dealList.at(k - 1), dx, dy, copies.at(k - 1)});
        dealList.removeAt(k - 1);
        copies.removeAt(k - 1);
    }
    return deal;
}

int boardSizesOffered(int themeNo, int maxBoardSize, int motifs)
{
    if (maxBoardSize <= 0)
        return 0;
    // Size 0 is always offered. A larger size counts when half its places fit within the motifs,
    // and the highest such size sets the result, even when a smaller size fails.
    int offered = 1;
    for (int s = 1; s < std::min(maxBoardSize, kBoardSizes); ++s)
        if (boardCols(themeNo, s) * boardRows(themeNo, s) / 2 <= motifs)
            offered = s + 1;
    return offered;
}

QString counterText(long value)
{
    // A non-negative value gets a leading blank in place of the minus sign, so 5 gives " 5" and -5
    // gives "-5", both two characters.
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString scoreText(long tries, long seconds)
{
    // Two five-digit fields with leading zeros: 12 tries in 345 seconds give "0001200345".
    return QStringLiteral("%1%2").arg(tries, 5, 10, QLatin1Char('0')).arg(seconds, 5, 10, QLatin1Char('0'));
}

Outcome findWinner(const std::array<long, kMaxPlayers>& counts, int numPlayers)
{
    Outcome o;
    // Only counts above 0 can make a winner. The first player with the highest count wins, and a
    // later equal count sets tie: counts 3, 5, 5 give winner 1 with a tie.
    long highest = 0;
    const int n = std::min(numPlayers, kMaxPlayers);
    for (int i = 0; i < n; ++i)
        if (counts[static_cast<std::size_t>(i)] > highest) {
            highest = counts[static_cast<std::size_t>(i)];
            o.winner = i;
        }
    for (int i = 0; i < n; ++i)
        if (i != o.winner && counts[static_cast<std::size_t>(i)] == highest)
            o.tie = true;
    return o;
}

} // namespace quendo

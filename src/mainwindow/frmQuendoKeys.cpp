// SPDX-License-Identifier: GPL-3.0-or-later
// The main window from the keyboard and for screen readers: the keyboard's
// piece on the board and its frame, the commands' shortcuts, and the names,
// descriptions and announcements of the board and the side panel.

#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/Themes.h"
#include "game/Turns.h"
#include "language/Lang.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/BoardMoves.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "info/Flags.h"
#include "pictures/PictureButton.h"

#include <QAccessible>
#include <QLabel>
#include <QShortcut>

namespace quendo {

namespace {

// Texts of the nine buttons: caption (also the tool tip) and what the button does.
constexpr std::array<int, 9> ButtonTexts = {110, 111, 112, 117, 123, 119, 114, 118, 120};
constexpr int ButtonDescriptions = 410; // 410..418

} // namespace

const std::array<frmQuendo::CommandKey, 8>& frmQuendo::commandKeys()
{
    static const std::array<CommandKey, 8> keys = {
        CommandKey{0, QKeySequence(Qt::CTRL | Qt::Key_N)}, CommandKey{1, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        CommandKey{2, QKeySequence(Qt::CTRL | Qt::Key_T)}, CommandKey{3, QKeySequence(Qt::CTRL | Qt::Key_O)},
        CommandKey{4, QKeySequence(Qt::Key_M)},            CommandKey{5, QKeySequence(Qt::Key_S)},
        CommandKey{6, QKeySequence(Qt::CTRL | Qt::Key_H)}, CommandKey{8, QKeySequence(Qt::Key_F1)},
    };
    return keys;
}

QKeySequence frmQuendo::shortcutOf(int button)
{
    for (const CommandKey& k : commandKeys())
        if (k.button == button)
            return k.keys;
    return {};
}

void frmQuendo::createKeys()
{
    installBoardAccessibility();
    for (const CommandKey& k : commandKeys()) {
        auto* s = new QShortcut(k.keys, this);
        s->setObjectName(QStringLiteral("shortcut_%1").arg(k.button));
        const int button = k.button;
        connect(s, &QShortcut::activated, this, [this, button] { vbeButton_Click(button); });
    }
    connect(surface, &BoardSurface::moveKey, this, &frmQuendo::boardMove);
    connect(surface, &BoardSurface::turnKey, this, &frmQuendo::boardTurn);
    connect(surface, &BoardSurface::escapeKey, this, [this] { vbeButton_Click(1); });
    connect(surface, &BoardSurface::pressedByMouse, this, [this] { showKeyFrame(false); });
    connect(surface, &BoardSurface::focusChanged, this, [this](bool in, bool byKey) {
        if (in && byKey)
            m_keyFrameShown = true;
        showKeyFrame(m_keyFrameShown);
    });
    // The board comes first: a game can begin with the arrow keys.
    setTabOrder(surface, vbeButton[0]);
    surface->setFocus();
}

void frmQuendo::connectPiece(PieceImage* p)
{
    connect(p, &PieceImage::clicked, this, &frmQuendo::imgPiece_Click);
    connect(p, &PieceImage::pressedByMouse, this, [this](int index) {
        // The mouse takes the board's focus without the frame; the keys go on from here.
        m_keyPiece = index;
        showKeyFrame(false);
        surface->setFocus(Qt::MouseFocusReason);
    });
}

std::vector<BoardSpot> frmQuendo::boardSpots() const
{
    std::vector<BoardSpot> spots;
    for (int i = 0; i < board.PieceCount && i < kPieceImages; ++i) {
        const PieceImage* p = imgPiece[static_cast<std::size_t>(i)];
        spots.push_back({QRectF(p->geometry()).center(), !p->isHidden() && takesClicksAgain(p->Tag)});
    }
    return spots;
}

BoardGrid frmQuendo::boardGrid() const
{
    const ProgramState& s = program();
    BoardGrid g;
    g.origin = QPointF(board.AreaLeft, board.AreaTop);
    if (s.BoardCols > 0 && s.BoardRows > 0)
        g.cell = QSizeF(roundHalfEven(double(board.AreaWidth) / s.BoardCols),
                        roundHalfEven(double(board.AreaHeight) / s.BoardRows));
    return g;
}

void frmQuendo::boardMove(int move)
{
    const std::vector<BoardSpot> spots = boardSpots();
    // The first key shows where the keyboard is; the next ones move.
    const int next = m_keyFrameShown ? pieceAfterMove(spots, boardGrid(), m_keyPiece, BoardMove(move))
                                     : nearestOpenPiece(spots, m_keyPiece);
    m_keyFrameShown = true;
    setKeyPiece(next);
}

void frmQuendo::boardTurn()
{
    if (!m_keyFrameShown) {
        boardMove(int(BoardMove::First));
        return;
    }
    if (m_keyPiece >= 0 && m_keyPiece < board.PieceCount)
        imgPiece[static_cast<std::size_t>(m_keyPiece)]->press();
}

void frmQuendo::keepKeyPieceOpen()
{
    const int next = nearestOpenPiece(boardSpots(), m_keyPiece);
    if (next != m_keyPiece)
        setKeyPiece(next);
}

void frmQuendo::setKeyPiece(int index)
{
    if (index >= 0)
        m_keyPiece = index;
    showKeyFrame(m_keyFrameShown);
    PieceImage* p = surface->keyPiece();
    if (p && surface->hasFocus()) {
        QAccessibleEvent e(p, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

void frmQuendo::showKeyFrame(bool on)
{
    m_keyFrameShown = on;
    const bool valid = m_keyPiece >= 0 && m_keyPiece < board.PieceCount;
    for (int i = 0; i < kPieceImages; ++i)
        if (PieceImage* p = imgPiece[static_cast<std::size_t>(i)])
            p->setKeyFrame(on && valid && i == m_keyPiece && surface->hasFocus());
    surface->setKeyPiece(valid ? imgPiece[static_cast<std::size_t>(m_keyPiece)] : nullptr);
}

int frmQuendo::keyPiece() const { return m_keyPiece; }
bool frmQuendo::keyFrameShown() const { return m_keyFrameShown && surface->hasFocus(); }

void frmQuendo::readPieceWords()
{
    // Read once per deal and language: the lookup reads the file every time.
    m_pieceWords = {GetLang(400), GetLang(401), GetLang(402), GetLang(403), GetLang(404)};
}

void frmQuendo::describePiece(int index)
{
    if (index < 0 || index >= kPieceImages)
        return;
    PieceImage* p = imgPiece[static_cast<std::size_t>(index)];
    const int cols = program().BoardCols > 0 ? program().BoardCols : 1;
    std::size_t state = 2; // face down
    if (p->isHidden() || p->Tag == FoundTag)
        state = 4; // found
    else if (!PicClip1.isNull() && p->picture().cacheKey() != PicClip1.cell(kBackCell).cacheKey())
        state = 3; // face up
    const QString place = m_pieceWords[0] + QLatin1Char(' ') + QString::number(index / cols + 1)
                          + QStringLiteral(", ") + m_pieceWords[1] + QLatin1Char(' ')
                          + QString::number(index % cols + 1);
    announceName(p, place + QStringLiteral(", ") + m_pieceWords[state]);
    announceDescription(p, m_pieceWords[state]);
}

void frmQuendo::describeControls()
{
    surface->setAccessibleName(GetLang(405));
    surface->setAccessibleDescription(GetLang(406));
    for (std::size_t i = 0; i < vbeButton.size(); ++i) {
        const QString caption = GetLang(ButtonTexts[i]);
        const QKeySequence keys = shortcutOf(int(i));
        // A missing text leaves no tool tip rather than a bare shortcut.
        QString tip = caption;
        if (!caption.isEmpty() && !keys.isEmpty())
            tip += QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
        vbeButton[i]->setToolTip(tip);
        vbeButton[i]->setAccessibleName(caption);
        vbeButton[i]->setAccessibleDescription(GetLang(ButtonDescriptions + int(i)));
    }
    for (PictureButton* f : imgLang)
        f->setAccessibleDescription(GetLang(419));
    describePieces();
    describeScores();
}

void frmQuendo::describePieces()
{
    readPieceWords();
    for (int i = 0; i < board.PieceCount && i < kPieceImages; ++i)
        describePiece(i);
}

void frmQuendo::pairLeftPlay()
{
    describePiece(board.FirstIndex);
    describePiece(board.SecondIndex);
    keepKeyPieceOpen();
}

QString frmQuendo::triesName() const { return lblTries->text() + lblNumTries->text(); }
QString frmQuendo::timeName() const { return lblTime->text() + lblNumTime->text(); }

QString frmQuendo::foundName(std::size_t player, const QString& pairsWord) const
{
    return program().PlayerNames[player] + QStringLiteral(": ") + lblFound[player]->text() + QLatin1Char(' ')
           + pairsWord;
}

void frmQuendo::describeScores()
{
    // The counters are read with their captions ("Tries: 7").
    lblNumTries->setAccessibleName(triesName());
    lblNumTime->setAccessibleName(timeName());
    const QString pairsWord = GetLang(408);
    for (std::size_t k = 0; k < kMaxPlayers; ++k)
        lblFound[k]->setAccessibleName(foundName(k, pairsWord));
}

void frmQuendo::announceTries() { announceName(lblNumTries, triesName()); }

void frmQuendo::announceFound(int player)
{
    if (player < 0 || player >= kMaxPlayers)
        return;
    const auto k = static_cast<std::size_t>(player);
    announceName(lblFound[k], foundName(k, GetLang(408)));
}

void frmQuendo::announceTurn()
{
    const ProgramState& s = program();
    const QString onTurn = GetLang(407);
    for (int i = 0; i < kMaxPlayers; ++i)
        lblName[static_cast<std::size_t>(i)]->setAccessibleDescription(i == board.CurrentPlayer ? onTurn : QString());
    if (board.CurrentPlayer >= 0 && board.CurrentPlayer < kMaxPlayers)
        announce(onTurn + QLatin1Char(' ') + s.PlayerNames[static_cast<std::size_t>(board.CurrentPlayer)]);
}

void frmQuendo::announce(const QString& text)
{
    // The window's description: what a screen reader reads out when it changes.
    announceDescription(this, text);
}

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window from the keyboard and for screen readers: the keyboard's
// piece on the board and its frame, the commands' shortcuts, and the names,
// descriptions and announcements of the board and the side panel.

#include "app/Settings.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/Themes.h"
#include "game/Turns.h"
#include "info/Flags.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/BoardMoves.h"
#include "mainwindow/GoOnCatcher.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/SidePanel.h"
#include "cardsets/SetPlay.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/MotifNames.h"
#include "pictures/PictureButton.h"

#include <QAccessible>
#include <QLabel>
#include <QShortcut>

namespace quendo {

const std::array<frmQuendo::CommandKey, 8>& frmQuendo::commandKeys()
{
    static const std::array<CommandKey, 8> keys = {
        CommandKey{int(Command::NewGame), QKeySequence(Qt::CTRL | Qt::Key_N)},
        CommandKey{int(Command::Quit), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        CommandKey{int(Command::Themes), QKeySequence(Qt::CTRL | Qt::Key_T)},
        CommandKey{int(Command::Options), QKeySequence(Qt::CTRL | Qt::Key_O)},
        CommandKey{int(Command::Music), QKeySequence(Qt::Key_M)},
        CommandKey{int(Command::Sound), QKeySequence(Qt::Key_S)},
        CommandKey{int(Command::Highscores), QKeySequence(Qt::CTRL | Qt::Key_H)},
        CommandKey{int(Command::Help), QKeySequence(Qt::Key_F1)},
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
        connect(s, &QShortcut::activated, this, [this, button] { command(Command(button)); });
    }
    // The press or key that ends a wait for the person turns nothing.
    m_goOnCatcher = new GoOnCatcher(this, surface, [this] {
        m_table.goOn();
        flushSpeech();
    });
    connect(surface, &BoardSurface::moveKey, this, &frmQuendo::boardMove);
    connect(surface, &BoardSurface::turnKey, this, &frmQuendo::boardTurn);
    connect(surface, &BoardSurface::escapeKey, this, [this] { command(Command::Quit); });
    connect(surface, &BoardSurface::pressedByMouse, this, [this] { showKeyFrame(false); });
    connect(surface, &BoardSurface::focusChanged, this, [this](bool in, bool byKey) {
        if (in && byKey)
            m_keyFrameShown = true;
        showKeyFrame(m_keyFrameShown);
    });
    // The board comes first: a game can begin with the arrow keys.
    setTabOrder(surface, picPanel->button(Command::NewGame));
    surface->setFocus();
    createSwitches();
}

void frmQuendo::connectPiece(PieceImage* p)
{
    // The table refuses the move on another seat's turn.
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
    for (int i = 0; i < m_game.pieceCount() && i < kPieceImages; ++i) {
        const PieceImage* p = imgPiece[static_cast<std::size_t>(i)];
        spots.push_back({QRectF(p->geometry()).center(), m_game.inPlay(i)});
    }
    return spots;
}

BoardGrid frmQuendo::boardGrid() const
{
    const ProgramState& s = program();
    BoardGrid g;
    g.origin = QPointF(boardGeometry.AreaLeft, boardGeometry.AreaTop);
    g.cell = QSizeF(cellSize(boardGeometry, s.BoardCols, s.BoardRows));
    return g;
}

void frmQuendo::boardMove(int move)
{
    // On a turn played elsewhere (the computer's) the board is not the person's.
    if (m_table.onTurnElsewhere())
        return;
    const std::vector<BoardSpot> spots = boardSpots();
    // The first key shows where the keyboard is; the next ones move.
    const int next = m_keyFrameShown ? pieceAfterMove(spots, boardGrid(), m_keyPiece, BoardMove(move))
                                     : nearestOpenPiece(spots, m_keyPiece);
    m_keyFrameShown = true;
    setKeyPiece(next);
}

void frmQuendo::boardTurn()
{
    // On a turn played elsewhere (the computer's) the board is not the person's.
    if (m_table.onTurnElsewhere())
        return;
    if (!m_keyFrameShown) {
        boardMove(int(BoardMove::First));
        return;
    }
    if (m_keyPiece >= 0 && m_keyPiece < m_game.pieceCount())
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
    const bool valid = m_keyPiece >= 0 && m_keyPiece < m_game.pieceCount();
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
    const ProgramState& s = program();
    m_pieceWords = {GetLang(text::Row), GetLang(text::Column), GetLang(text::FaceDown), GetLang(text::FaceUp),
                    GetLang(text::Found)};
    if (playsOwnSet()) {
        // A set brings its own words and translations, whatever the game's languages.
        const sets::PlayingSet& set = sets::playingSet();
        m_motifWords = motifNames(s.ThemeNo, s.LangIndex, set.words(), GetLang(text::Picture));
        m_translationWords = motifNames(s.ThemeNo, s.LangIndex, set.translations(), GetLang(text::Picture));
    } else {
        const QStringList userNames = s.ThemeNo == kUserTheme ? cardSetNames(s.CsFile) : QStringList{};
        m_motifWords = motifNames(s.ThemeNo, s.LangIndex, userNames, GetLang(text::Picture));
        m_translationWords = motifNames(s.ThemeNo, secondLanguageFor(QString::number(s.SecondLanguage), s.LangIndex),
                                        userNames, GetLang(text::Picture));
    }
    m_sideWords = {GetLang(text::WordCard), GetLang(text::SpokenWordCard)};
}

QString frmQuendo::pieceName(int index) const
{
    if (index < 0 || index >= m_game.pieceCount())
        return {};
    const int cols = program().BoardCols > 0 ? program().BoardCols : 1;
    const Piece& pc = m_game.piece(index);
    std::size_t state = 2; // face down
    switch (pc.face) {
    case Face::Found:
    case Face::Removed: state = 4; break;
    case Face::Up: state = 3; break;
    case Face::Down: break;
    }
    QString name = m_pieceWords[0] + QLatin1Char(' ') + QString::number(index / cols + 1) + QStringLiteral(", ")
        + m_pieceWords[1] + QLatin1Char(' ') + QString::number(index % cols + 1) + QStringLiteral(", ")
        + m_pieceWords[state];
    // A card face down never gives its motif away. A word card says that it
    // is one and its word; a sound card that it is a spoken word and the word.
    if (pc.face != Face::Down && pc.motif >= 1 && pc.motif <= kMotifCount) {
        const auto m = std::size_t(pc.motif - 1);
        switch (pc.side) {
        case Side::Picture: name += QStringLiteral(", ") + m_motifWords[m]; break;
        case Side::Word: name += QStringLiteral(", ") + m_sideWords[0] + QStringLiteral(", ") + m_motifWords[m]; break;
        case Side::Translation:
            name += QStringLiteral(", ") + m_sideWords[0] + QStringLiteral(", ") + m_translationWords[m];
            break;
        case Side::Sound: name += QStringLiteral(", ") + m_sideWords[1] + QStringLiteral(", ") + m_motifWords[m]; break;
        }
    }
    return name;
}

void frmQuendo::describePiece(int index)
{
    if (index < 0 || index >= kPieceImages || index >= m_game.pieceCount())
        return;
    PieceImage* p = imgPiece[static_cast<std::size_t>(index)];
    std::size_t state = 2;
    if (m_game.piece(index).face == Face::Up)
        state = 3;
    else if (m_game.piece(index).face != Face::Down)
        state = 4;
    // Only what changed: every event costs a screen reader time.
    if (const QString name = pieceName(index); name != p->accessibleName())
        announceName(p, name);
    if (p->accessibleDescription() != m_pieceWords[state])
        announceDescription(p, m_pieceWords[state]);
}

void frmQuendo::describeControls()
{
    surface->setAccessibleName(GetLang(text::Board));
    surface->setAccessibleDescription(GetLang(text::BoardHelp));
    picPanel->describeControls([](Command c) { return shortcutOf(int(c)); });
    describePieces();
    picPanel->describeScores(program().PlayerNames);
    // The state in the new language at once, without saying it again.
    announceDescription(this, statusText());
    if (m_game.currentPlayer() >= 0 && m_game.currentPlayer() < kMaxPlayers && program().NumPlayers > 1)
        picPanel->describeTurn(m_game.currentPlayer(), GetLang(text::OnTurn));
}

void frmQuendo::describePieces()
{
    readPieceWords();
    for (int i = 0; i < m_game.pieceCount() && i < kPieceImages; ++i)
        describePiece(i);
}

QString frmQuendo::statusText() const
{
    const ProgramState& s = program();
    if (m_game.pieceCount() > 0 && m_game.phase() == Phase::Over) {
        const GameResult r = m_game.result(rules());
        const QString over = GetLang(text::GameOver) + QStringLiteral(". ");
        if (s.NumPlayers == 1)
            return over + picPanel->resultName();
        if (r.outcome.tie)
            return over + GetLang(text::Tie);
        return over + s.PlayerNames[static_cast<std::size_t>(r.outcome.winner)] + QLatin1Char(' ')
            + GetLang(text::HasWon);
    }
    const int now = m_game.currentPlayer();
    if (s.NumPlayers <= 1 || now < 0 || now >= kMaxPlayers)
        return {};
    const QString name = s.PlayerNames[static_cast<std::size_t>(now)];
    const Seat* seat = m_table.seat(now);
    if (dynamic_cast<const ElsewhereSeat*>(seat))
        return GetLang(text::ElsewhereOnTurn).arg(name);
    const Strength computer = seat ? seat->strength() : Strength::Person;
    if (computer == Strength::Person)
        return GetLang(text::OnTurn) + QLatin1Char(' ') + name;
    return name + QStringLiteral(", ")
        + GetLang(text::ComputerEasyOnTurn + static_cast<int>(computer) - static_cast<int>(Strength::Easy));
}

void frmQuendo::announceTurn()
{
    picPanel->describeTurn(m_game.currentPlayer(), GetLang(text::OnTurn));
    announce(statusText());
}

void frmQuendo::announce(const QString& text)
{
    // The window's description keeps the state for a reader that asks again.
    announceDescription(this, text);
    say(text);
}

void frmQuendo::say(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!m_speech.isEmpty() && !m_speech.endsWith(QLatin1Char('.')) && !m_speech.endsWith(QLatin1Char('!')))
        m_speech += QLatin1Char('.');
    m_speech += (m_speech.isEmpty() ? QString() : QStringLiteral(" ")) + text;
}

void frmQuendo::flushSpeech()
{
    if (m_speech.isEmpty())
        return;
    // One notification per move: a reader asks for the text only after the
    // event, so two in a row would both be read as the second.
    announcer->say(m_speech);
    m_speech.clear();
}

QString frmQuendo::pairCountedText() const
{
    const ProgramState& s = program();
    const int now = m_game.currentPlayer();
    QString text = GetLang(text::PairFound);
    if (s.NumPlayers > 1 && now >= 0 && now < kMaxPlayers)
        text += QLatin1Char(' ') + picPanel->foundName(now, s.PlayerNames[static_cast<std::size_t>(now)]);
    else
        text += QLatin1Char(' ') + pairsText(m_game.groupsFound());
    return text;
}

} // namespace quendo

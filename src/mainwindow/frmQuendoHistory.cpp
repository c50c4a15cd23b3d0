// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in the players' histories: each person's game at
// this screen kept at its end (or as left), and the other board size offered
// after a run of like games.

#include "app/Settings.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/Board.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/frmQuendo.h"
#include "players/History.h"

#include <QFile>
#include <QFileInfo>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmQuendo");

QString seatName(const Table& t, int seat)
{
    const QString name = program().PlayerNames[static_cast<std::size_t>(seat)];
    const Seat* s = t.seat(seat);
    if (s && s->picksItself())
        return name + QStringLiteral(" (computer)");
    return name;
}

} // namespace

void frmQuendo::keepHistory(bool left, bool reportFailures)
{
    // A game no piece was turned in, or one kept already, is nothing to keep;
    // a guest's game is the host's to keep.
    if (m_historyKept || m_game.pieceCount() == 0 || (left && m_game.idle()) || guestHere())
        return;
    m_historyKept = true;
    const ProgramState& s = program();
    const bool over = m_game.phase() == Phase::Over;
    const Rules r = rules();
    const GameResult result = m_game.result(r);
    players::GameRecord g;
    g.ended = QDateTime::currentDateTimeUtc();
    g.lengthSeconds = m_dealtAt.isValid() ? std::max<qint64>(0, m_dealtAt.secsTo(g.ended)) : 0;
    g.boardSize = s.BoardSize;
    g.pieces = m_game.pieceCount();
    g.theme = s.ThemeNo == kUserTheme ? QFileInfo(s.CsFile).completeBaseName() : QString::number(s.ThemeNo);
    g.pairKind = s.PairKindDealt;
    g.removeFound = s.RemoveFound;
    g.swapWrong = s.SwapWrong;
    g.displayTime = s.DisplayTime;
    g.untilClick = s.WaitForClick;
    g.clockShown = s.ClockShown;
    g.tries = m_game.tries();
    g.seconds = s.NumPlayers == 1 ? m_game.elapsedSeconds() : g.lengthSeconds;
    Procedure p{Form, QStringLiteral("keepHistory")};
    for (int seat = 0; seat < s.NumPlayers && seat < kMaxPlayers; ++seat) {
        const Seat* here = m_table.seat(seat);
        if (here && !here->playedHere())
            continue;
        players::GameRecord mine = g;
        mine.pairs = s.NumPlayers == 1 ? m_game.groupsFound() : m_game.score(seat);
        if (!over)
            mine.end = players::GameEnd::Left;
        else if (s.NumPlayers == 1)
            mine.end = players::GameEnd::Alone;
        else if (result.outcome.tie)
            mine.end = players::GameEnd::Tie;
        else
            mine.end = result.outcome.winner == seat ? players::GameEnd::Won : players::GameEnd::Lost;
        for (int other = 0; other < s.NumPlayers && other < kMaxPlayers; ++other)
            if (other != seat)
                mine.others << seatName(m_table, other).replace(QLatin1Char(';'), QLatin1Char(','));
        // A history that cannot be written is reported; the game goes on.
        const QString file = players::historyFile(players::playerKey(s.PlayerNames[std::size_t(seat)]));
        if (!reportFailures) {
            try {
                players::keepGame(file, mine);
            } catch (const QuendoError&) {
            }
            continue;
        }
        p.run([&] { players::keepGame(file, mine); });
    }
}

bool frmQuendo::offerGentleStart()
{
    ProgramState& s = program();
    // Without a list of players (the classic game) no one is new, and nothing is read.
    const players::Player* who = players::playerNamed(m_playerList, s.PlayerNames[0]);
    if (!who || s.NumPlayers != 1 || s.Computer[0] != 0 || m_remoteGame || guestHere()
        || m_gentleAsked.contains(who->key) || (s.BoardSize == 0 && s.WaitForClick))
        return false;
    const QString key = who->key;
    const QString name = who->name;
    m_gentleAsked << key;
    // The games are kept by the name's key; a renamed player's list key may differ.
    if (QFile::exists(players::historyFile(players::playerKey(name))) || QFile::exists(players::historyFile(key)))
        return false;
    if (dialogs().message(this, GetLang(text::GentleStartTitle),
                          GetLang(text::GentleStartOffer)
                              .arg(name, QString::number(boardCols(s.ThemeNo, 0) * boardRows(s.ThemeNo, 0))),
                          MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return false;
    Procedure p{Form, QStringLiteral("offerGentleStart")};
    // Taken as the options would take it: stored, and the player keeps the wait as theirs.
    p.steps({
        [&] { s.BoardSize = 0; },
        [&] { writeSetting(keys::numSize, integerText(s.BoardSize)); },
        [&] { s.WaitForClick = true; },
        [&] { writeSetting(keys::WaitForClick, booleanText(true)); },
        [&] {
            players::PlayersRead list = players::loadPlayers();
            for (players::Player& q : list.players)
                if (q.key == key)
                    q.untilClick = true;
            players::savePlayers(list.players, players::playersFile(), list.unread);
            m_playerList = list.players;
        },
    });
    m_endingGame = false;
    SetGame();
    return true;
}

void frmQuendo::mnuProgress_Click()
{
    Procedure p{Form, QStringLiteral("mnuProgress_Click")};
    p.run([&] {
        if (m_callOuts.progressWindow)
            m_callOuts.progressWindow(this, program().PlayerNames[0]);
    });
}

bool frmQuendo::offerOtherSize()
{
    ProgramState& s = program();
    if (!s.Suggestions || s.NumPlayers != 1 || m_table.anyPlayedElsewhere() || guestHere())
        return false;
    // The latest games are enough, and quick to read however long the history is.
    const players::HistoryRead h =
        players::loadRecentHistory(players::historyFile(players::playerKey(s.PlayerNames[0])), 64 * 1024);
    const int largest = boardSizesOffered(s.ThemeNo, s.MaxBoardSize, s.MotifCount) - 1;
    const players::Suggestion offer = players::suggestionAfter(h.games, s.BoardSize, largest);
    if (offer == players::Suggestion::None)
        return false;
    const int size = s.BoardSize + (offer == players::Suggestion::Larger ? 1 : -1);
    const QString question =
        GetLang(offer == players::Suggestion::Larger ? text::SuggestLarger : text::SuggestSmaller).arg(size + 1);
    if (dialogs().message(this, GetLang(text::SuggestTitle), question, MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return false;
    Procedure p{Form, QStringLiteral("offerOtherSize")};
    // Taken as the options take it: stored, and the board prepared anew for it.
    p.steps({
        [&] { s.BoardSize = static_cast<std::int16_t>(size); },
        [&] { writeSetting(keys::numSize, integerText(s.BoardSize)); },
    });
    m_endingGame = false;
    SetGame();
    return true;
}

} // namespace quendo

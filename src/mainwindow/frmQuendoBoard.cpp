// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board: the card set and geometry (SetGame), the deal
// (Init), the pieces drawn as the game has them, a try (imgPiece_Click) and
// its waits, the clock, the players and the end of a game.

#include "app/Settings.h"
#include "cardsets/SetPlay.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/PairKind.h"
#include "game/RandomNumber.h"
#include "game/Sound.h"
#include "game/SoundIds.h"
#include "game/Themes.h"
#include "game/Turns.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/GoOnCatcher.h"
#include "mainwindow/HighContrastLook.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/PieceMotion.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/Background.h"
#include "pictures/MotifNames.h"
#include "pictures/PhotoCardSet.h"
#include "pictures/PictureFile.h"
#include "pictures/PlayerPicture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmQuendo");
// The colour of the player on turn, the finder of a pair.
const QColor FinderColour(255, 128, 0);

PieceImage* piece(const std::array<PieceImage*, kPieceImages>& pieces, int i)
{
    if (i < 0 || i >= kPieceImages || !pieces[static_cast<std::size_t>(i)])
        throw QuendoError(ErrSubscript, QStringLiteral("imgPiece(%1)").arg(i));
    return pieces[static_cast<std::size_t>(i)];
}

// What the tiles of a tiled background cover: the board beside a full
// screen's panel, for a window of any size (its width such that a fifth of it
// is the panel, as on a screen of its size).
QSize tiledFor(QSize inner, int panelWidth)
{
    return {static_cast<int>(std::lround((inner.width() - panelWidth) / 0.8)), inner.height()};
}

} // namespace

void frmQuendo::createPieces()
{
    for (int i = 1; i < kPieceImages; ++i) {
        if (imgPiece[static_cast<std::size_t>(i)])
            continue;
        auto* p = new PieceImage(i, surface);
        connectPiece(p);
        imgPiece[static_cast<std::size_t>(i)] = p;
    }
}

int frmQuendo::pictureScale() const
{
    // The denser pictures come with cards that fit the screen; without them
    // everything is drawn from the plain ones, as it always was.
    return program().BigCards ? pictureScaleFor(devicePixelRatioF()) : 1;
}

Rules frmQuendo::rules()
{
    const ProgramState& s = program();
    return Rules{s.NumPlayers, s.RemoveFound, s.SwapWrong, pairKindFrom(s.PairKindDealt)};
}

Pace frmQuendo::pace() const
{
    const ProgramState& s = program();
    Pace p;
    p.displayTime = s.DisplayTime;
    p.pickSeconds = ComputerPickSeconds;
    p.untilClick = s.WaitForClick;
    for (int i = 0; i < s.NumPlayers && i < kMaxPlayers; ++i)
        if (const players::Player* who = players::playerNamed(m_playerList, s.PlayerNames[std::size_t(i)]);
            who && (who->displayTime || who->untilClick))
            p.own[std::size_t(i)] =
                Pace::Own{who->displayTime.value_or(s.DisplayTime), who->untilClick.value_or(s.WaitForClick)};
    return p;
}

std::vector<std::unique_ptr<Seat>> frmQuendo::seatsOfOptions()
{
    const ProgramState& s = program();
    std::vector<std::unique_ptr<Seat>> seats;
    for (int i = 0; i < s.NumPlayers && i < kMaxPlayers; ++i) {
        const Strength st = strengthFrom(s.Computer[static_cast<std::size_t>(i)]);
        if (st == Strength::Person)
            seats.push_back(std::make_unique<PersonSeat>());
        else
            seats.push_back(std::make_unique<ComputerSeat>(st));
    }
    return seats;
}

PieceImage* frmQuendo::pieceImage(int index) const
{
    return index >= 0 && index < kPieceImages ? imgPiece[static_cast<std::size_t>(index)] : nullptr;
}

bool frmQuendo::prepareBoard(Procedure& p)
{
    ProgramState& s = program();
    bool stripRead = false;
    const std::int16_t sizeBefore = s.BoardSize;
    return p.steps({
        [&] {
            QImage strip;
            if (s.ThemeNo == kUserTheme && sets::isSetFile(s.CsFile)) {
                sets::PlayingSet& set = sets::playingSet();
                QString problem;
                if (!set.load(s.CsFile, &problem))
                    throw QuendoError(ErrInvalidPicture, QStringLiteral("%1: %2").arg(s.CsFile, problem));
                s.MotifCount = static_cast<std::int16_t>(set.motifs(ownSetKind(), s.LangIndex));
                // A set whose cards fill no board (words without translations) is not played.
                if (s.MotifCount < kMinPhotos) {
                    set = sets::PlayingSet();
                    throw QuendoError(ErrInvalidPicture, s.CsFile);
                }
            } else {
                strip = loadStrip(s.ThemeNo, s.CsFile, pictureScale());
                s.MotifCount = static_cast<std::int16_t>(motifsOfCardSet(strip));
            }
            // A set of fewer photos than the board has pairs: the largest
            // board it fills instead (before the strip is scaled for it).
            const int offered = boardSizesOffered(s.ThemeNo, s.MaxBoardSize, s.MotifCount);
            if (s.MotifCount < kMotifCount && offered > 0 && s.BoardSize >= offered)
                s.BoardSize = static_cast<std::int16_t>(offered - 1);
            if (playsOwnSet()) {
                // The cards of the deal to come: a new choice as the board needs them.
                const sets::PlayingSet& set = sets::playingSet();
                if (set.chosen().isEmpty() || set.chosenFor() != ownSetKind()
                    || set.chosen().size()
                        != boardCols(s.ThemeNo, s.BoardSize) * boardRows(s.ThemeNo, s.BoardSize) / 2) {
                    sets::playingSet().choose(ownSetKind(), s.LangIndex,
                                              boardCols(s.ThemeNo, s.BoardSize) * boardRows(s.ThemeNo, s.BoardSize) / 2,
                                              QRandomGenerator::global()->generate());
                    m_setChoiceFresh = true;
                }
                strip = sets::setStrip(set.set(), set.chosen());
            }
            const QSize units = strip.deviceIndependentSize().toSize();
            PicClip1.prepare(strip, shownStripSize(s.ThemeNo, s.BoardSize, size(), units, s.BigCards),
                             devicePixelRatioF());
            // A built-in strip can be read again: the cells no deal shows may go.
            if (s.ThemeNo != kUserTheme)
                PicClip1.setSource([theme = s.ThemeNo, scale = pictureScale()] { return loadStrip(theme, {}, scale); });
            stripRead = true;
        },
        // A user card set that is there but unreadable has been reported;
        // theme 1's stands in, as for a missing one, so the board can be played.
        [&] {
            if (!stripRead && s.ThemeNo == kUserTheme) {
                const QImage strip = loadStrip(1, {}, pictureScale());
                s.MotifCount = kMotifCount;
                const QSize units = strip.deviceIndependentSize().toSize();
                PicClip1.prepare(strip, shownStripSize(s.ThemeNo, s.BoardSize, size(), units, s.BigCards),
                                 devicePixelRatioF());
            }
        },
        // ... and that is the size from now on.
        [&] {
            if (s.BoardSize != sizeBefore)
                writeSetting(keys::numSize, integerText(s.BoardSize));
        },
        [&] {
            if (const auto a = boardArea(s.ThemeNo, s.BoardSize, width(), height())) {
                s.BoardCols = a->cols;
                s.BoardRows = a->rows;
                boardGeometry.AreaLeft = a->left;
                boardGeometry.AreaTop = a->top;
                boardGeometry.AreaWidth = a->width;
                boardGeometry.AreaHeight = a->height;
            }
        },
        [&] {
            if (PicClip1.isNull())
                throw QuendoError(ErrInvalidPicture, QStringLiteral("card set"));
            piece(imgPiece, 0)->setPicture(PicClip1.cell(kBackCell), PicClip1.cellSize());
            boardGeometry.PieceWidth = toInt16(static_cast<long long>(PicClip1.cellSize().width()));
            boardGeometry.PieceHeight = toInt16(static_cast<long long>(PicClip1.cellSize().height()));
        },
    });
}

bool frmQuendo::playsOwnSet() const
{
    const ProgramState& s = program();
    return s.ThemeNo == kUserTheme && sets::isSetFile(s.CsFile) && sets::playingSet().path() == s.CsFile;
}

PairKind frmQuendo::ownSetKind() const
{
    const ProgramState& s = program();
    return playablePairKind(pairKindFrom(s.PairKind), sets::playingSet().kinds(s.LangIndex));
}

void frmQuendo::chooseSetCards()
{
    const ProgramState& s = program();
    sets::PlayingSet& set = sets::playingSet();
    set.choose(ownSetKind(), s.LangIndex, s.BoardCols * s.BoardRows / 2, QRandomGenerator::global()->generate());
    const QImage strip = sets::setStrip(set.set(), set.chosen());
    PicClip1.prepare(strip,
                     shownStripSize(s.ThemeNo, s.BoardSize, size(), strip.deviceIndependentSize().toSize(), s.BigCards),
                     devicePixelRatioF());
}

void frmQuendo::SetGame(int keepSeat)
{
    Procedure p{Form, QStringLiteral("SetGame")};
    // A game with other homes has the host's number of places in every window.
    if (!m_remoteGame)
        fitBoardSizeToWindow();
    if (prepareBoard(p))
        p.run([&] { Init(keepSeat); });
    // The pictures this deal read are decoded; the pages of their files go back.
    releaseBuiltInFiles();
}

void frmQuendo::Init(int keepSeat)
{
    Procedure p{Form, QStringLiteral("Init")};
    ProgramState& s = program();
    p.steps({
        [&] {
            if (s.SoundOn)
                PlayWave(dealSound(RandomNumber(1, 2)));
        },
        // A try still waiting or moving, or a computer's pick, belonged to the old board.
        [&] {
            keepHistory(true);
            m_table.stop();
            stopMotion();
            m_endingGame = false;
            s.GroupSize = 2;
        },
        // What makes a pair on this board: the chosen kind where it can be played.
        // Two equal pictures need neither the synthesizer nor a names file, so
        // the classic deal never waits for them.
        [&] {
            const PairKind chosen = pairKindFrom(s.PairKind);
            s.PairKindDealt = static_cast<std::int16_t>(
                playsOwnSet() ? ownSetKind()
                    : chosen == PairKind::Pictures
                    ? chosen
                    : playablePairKind(chosen, pairKindsAvailable(s.ThemeNo, s.CsFile, s.LangIndex)));
        },
        // Every deal of a set shows a new choice of its cards.
        [&] {
            if (playsOwnSet() && !m_setChoiceFresh)
                chooseSetCards();
            m_setChoiceFresh = false;
        },
        // The seats as the options have them; the computers start with empty memories.
        [&] {
            const int motifs = playsOwnSet() ? int(sets::playingSet().chosen().size()) : s.MotifCount;
            const Deal deal = dealBoard(s.ThemeNo, boardGeometry, s.BoardCols, s.BoardRows, s.GroupSize, motifs);
            if (m_remoteGame && m_remote) {
                dealWithOthers(deal);
                return;
            }
            m_table.setForward({});
            m_table.setSeats(seatsOfOptions());
            m_table.setPace(pace());
            m_table.deal(deal, s.GroupSize, s.BoardCols, rules(), keepSeat);
        },
        [&] {
            m_dealtAt = QDateTime::currentDateTimeUtc();
            m_historyKept = false;
            picPanel->setTries(m_game.tries());
            picPanel->setClockShown(s.ClockShown);
            picPanel->setTime(m_game.elapsedSeconds());
        },
    }) && drawBoard(p)
        && p.steps({
            [&] { SizePlayers(); },
            [&] {
                describePieces();
                keepKeyPieceOpen();
            },
            [&] { flushSpeech(); },
        });
    // The board is shown: a computer on turn picks after its pause.
    if (!m_unloading)
        m_table.play();
    followScan();
}

bool frmQuendo::drawBoard(Procedure& p)
{
    const ProgramState& s = program();
    bool backgroundRead = false;
    return p.steps({
        [&] { stopMotion(); },
        [&] { preparePairFaces(); },
        [&] { applyLook(); },
        [&] {
            surface->setGeometry(rect());
            surface->lower();
            QPainter painter(&surface->clear());
            if (m_highContrast) {
                // A plain board: nothing behind the cards competes with them.
                painter.fillRect(surface->rect(), contrast::Board);
                backgroundRead = true;
                return;
            }
            const QImage bg = loadBackground(s.ThemeNo, s.BgFile, pictureScale());
            paintBackground(painter, s.ThemeNo, bg, size(), PanelWidth, tiledFor(size(), PanelWidth));
            backgroundRead = true;
        },
        // An unreadable user background has been reported; theme 1's stands in.
        [&] {
            if (!backgroundRead && s.ThemeNo == kUserTheme) {
                QPainter painter(&surface->surface());
                paintBackground(painter, s.ThemeNo, loadBackground(1, {}, pictureScale()), size(), PanelWidth,
                                tiledFor(size(), PanelWidth));
            }
        },
        [&] {
            const ThemeInfo* t = themeInfo(s.ThemeNo);
            const bool onEmptyPlaces = t && t->onEmptyPlaces && !PicClip1.isNull();
            const QSize cell = cellSize(boardGeometry, s.BoardCols, s.BoardRows);
            // The scatter of the deal, within what the present size allows.
            const Scatter j = scatterRange(s.ThemeNo, boardGeometry, s.BoardCols, s.BoardRows);
            QPainter painter(&surface->surface());
            for (int i = 0; i < kPieceImages; ++i) {
                PieceImage* img = piece(imgPiece, i);
                if (i >= m_game.pieceCount() || s.BoardCols <= 0) {
                    img->hide();
                    continue;
                }
                const QPoint offset = m_game.piece(i).offset;
                const QPoint pos =
                    placeOf(i, boardGeometry, s.BoardCols, cell.width(), cell.height(),
                            std::clamp<int>(offset.x(), -j.jx, j.jx), std::clamp<int>(offset.y(), -j.jy, j.jy));
                img->setPlace(pos);
                // The empty place shows through once the piece is removed.
                if (onEmptyPlaces && painter.isActive()) {
                    if (m_highContrast)
                        contrast::paintEmptyPlace(painter, QRect(pos, imgPiece[0]->size()));
                    else
                        painter.drawPixmap(QRect(pos, imgPiece[0]->size()), PicClip1.cell(kEmptyCell));
                }
                showPiece(i);
            }
        },
        [&] {
            enablePieces();
            surface->setBusy(m_game.waiting());
        },
        [&] { surface->update(); },
    });
}

void frmQuendo::applyLook()
{
    m_highContrast = highContrastShown(program());
    m_framedBack = m_highContrast ? contrast::framedBack(PicClip1.cell(kBackCell)) : QPixmap();
    picPanel->setHighContrast(m_highContrast);
    for (PieceImage* img : imgPiece)
        if (img)
            img->setHighContrast(m_highContrast);
}

void frmQuendo::showPiece(int index, bool animate)
{
    PieceImage* img = piece(imgPiece, index);
    if (index >= m_game.pieceCount()) {
        img->hide();
        return;
    }
    animate = animate && animated() && !img->isHidden();
    const Piece& pc = m_game.piece(index);
    if (pc.face == Face::Removed) {
        // A fading piece takes no clicks (the game has it removed) and hides when the fade is over.
        if (animate) {
            img->fadeOut(gameClock().now());
            startMotion();
        } else {
            img->hide();
        }
    } else {
        if (!PicClip1.isNull()) {
            const QPixmap& side = faceOf(pc);
            if (animate && side.cacheKey() != img->picture().cacheKey()) {
                img->turnTo(side, PicClip1.cellSize(), gameClock().now());
                startMotion();
            } else {
                img->setPicture(side, PicClip1.cellSize());
            }
        }
        // High contrast marks found cards also where nothing moves.
        img->setFoundMark((animated() || m_highContrast) && pc.face == Face::Found);
        img->show();
    }
    describePiece(index);
}

bool frmQuendo::animated() { return program().Animation; }

bool frmQuendo::moving() const { return m_motionTimer->isActive(); }

void frmQuendo::startMotion()
{
    if (!m_motionTimer->isActive())
        m_motionTimer->start();
}

void frmQuendo::motionFrame()
{
    const double now = gameClock().now();
    bool any = false;
    for (int i = 0; i < kPieceImages; ++i) {
        PieceImage* img = imgPiece[static_cast<std::size_t>(i)];
        if (!img || img->motion().none())
            continue;
        if (img->moving(now)) {
            img->frame(now);
            any = true;
            continue;
        }
        img->endMotion();
        if (i >= m_game.pieceCount() || m_game.piece(i).face == Face::Removed)
            img->hide();
    }
    if (!any)
        m_motionTimer->stop();
}

void frmQuendo::stopMotion()
{
    m_motionTimer->stop();
    for (int i = 0; i < kPieceImages; ++i)
        if (PieceImage* img = imgPiece[static_cast<std::size_t>(i)])
            img->endMotion();
}

double frmQuendo::facesShownIn(const Happened& h) const
{
    const double now = gameClock().now();
    double shown = now;
    for (int i : {h.first, h.second})
        if (i >= 0 && i < kPieceImages && imgPiece[static_cast<std::size_t>(i)])
            shown = std::max(shown, imgPiece[static_cast<std::size_t>(i)]->motion().turnEnd(now));
    return shown - now;
}

void frmQuendo::glowPair(const Happened& h)
{
    if (!animated())
        return;
    const double at = gameClock().now() + facesShownIn(h);
    for (int i : {h.first, h.second})
        piece(imgPiece, i)->glow(at, FinderColour);
    startMotion();
}

void frmQuendo::glideSwapped(const Happened& h)
{
    if (!animated() || !h.swapped)
        return;
    // The motif that lay at one place now lies at the other: each piece comes
    // from the other's place once both have turned back.
    PieceImage* a = piece(imgPiece, h.first);
    PieceImage* b = piece(imgPiece, h.second);
    const double at = std::max(a->motion().turnEnd(gameClock().now()), b->motion().turnEnd(gameClock().now()));
    const QPoint placeA = a->place(), placeB = b->place();
    a->glideFrom(placeB, at);
    b->glideFrom(placeA, at);
    startMotion();
}

void frmQuendo::enablePieces()
{
    // A piece face down stays enabled during a wait and on another seat's
    // turn (the table refuses those clicks): a wait changes no piece's state,
    // only the board's busy mark, so screen readers hear one change, not one
    // per piece.
    for (int i = 0; i < m_game.pieceCount() && i < kPieceImages; ++i)
        piece(imgPiece, i)->setEnabled(m_game.piece(i).face == Face::Down);
}

void frmQuendo::imgPiece_Click(int index)
{
    // The person's move; the table refuses it on another seat's turn, during
    // a wait or on a piece that takes no click.
    m_table.setRules(rules());
    m_table.setPace(pace());
    m_table.moveHere(index);
    flushSpeech();
}

void frmQuendo::tableEvent(const TableEvent& e)
{
    Procedure p{Form, QStringLiteral("imgPiece_Click")};
    const Happened& h = e.happened;
    switch (e.kind) {
    case TableEvent::Kind::PieceTurned:
        // A sound card says its word, whatever the effects' switch, whoever turned it.
        p.run([&] { speakTurned(h); });
        if (!e.second) {
            firstPieceUp(p, h);
            // Whoever turned it, a person or the computer, the reader hears it.
            flushSpeech();
        } else {
            secondPieceUp(p, h);
        }
        break;
    case TableEvent::Kind::MissShown: missShown(p, h); break;
    case TableEvent::Kind::PairShown: pairShown(p, h); break;
    case TableEvent::Kind::PairLeaving: pairLeaving(p, h); break;
    case TableEvent::Kind::PairFound:
        if (e.left) {
            if (p.run([&] {
                    if (program().SoundOn)
                        PlayWave(sound::PairGone);
                }))
                pairCounted(p, e);
        } else {
            const ProgramState& s = program();
            // Found pairs stay on the board: counted at once; the first piece now reads as found too.
            if (p.run([&] {
                    if (s.SoundOn)
                        if (const int id = foundPairSound(RandomNumber(0, 20)))
                            PlayWave(id);
                })
                && p.run([&] { glowPair(h); }) && p.run([&] {
                       showPiece(h.first);
                       keepKeyPieceOpen();
                   }))
                pairCounted(p, e);
        }
        if (!h.gameOver)
            flushSpeech();
        break;
    case TableEvent::Kind::MissCovered: missCovered(p, h); break;
    case TableEvent::Kind::ClockSecond: picPanel->setTime(e.seconds); break;
    case TableEvent::Kind::GameOver:
        keepHistory(false);
        gameOver(e.result);
        break;
    default: break;
    }
    // Once what was shown has been said: a second piece's name comes first.
    if (e.kind != TableEvent::Kind::PieceTurned)
        surface->setBusy(m_game.waiting());
    m_goOnCatcher->setActive(m_table.waitsForClick());
}

void frmQuendo::firstPieceUp(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    p.steps({
        [&] {
            if (s.SoundOn)
                PlayWave(sound::FirstPieceUp);
        },
        [&] { showPiece(h.first, true); },
        [&] { say(pieceName(h.first)); },
        [&] { enablePieces(); },
    });
}

void frmQuendo::secondPieceUp(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    p.steps({
        [&] {
            if (s.SoundOn)
                PlayWave(sound::SecondPieceUp);
        },
        [&] { enablePieces(); },
        [&] { showPiece(h.second, true); },
        [&] { say(pieceName(h.second)); },
        [&] {
            picPanel->setTries(m_game.tries());
            picPanel->announceTries();
        },
    });
}

void frmQuendo::missShown(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    say(GetLang(text::NoPair));
    if (p.run([&] {
            if (s.SoundOn)
                if (const int id = missSound(RandomNumber(0, 12)))
                    PlayWave(id);
        }))
        // The display time counts from the moment both faces are fully shown.
        m_table.showingTakes(facesShownIn(h));
    sayGoOn();
    // What is shown is said before the wait, not with what follows it.
    flushSpeech();
}

void frmQuendo::pairShown(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    if (p.run([&] {
            if (s.SoundOn)
                if (const int id = foundPairSound(RandomNumber(0, 20)))
                    PlayWave(id);
        })) {
        p.run([&] { glowPair(h); });
        m_table.showingTakes(facesShownIn(h));
    }
    sayGoOn();
    flushSpeech();
}

void frmQuendo::sayGoOn()
{
    if (m_table.waitsForClick())
        say(GetLang(text::PressKeyToGoOn));
}

void frmQuendo::pairLeaving(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    p.steps({
        [&] { showPiece(h.first, true); },
        [&] {
            if (s.SoundOn)
                PlayWave(sound::PairLeaving);
        },
        [&] { showPiece(h.second, true); },
        [&] { keepKeyPieceOpen(); },
    });
    flushSpeech();
}

void frmQuendo::missCovered(Procedure& p, const Happened& h)
{
    const ProgramState& s = program();
    if (p.steps({
            [&] { showPiece(h.first, true); },
            [&] {
                if (s.SoundOn)
                    PlayWave(sound::PieceCovered);
            },
            [&] { showPiece(h.second, true); },
            [&] {
                if (s.SoundOn)
                    PlayWave(sound::PieceCovered);
            },
            [&] { glideSwapped(h); },
            [&] {
                if (h.previousPlayer >= 0)
                    showTurn(h.previousPlayer);
            },
            [&] { enablePieces(); },
        }))
        keepKeyPieceOpen();
    flushSpeech();
}

void frmQuendo::pairCounted(Procedure& p, const TableEvent& e)
{
    const ProgramState& s = program();
    if (!p.steps({
            [&] {
                if (s.NumPlayers > 1) {
                    const int now = m_game.currentPlayer();
                    picPanel->setScore(now, m_game.score(now));
                    picPanel->announceFound(now, s.PlayerNames[static_cast<std::size_t>(now)]);
                }
            },
            [&] { say(pairCountedText()); },
            [&] { enablePieces(); },
        }))
        return;
    if (!e.happened.gameOver)
        keepKeyPieceOpen();
}

void frmQuendo::gameOver(const GameResult& r)
{
    // The board stays as it is until the players have answered; a new game is
    // then a new deal. The end is said and sounded at once, with the last
    // pair; the result's windows and the question to play again open once
    // every other observer of the table (another home's session, the kept
    // game's file) has heard the end, never inside its signal.
    m_endingGame = true;
    if (program().NumPlayers == 1) {
        announce(GetLang(text::GameOver) + QStringLiteral(". ") + picPanel->resultName());
        // Told before the highscore window takes the reader's attention.
        flushSpeech();
    } else {
        tellWinner(r.outcome);
    }
    QMetaObject::invokeMethod(
        this,
        [this, r] {
            // A deal since then (the host dealt again) has its own end.
            if (!m_endingGame)
                return;
            if (program().NumPlayers == 1)
                endOnePlayerGame(r);
            else
                CheckWinner(r.outcome);
        },
        Qt::QueuedConnection);
}

void frmQuendo::tellWinner(const Outcome& o)
{
    Procedure p{Form, QStringLiteral("CheckWinner")};
    ProgramState& s = program();
    p.steps({
        [&] {
            if (o.tie) {
                announce(GetLang(text::GameOver) + QStringLiteral(". ") + GetLang(text::Tie));
                if (s.SoundOn)
                    PlayWave(sound::Tie);
            } else {
                if (s.SoundOn)
                    PlayWave(winnerSound(RandomNumber(1, 3)));
                const QString name = s.PlayerNames[static_cast<std::size_t>(o.winner)];
                announce(GetLang(text::GameOver) + QStringLiteral(". ") + name + QLatin1Char(' ')
                         + GetLang(text::HasWon));
            }
            flushSpeech();
        },
    });
}

void frmQuendo::SizePlayers()
{
    Procedure p{Form, QStringLiteral("SizePlayers")};
    const ProgramState& s = program();
    p.steps({
        [&] { picPanel->showPlayers(s.NumPlayers, s.PlayerNames, [this](int i) { return m_game.score(i); }); },
        [&] {
            for (int i = 0; i < kMaxPlayers; ++i)
                picPanel->markComputer(i, m_table.seat(i) && m_table.seat(i)->strength() != Strength::Person);
        },
        [&] { showPlayerPictures(); },
        [&] {
            if (s.NumPlayers != 1)
                showTurn(-1);
        },
        [&] { picPanel->describeScores(s.PlayerNames); },
    });
}

void frmQuendo::showPlayerPictures()
{
    const ProgramState& s = program();
    for (int i = 0; i < kMaxPlayers; ++i) {
        const Seat* seat = m_table.seat(i);
        const players::Player* who = i < s.NumPlayers && !(seat && seat->strength() != Strength::Person)
            ? players::playerNamed(m_playerList, s.PlayerNames[std::size_t(i)])
            : nullptr;
        const QString picture = who ? who->picture : QString();
        // Read only when it changes: a picture of one's own may be a large photo.
        if (picture == m_panelPictures[std::size_t(i)])
            continue;
        m_panelPictures[std::size_t(i)] = picture;
        picPanel->setPicture(i, playerPicture(picture, 64, 2));
    }
}

void frmQuendo::showTurn(int previous)
{
    Procedure p{Form, QStringLiteral("SetPlayer")};
    p.steps({
        [&] {
            // Without a previous player (a deal) every other highlight goes.
            for (int i = 0; i < kMaxPlayers; ++i)
                if (i == previous || (previous < 0 && i != m_game.currentPlayer()))
                    picPanel->highlight(i, false);
        },
        [&] { picPanel->highlight(m_game.currentPlayer(), true); },
        [&] { announceTurn(); },
    });
}

void frmQuendo::endOnePlayerGame(const GameResult& r)
{
    m_endingGame = true;
    Procedure p{Form, QStringLiteral("imgPiece_Click")};
    QString result;
    p.steps({
        [&] { result = scoreText(r.tries, r.seconds); },
        // A computer's game alone is a demonstration, no one's highscore.
        [&] {
            if (m_callOuts.highscoreWindow && !m_table.anyPlayedElsewhere())
                m_callOuts.highscoreWindow(this, result);
        },
        [&] { askPlayAgain(true); },
    });
}

void frmQuendo::CheckWinner(const Outcome& o)
{
    m_endingGame = true;
    Procedure p{Form, QStringLiteral("CheckWinner")};
    ProgramState& s = program();
    p.steps({
        [&] {
            // Said and sounded already (tellWinner), with the last pair.
            if (o.tie) {
                dialogs().message(this, GetLang(text::GameOver), GetLang(text::Tie), MsgButtons::Ok,
                                  MsgIcon::Information);
            } else {
                const QString name = s.PlayerNames[static_cast<std::size_t>(o.winner)];
                dialogs().message(this, GetLang(text::GameOver), name + QChar(13) + GetLang(text::HasWon),
                                  MsgButtons::Ok, MsgIcon::Information);
            }
        },
        [&] {
            if (guestHere())
                showRemoteNote(GetLang(text::HostDeals));
            else
                askPlayAgain(false);
        },
    });
}

void frmQuendo::askPlayAgain(bool onePlayer)
{
    if (onePlayer && offerOtherSize())
        return;
    ProgramState& s = program();
    const MsgResult answer = dialogs().message(this, GetLang(text::GameOver), GetLang(text::PlayAgain),
                                               MsgButtons::YesNo, MsgIcon::Question);
    m_endingGame = false;
    // A guest's next game is the host's next deal.
    if (guestHere())
        return;
    if (answer != MsgResult::Yes) {
        close();
        return;
    }
    Init();
    if (onePlayer) {
        if (s.SoundOn && isVisible())
            PlayWave(sound::NewGame);
        if (s.MusicOn && m_callOuts.restartMusic)
            m_callOuts.restartMusic();
    } else if (s.MusicOn && m_callOuts.restartMusic && !(m_callOuts.isMusicPlaying && m_callOuts.isMusicPlaying())) {
        m_callOuts.restartMusic();
    }
}

} // namespace quendo

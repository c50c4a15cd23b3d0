// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board: the card set and geometry (SetGame), the deal
// (Init), a try (imgPiece_Click), the clock, the players and the end of a game.

#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameClock.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/RandomNumber.h"
#include "game/Sound.h"
#include "game/Themes.h"
#include "game/Turns.h"
#include "language/Lang.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/Background.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmQuendo");
const QColor OnTurn(255, 128, 0);
const QColor NameColour(255, 255, 255);
const QColor CountBackground(0, 0, 0);

PieceImage* piece(const std::array<PieceImage*, kPieceImages>& pieces, int i)
{
    if (i < 0 || i >= kPieceImages || !pieces[static_cast<std::size_t>(i)])
        throw QuendoError(ErrSubscript, QStringLiteral("imgPiece(%1)").arg(i));
    return pieces[static_cast<std::size_t>(i)];
}

template <typename T>
T* player(const std::array<T*, kMaxPlayers>& labels, int i)
{
    if (i < 0 || i >= kMaxPlayers)
        throw QuendoError(ErrSubscript, QStringLiteral("player %1").arg(i));
    return labels[static_cast<std::size_t>(i)];
}

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

// A label's caption read as a number, as the counts are kept nowhere else.
long captionNumber(const QLabel* l) { return static_cast<long>(l->text().trimmed().toDouble()); }

QSize screenSize(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : w->size();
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

void frmQuendo::SetGame()
{
    Procedure p{Form, QStringLiteral("SetGame")};
    ProgramState& s = program();
    bool stripRead = false;
    p.steps({
        [&] {
            const QImage strip = loadStrip(s.ThemeNo, s.CsFile);
            const QSize prepared = preparedStripSize(s.ThemeNo, s.BoardSize, width(), strip.size());
            PicClip1.prepare(strip, prepared, devicePixelRatioF());
            stripRead = true;
        },
        // A user card set that is there but unreadable has been reported;
        // theme 1's stands in, as for a missing one, so the board can be played.
        [&] {
            if (!stripRead && s.ThemeNo == kUserTheme) {
                const QImage strip = loadStrip(1, {});
                PicClip1.prepare(strip, preparedStripSize(s.ThemeNo, s.BoardSize, width(), strip.size()),
                                 devicePixelRatioF());
            }
        },
        [&] {
            if (const auto a = boardArea(s.ThemeNo, s.BoardSize, width(), height())) {
                s.BoardCols = a->cols;
                s.BoardRows = a->rows;
                board.AreaLeft = a->left;
                board.AreaTop = a->top;
                board.AreaWidth = a->width;
                board.AreaHeight = a->height;
            }
        },
        [&] {
            if (PicClip1.isNull())
                throw QuendoError(ErrInvalidPicture, QStringLiteral("card set"));
            piece(imgPiece, 0)->setPicture(PicClip1.cell(kBackCell), PicClip1.cellSize());
            board.PieceWidth = toInt16(static_cast<long long>(PicClip1.cellSize().width()));
            board.PieceHeight = toInt16(static_cast<long long>(PicClip1.cellSize().height()));
        },
        [&] { Init(); },
    });
}

void frmQuendo::Init()
{
    Procedure p{Form, QStringLiteral("Init")};
    ProgramState& s = program();
    ++m_dealNo; // a try still waiting belongs to the old board from now on
    bool backgroundRead = false;
    Deal deal;
    p.steps({
        [&] {
            if (s.SoundOn)
                PlayWave(dealSound(RandomNumber(1, 2)));
        },
        [&] {
            s.BoardIdle = true;
            board.Tries = 0;
            board.PieceState = 0;
            board.GroupsFound = 0;
            s.GroupSize = 2;
            board.ElapsedSeconds = 0;
            Timer1->stop();
        },
        [&] {
            for (int i = 0; i < kPieceImages; ++i) {
                piece(imgPiece, i)->hide();
                cover(i);
            }
        },
        [&] {
            board.PieceCount = toInt16(static_cast<long long>(s.BoardRows) * s.BoardCols);
            board.GroupCount = static_cast<std::int16_t>(board.PieceCount / s.GroupSize);
        },
        [&] {
            deal = dealBoard(s.ThemeNo, board, s.BoardCols, s.BoardRows, s.GroupSize);
            board.PickPos = deal.pickPos;
        },
        [&] {
            lblNumTries->setText(counterText(board.Tries));
            lblNumTime->setText(counterText(board.ElapsedSeconds));
        },
        [&] {
            surface->setGeometry(rect());
            surface->lower();
            QPainter painter(&surface->clear());
            const QImage bg = loadBackground(s.ThemeNo, s.BgFile);
            paintBackground(painter, s.ThemeNo, bg, size(), PanelWidth, screenSize(this));
            backgroundRead = true;
        },
        // An unreadable user background has been reported; theme 1's stands in.
        [&] {
            if (!backgroundRead && s.ThemeNo == kUserTheme) {
                QPainter painter(&surface->surface());
                paintBackground(painter, s.ThemeNo, loadBackground(1, {}), size(), PanelWidth, screenSize(this));
            }
        },
        [&] {
            const ThemeInfo* t = themeInfo(s.ThemeNo);
            const bool onEmptyPlaces = t && t->onEmptyPlaces && !PicClip1.isNull();
            QPainter painter(&surface->surface());
            for (std::size_t i = 0; i < deal.pieces.size(); ++i) {
                PieceImage* img = piece(imgPiece, static_cast<int>(i));
                const QPoint pos = deal.pieces[i].pos;
                img->move(pos);
                // The empty place shows through once the piece is removed.
                if (onEmptyPlaces && painter.isActive())
                    painter.drawPixmap(QRect(pos, imgPiece[0]->size()), PicClip1.cell(kEmptyCell));
                img->setEnabled(true);
                img->show();
                img->Tag = deal.pieces[i].tag;
            }
        },
        [&] { surface->update(); },
        [&] { SizePlayers(); },
        [&] {
            describePieces();
            keepKeyPieceOpen();
        },
    });
}

void frmQuendo::cover(int index)
{
    PieceImage* img = piece(imgPiece, index);
    if (!PicClip1.isNull())
        img->setPicture(PicClip1.cell(kBackCell), PicClip1.cellSize());
    describePiece(index);
}

void frmQuendo::showFace(int index)
{
    PieceImage* img = piece(imgPiece, index);
    int motif = 0;
    if (!motifOf(img->Tag, motif))
        throw QuendoError(ErrTypeMismatch, img->Tag);
    img->setPicture(PicClip1.cell(motif - 1), PicClip1.cellSize());
    describePiece(index);
}

void frmQuendo::imgPiece_Click(int index)
{
    Procedure p{Form, QStringLiteral("imgPiece_Click")};
    ProgramState& s = program();
    const quint64 dealNo = m_dealNo;
    // True once a new deal (or the end of the program) replaced this try's board.
    const auto gone = [&] { return dealNo != m_dealNo || m_unloading; };

    if (!p.run([&] { s.BoardIdle = false; }))
        return;

    if (board.PieceState == 0) {
        p.steps({
            [&] {
                if (s.SoundOn)
                    PlayWave(101);
            },
            [&] { board.PieceState = 1; },
            [&] {
                if (board.Tries == 0 && s.NumPlayers == 1) {
                    Timer1->start();
                    board.StartTime = clockDays(gameClock().now());
                }
            },
            [&] {
                board.FirstIndex = toInt16(static_cast<long long>(index));
                showFace(index);
            },
            [&] { piece(imgPiece, index)->setEnabled(false); },
        });
        return;
    }

    if (index == board.FirstIndex)
        return;

    bool equal = false;
    if (!p.steps({
            [&] {
                if (s.SoundOn)
                    PlayWave(102);
            },
            [&] {
                for (int i = 0; i < board.PieceCount; ++i)
                    piece(imgPiece, i)->setEnabled(false);
            },
            [&] {
                board.PieceState = 0;
                board.SecondIndex = toInt16(static_cast<long long>(index));
                showFace(index);
            },
            [&] {
                board.Tries = toInt16(static_cast<long long>(board.Tries) + 1);
                lblNumTries->setText(counterText(board.Tries));
                announceTries();
            },
            [&] {
                equal = piece(imgPiece, board.FirstIndex)->Tag == piece(imgPiece, board.SecondIndex)->Tag;
            },
        }))
        return;

    if (equal) {
        if (!p.steps({
                [&] {
                    if (s.SoundOn)
                        if (const int id = foundPairSound(RandomNumber(0, 20)))
                            PlayWave(id);
                },
            }))
            return;
        if (s.RemoveFound) {
            Verzoegerung(s.DisplayTime);
            if (gone())
                return;
            if (!p.steps({
                    [&] { piece(imgPiece, board.FirstIndex)->hide(); },
                    [&] {
                        if (s.SoundOn)
                            PlayWave(111);
                    },
                    [&] { piece(imgPiece, board.SecondIndex)->hide(); },
                    [&] { pairLeftPlay(); },
                }))
                return;
            Verzoegerung(0.1);
            if (gone())
                return;
            if (!p.run([&] {
                    if (s.SoundOn)
                        PlayWave(112);
                }))
                return;
        } else if (!p.run([&] {
                       piece(imgPiece, board.FirstIndex)->Tag = FoundTag;
                       piece(imgPiece, board.SecondIndex)->Tag = FoundTag;
                       pairLeftPlay();
                   })) {
            return;
        }
        bool over = false;
        if (!p.steps({
                [&] { board.GroupsFound = toInt16(static_cast<long long>(board.GroupsFound) + 1); },
                [&] {
                    if (s.NumPlayers > 1) {
                        QLabel* l = player(lblFound, board.CurrentPlayer);
                        l->setText(QString::number(captionNumber(l) + 1));
                        announceFound(board.CurrentPlayer);
                    }
                },
                [&] {
                    if (board.GroupsFound == board.GroupCount) {
                        over = true;
                        s.BoardIdle = true;
                        Timer1->stop();
                    }
                },
            }))
            return;
        if (over) {
            // The board stays as it is until the players have answered; a new
            // game is then a new deal, and the try ends here.
            if (s.NumPlayers == 1) {
                announce(GetLang(138) + QStringLiteral(". ") + triesName() + QStringLiteral(", ") + timeName());
                endOnePlayerGame();
            } else {
                CheckWinner();
            }
            return;
        }
    } else {
        if (!p.run([&] {
                if (s.SoundOn)
                    if (const int id = missSound(RandomNumber(0, 12)))
                        PlayWave(id);
            }))
            return;
        Verzoegerung(s.DisplayTime);
        if (gone())
            return;
        if (!p.steps({
                [&] { cover(board.FirstIndex); },
                [&] {
                    if (s.SoundOn)
                        PlayWave(116);
                },
                [&] { cover(board.SecondIndex); },
                [&] {
                    if (s.SoundOn)
                        PlayWave(116);
                },
                [&] {
                    if (s.SwapWrong)
                        SwapPiece(board.FirstIndex, board.SecondIndex);
                },
                [&] {
                    if (s.NumPlayers > 1)
                        SetPlayer();
                },
            }))
            return;
        if (gone())
            return;
    }

    p.run([&] {
        for (int i = 0; i < board.PieceCount; ++i) {
            PieceImage* img = piece(imgPiece, i);
            if (takesClicksAgain(img->Tag))
                img->setEnabled(true);
        }
    });
    keepKeyPieceOpen();
}

void frmQuendo::SwapPiece(int a, int b)
{
    Procedure p{Form, QStringLiteral("SwapPiece")};
    p.run([&] {
        PieceImage* pa = piece(imgPiece, a);
        PieceImage* pb = piece(imgPiece, b);
        const QString kept = pa->Tag;
        pa->Tag = pb->Tag;
        pb->Tag = kept;
    });
}

void frmQuendo::Timer1_Timer()
{
    const double seconds = (clockDays(gameClock().now()) - board.StartTime) * 3600 * 24;
    board.ElapsedSeconds = static_cast<std::int32_t>(roundHalfEven(seconds));
    lblNumTime->setText(counterText(board.ElapsedSeconds));
    // A screen reader reads the clock with its caption, as it shows now.
    lblNumTime->setAccessibleName(timeName());
}

void frmQuendo::highlightPlayer(int index, bool onTurn)
{
    setColour(player(lblFound, index), QPalette::Window, onTurn ? OnTurn : CountBackground);
    setColour(player(lblName, index), QPalette::WindowText, onTurn ? OnTurn : NameColour);
}

void frmQuendo::colourLabels()
{
    for (QLabel* l : {lblTries, lblTime, lblNumTries, lblNumTime})
        setColour(l, QPalette::WindowText, NameColour);
    for (int i = 0; i < kMaxPlayers; ++i) {
        QLabel* found = lblFound[static_cast<std::size_t>(i)];
        found->setAutoFillBackground(true);
        setColour(found, QPalette::WindowText, NameColour);
        highlightPlayer(i, false);
    }
}

void frmQuendo::SizePlayers()
{
    Procedure p{Form, QStringLiteral("SizePlayers")};
    const ProgramState& s = program();
    p.steps({
        [&] {
            for (int i = 0; i < kMaxPlayers; ++i) {
                lblName[static_cast<std::size_t>(i)]->hide();
                lblFound[static_cast<std::size_t>(i)]->hide();
            }
        },
        [&] {
            for (int i = 0; i < s.NumPlayers; ++i) {
                player(lblName, i)->setText(s.PlayerNames[static_cast<std::size_t>(i)]);
                player(lblName, i)->show();
                player(lblFound, i)->setText(QStringLiteral("0"));
                player(lblFound, i)->show();
            }
        },
        [&] {
            if (s.NumPlayers == 1) {
                fraPunkte->show();
                fraPlayer->hide();
            } else {
                fraPunkte->hide();
                fraPlayer->show();
                SetPlayer();
            }
        },
        [&] { describeScores(); },
    });
}

void frmQuendo::SetPlayer()
{
    Procedure p{Form, QStringLiteral("SetPlayer")};
    ProgramState& s = program();
    p.steps({
        [&] { highlightPlayer(board.CurrentPlayer, false); },
        [&] { board.CurrentPlayer = nextPlayer(board.CurrentPlayer, s.NumPlayers); },
        [&] { highlightPlayer(board.CurrentPlayer, true); },
        [&] { announceTurn(); },
        // Shows the change at once; clicks wait until the turn is complete.
        [&] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
    });
}

void frmQuendo::endOnePlayerGame()
{
    Procedure p{Form, QStringLiteral("imgPiece_Click")};
    p.steps({
        [&] {
            if (highscoreWindow)
                highscoreWindow(this, scoreText(board.Tries, board.ElapsedSeconds));
        },
        [&] { askPlayAgain(true); },
    });
}

void frmQuendo::CheckWinner()
{
    Procedure p{Form, QStringLiteral("CheckWinner")};
    ProgramState& s = program();
    Outcome o;
    p.steps({
        [&] {
            std::array<long, kMaxPlayers> counts{};
            for (int i = 0; i < s.NumPlayers && i < kMaxPlayers; ++i)
                counts[static_cast<std::size_t>(i)] = captionNumber(player(lblFound, i));
            o = findWinner(counts, s.NumPlayers);
        },
        [&] {
            if (o.tie) {
                announce(GetLang(138) + QStringLiteral(". ") + GetLang(129));
                if (s.SoundOn)
                    PlayWave(104);
                dialogs().message(this, GetLang(138), GetLang(129), MsgButtons::Ok, MsgIcon::Information);
            } else {
                if (s.SoundOn)
                    PlayWave(winnerSound(RandomNumber(1, 3)));
                const QString name = s.PlayerNames[static_cast<std::size_t>(o.winner)];
                announce(GetLang(138) + QStringLiteral(". ") + name + QLatin1Char(' ') + GetLang(130));
                dialogs().message(this, GetLang(138), name + QChar(13) + GetLang(130), MsgButtons::Ok,
                                  MsgIcon::Information);
            }
        },
        [&] { askPlayAgain(false); },
    });
}

void frmQuendo::askPlayAgain(bool onePlayer)
{
    ProgramState& s = program();
    const MsgResult answer =
        dialogs().message(this, GetLang(138), GetLang(125), MsgButtons::YesNo, MsgIcon::Question);
    if (answer != MsgResult::Yes) {
        ++m_dealNo;
        close();
        return;
    }
    Init();
    if (onePlayer) {
        if (s.SoundOn && isVisible())
            PlayWave(109);
        if (s.MusicOn && restartMusic)
            restartMusic();
    } else if (s.MusicOn && restartMusic && !(isMusicPlaying && isMusicPlaying())) {
        restartMusic();
    }
}

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One piece of the board (imgPiece_<i>): shows its picture at the picture's
// size and reports a press at once; a disabled piece reports nothing. What
// the piece is in the game (motif, face) is the game's (game/Game.h). It can
// also show a change moving (mainwindow/PieceMotion.h): each paint draws the
// frame of the game clock's present moment.

#include "mainwindow/PieceMotion.h"
#include "mainwindow/SurfaceLayer.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>

namespace quendo {

class PieceImage : public QWidget {
    Q_OBJECT
public:
    PieceImage(int index, QWidget* parent);

    int index() const { return m_index; }
    // The picture, drawn at its size in window pixels; the piece takes that size.
    void setPicture(const QPixmap& picture, QSize size);
    const QPixmap& picture() const { return m_picture; }
    // Its place on the board; a glide ends there.
    void setPlace(QPoint place);
    QPoint place() const { return m_place; }
    // A press from the mouse, the keyboard or a screen reader: reported only
    // while the piece is enabled and shown, so a try's wait holds every kind.
    void press();

    // The keyboard's frame: a double frame, dark outside and light inside, so
    // it shows on every card set and background.
    void setKeyFrame(bool on);
    bool hasKeyFrame() const { return m_keyFrame; }
    // High contrast: a thicker keyboard's frame and a bolder found mark.
    void setHighContrast(bool on);
    // The keyboard frame's width in window pixels, each of its two broad lines.
    int keyFrameWidth() const;

    // Motion, in the game clock's seconds. The picture is the new one at
    // once (what the piece is); only what is painted moves.
    // Turns over from the picture shown to `picture`, beginning at `now`.
    void turnTo(const QPixmap& picture, QSize size, double now);
    // A found pair's moment in `colour`, beginning at `at`.
    void glow(double at, const QColor& colour);
    void fadeOut(double now);
    // Glides to its place from `from` (board pixels), beginning at `at`.
    void glideFrom(QPoint from, double at);
    // The quiet mark of a found piece that stays on the board.
    void setFoundMark(bool on);
    bool hasFoundMark() const { return m_foundMark; }
    const PieceMotion& motion() const { return m_motion; }
    bool moving(double now) const { return m_motion.end() > now; }
    // The frame of `now`: a gliding piece moves, a moving one is painted again.
    void frame(double now);
    // Every motion at its end, the piece at rest at its place.
    void endMotion();

signals:
    void clicked(int index);
    // Any mouse button pressed on the piece: the keyboard's frame hides.
    void pressedByMouse(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void paintMoving(QPainter& p, double now);
    void paintFoundMark(QPainter& p, const QRectF& card, double strength);

    int m_index;
    QPixmap m_picture;
    bool m_keyFrame = false;
    bool m_highContrast = false;
    QPoint m_place;
    PieceMotion m_motion;
    QPixmap m_from; // the side a turn leaves
    QColor m_glowColour;
    bool m_foundMark = false;
};

// The board's surface: what is painted on it (background, empty places) stays
// until the next deal, kept as the drawing itself and drawn again at each
// paint (a window-sized picture would take 8 MB at 1920x1080, the drawing
// holds the background at its own size); the pieces are its children. It is the board's one
// stop in the Tab order and hands its keys on: the arrows, Home and End move,
// Enter and Space turn, Escape asks to quit.
class BoardSurface : public QWidget {
    Q_OBJECT
public:
    explicit BoardSurface(QWidget* parent);
    // A new, black surface; paint on it.
    SurfaceLayer& clear();
    // Paint over what the surface shows.
    SurfaceLayer& surface();
    // What the surface shows, at the screen's pixel ratio.
    QImage toImage() const;
    // The piece the keyboard is on (screen readers follow it), or none.
    void setKeyPiece(PieceImage* piece) { m_keyPiece = piece; }
    PieceImage* keyPiece() const { return m_keyPiece; }
    // A shown pair or miss waits: screen readers hear it once for the board,
    // while every piece keeps its own state.
    void setBusy(bool busy);
    bool busy() const { return m_busy; }

signals:
    void moveKey(int move); // a BoardMove
    void turnKey();
    void escapeKey();
    void pressedByMouse();
    void focusChanged(bool in, bool byKey); // byKey: Tab or Backtab brought it

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void paintLayers(QPainter& p) const;

    std::deque<SurfaceLayer> m_layers; // painted in this order; a painter keeps its layer while others are added
    QPointer<PieceImage> m_keyPiece;
    bool m_busy = false;
};

} // namespace quendo

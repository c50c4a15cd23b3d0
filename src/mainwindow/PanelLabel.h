// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label of the side panel: plain text with a dark rim, so that it stays
// readable on the panel's picture, cut with an ellipsis where it is longer
// than the label, and with an arrow before it when it names the player on
// turn (the turn is shown by more than the colour).

#include <QLabel>

namespace quendo {

class PanelLabel : public QLabel {
    Q_OBJECT
public:
    explicit PanelLabel(const QString& text, QWidget* parent = nullptr);

    // The text as it fits the label's width now ("Maximilian" may show as "Maxi…").
    QString shownText() const;

    // The dark rim around the glyphs (on by default); a plain ground needs none.
    void setRim(bool on);
    // The arrow before the text, and the room it takes.
    void setTurnMark(bool on);
    bool hasTurnMark() const { return m_turnMark; }
    int turnMarkWidth() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect textRect() const;
    bool m_turnMark = false;
    bool m_rim = true;
};

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label of the side panel: plain text with a dark rim, so that white stays
// readable on the orange of the player on turn and on the panel's picture,
// and cut with an ellipsis where it is longer than the label.

#include <QLabel>

namespace quendo {

class PanelLabel : public QLabel {
    Q_OBJECT
public:
    explicit PanelLabel(const QString& text, QWidget* parent = nullptr);

    // The text as it fits the label's width now ("Maximilian" may show as "Maxi…").
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check box whose caption wraps onto further lines inside its fixed size,
// as a plain check box would cut a long translation off. The caption's "&"
// marks the key that toggles the box.

#include <QCheckBox>

class QLabel;

namespace quendo {

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    // The label that shows the caption (for tests of its fit).
    QLabel* captionLabel() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void placeLabel();
    QLabel* m_label;
};

} // namespace quendo

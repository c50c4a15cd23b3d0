// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/WrapCheckBox.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

namespace quendo {

WrapCheckBox::WrapCheckBox(QWidget* parent) : QCheckBox(parent), m_label(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("caption"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clicks on the caption reach the box; its "&" key clicks it too.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setBuddy(this);
    placeLabel();
}

void WrapCheckBox::setCaption(const QString& caption)
{
    m_label->setText(caption);
    setAccessibleName(QString(caption).remove(QLatin1Char('&')));
}

QString WrapCheckBox::caption() const { return m_label->text(); }

void WrapCheckBox::resizeEvent(QResizeEvent* e)
{
    QCheckBox::resizeEvent(e);
    placeLabel();
}

// The whole box takes clicks, caption included, as the empty text of the
// check box itself would leave only the indicator.
bool WrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void WrapCheckBox::placeLabel()
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    m_label->setGeometry(contents.left(), 0, std::max(0, width() - contents.left()), height());
}

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/BoardAccessible.h"

#include "mainwindow/PieceImage.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quendo {

namespace {

class PieceAccessible : public QAccessibleWidget {
public:
    explicit PieceAccessible(PieceImage* piece) : QAccessibleWidget(piece, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const auto* piece = static_cast<PieceImage*>(widget());
        const auto* board = qobject_cast<BoardSurface*>(piece->parentWidget());
        st.focusable = true;
        st.focused = board && board->hasFocus() && board->keyPiece() == piece;
        return st;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<PieceImage*>(widget())->press();
        else
            QAccessibleWidget::doAction(name);
    }
};

class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(BoardSurface* board) : QAccessibleWidget(board, QAccessible::List) {}

    QAccessibleInterface* focusChild() const override
    {
        const auto* board = static_cast<BoardSurface*>(widget());
        if (PieceImage* p = board->keyPiece(); p && board->hasFocus() && p->isVisible())
            return QAccessible::queryAccessibleInterface(p);
        return QAccessibleWidget::focusChild();
    }
};

QAccessibleInterface* boardFactory(const QString&, QObject* o)
{
    if (auto* p = qobject_cast<PieceImage*>(o))
        return new PieceAccessible(p);
    if (auto* b = qobject_cast<BoardSurface*>(o))
        return new SurfaceAccessible(b);
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

void announceName(QWidget* w, const QString& text)
{
    if (!w)
        return;
    w->setAccessibleName(text);
    QAccessibleEvent e(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

void announceDescription(QWidget* w, const QString& text)
{
    if (!w)
        return;
    w->setAccessibleDescription(text);
    QAccessibleEvent e(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

} // namespace quendo

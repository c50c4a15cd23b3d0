// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/BoardAccessible.h"

#include "mainwindow/PieceImage.h"

#include <QAccessibleWidget>
#include <algorithm>

namespace quendo {

namespace {

// Name of the dynamic property that setAccessibleRole writes and boardFactory reads back; it holds
// the role as an int.
const char* const RoleProperty = "quendoAccessibleRole";

// A piece shows as a button, and it reports focus only while the board has keyboard focus and this
// piece is the board's key piece.
class PieceAccessible : public QAccessibleWidget {
public:
    explicit PieceAccessible(PieceImage* piece) : QAccessibleWidget(piece, QAccessible::Button) { }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const auto* piece = static_cast<PieceImage*>(widget());
        const auto* board = qobject_cast<BoardSurface*>(piece->parentWidget());
        // Every piece is marked focusable, whatever its state, so readers can step onto pieces
        // that are already up or found too.
        st.focusable = true;
        st.focused = board && board->hasFocus() && board->keyPiece() == piece;
        // A piece up, found or removed takes no click; its name says so,
        // "grayed" would not.
        st.disabled = false;
        return st;
    }

    // The press action is listed first, ahead of the inherited actions.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        // Any action other than press goes to the base class, so the inherited actions keep
        // working.
        if (name == pressAction())
            static_cast<PieceImage*>(widget())->press();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The board lists the pieces in play only: the images not dealt and the
// pieces taken off the board are hidden and not the player's business.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(BoardSurface* board) : QAccessibleWidget(board, QAccessible::List) { }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        // The list reports busy whenever the board's busy() does.
        st.busy = static_cast<BoardSurface*>(widget())->busy();
        return st;
    }

    QAccessibleInterface* focusChild() const override
    {
        const auto* board = static_cast<BoardSurface*>(widget());
        // The key piece counts as the focused child only when the board has focus and the piece is
        // visible; in any other case the base class decides.
        if (PieceImage* p = board->keyPiece(); p && board->hasFocus() && p->isVisible())
            return QAccessible::queryAccessibleInterface(p);
        return QAccessibleWidget::focusChild();
    }

    // The count, child() and indexOfChild() all rebuild the list from shown() on each call, so
    // their indices always agree with one another.
    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<PieceImage*> s = shown();
        if (index < 0 || index >= int(s.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(s[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<PieceImage*> s = shown();
        // The child is matched by the object behind it; a piece that is hidden, or any object that
        // is not a shown piece, gives -1.
        const auto it = std::find(s.begin(), s.end(), child->object());
        return it == s.end() ? -1 : int(it - s.begin());
    }

private:
    // Takes the board's direct PieceImage children that are not explicitly hidden and sorts them
    // by index(), so the reader's order follows the pieces' indices, not their creation order.
    std::vector<PieceImage*> shown() const
    {
        std::vector<PieceImage*> pieces;
        for (PieceImage* p : widget()->findChildren<PieceImage*>(Qt::FindDirectChildrenOnly))
            if (!p->isHidden())
                pieces.push_back(p);
        std::sort(pieces.begin(), pieces.end(),
                  [](const PieceImage* a, const PieceImage* b) { return a->index() < b->index(); });
        return pieces;
    }
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice* n) : QAccessibleWidget(n, QAccessible::Notification) { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Notice*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The specific classes are checked first. Other widgets get a plain interface only when they carry
// the role property; nullptr leaves the object to Qt's own factories.
QAccessibleInterface* boardFactory(const QString&, QObject* o)
{
    if (auto* p = qobject_cast<PieceImage*>(o))
        return new PieceAccessible(p);
    if (auto* b = qobject_cast<BoardSurface*>(o))
        return new SurfaceAccessible(b);
    if (auto* n = qobject_cast<Notice*>(o))
        return new NoticeAccessible(n);
    if (o && o->isWidgetType())
        if (const QVariant role = o->property(RoleProperty); role.isValid())
            return new QAccessibleWidget(static_cast<QWidget*>(o), QAccessible::Role(role.toInt()));
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    // A function-local static is initialised only once, so calling this repeatedly still installs
    // the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

void setAccessibleRole(QWidget* w, QAccessible::Role role) { w->setProperty(RoleProperty, int(role)); }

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

// A 1×1 widget at the corner that is invisible to the mouse and to focus, and that starts hidden,
// so it is heard only when show() is called.
Notice::Notice(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Notice::show(const QString& text)
{
    m_text = text;
    // Readers speak a notification when it appears, so it appears anew.
    hide();
    QWidget::show();
}

Announcer::Announcer(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("announcer"));
    for (std::size_t i = 0; i < m_notices.size(); ++i) {
        m_notices[i] = new Notice(window);
        m_notices[i]->setObjectName(QStringLiteral("notice_%1").arg(i));
    }
}

// Empty texts are dropped. The others go round the four notices: with m_next at 3, notice 3 shows
// the text and m_next wraps to 0, so a notice is reused only after three others.
void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    m_said = text;
    m_notices[m_next]->show(text);
    m_next = (m_next + 1) % m_notices.size();
    emit spoken(text);
}

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/frmOpt.h"

#include "app/HighContrast.h"
#include "app/Settings.h"
#include "cardsets/SetPlay.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/Board.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/PairKind.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "options/SwitchRows.h"
#include "options/WrapCheckBox.h"
#include "pictures/CardSet.h"
#include "pictures/DialogGrowth.h"
#include "pictures/MotifNames.h"
#include "pictures/PictureFile.h"
#include "players/History.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {

// Set as the dialog's object name and passed to every Procedure in this file.
const QString Form = QStringLiteral("frmOpt");

// Places a first-page label at its fixed design rectangle and names it "Label_<index>". Its buddy
// takes the focus from the label's "&" key.
QLabel* makeLabel(QWidget* parent, int index, const QRect& place, QWidget* buddy)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Label_%1").arg(index));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(place);
    l->setBuddy(buddy);
    return l;
}

QComboBox* makeList(QWidget* parent, const QString& name, const QRect& place, const QStringList& entries)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(place);
    c->addItems(entries);
    c->setCurrentIndex(-1); // no entry selected until the load step picks one
    return c;
}

// Selecting an entry that the list does not have is an invalid value.
void selectEntry(QComboBox* list, int index)
{
    // An index of -1 or one past the end throws ErrInvalidCall naming the list. For example, index
    // 9 in a list of six gives "cmbSize = 9".
    if (index < 0 || index >= list->count())
        throw QuendoError(ErrInvalidCall, QStringLiteral("%1 = %2").arg(list->objectName()).arg(index));
    list->setCurrentIndex(index);
}

// The sizes of the screen that the card set fills: a set of fewer photos
// offers no board with more pairs than it has photos.
int sizesOffered()
{
    const ProgramState& s = program();
    return boardSizesOffered(s.ThemeNo, s.MaxBoardSize, s.MotifCount);
}

// The entry of the display-time list that shows these seconds, or -1.
int listedTime(double seconds)
{
    // Times are compared within 1e-6, not exactly, so a time that went through text and back still
    // finds its entry.
    for (std::size_t i = 0; i < DisplayTimeSeconds.size(); ++i)
        if (std::abs(DisplayTimeSeconds[i] - seconds) < 1e-6)
            return static_cast<int>(i);
    return -1;
}

// A text with its number where "%1" stands (after it, where a language file lacks the text's place).
QString withNumber(const QString& text, int n)
{
    // A text "Seat %1" with 2 gives "Seat 2". A text "Seat" with no "%1" also gives "Seat 2".
    return text.contains(QStringLiteral("%1")) ? text.arg(n) : text + QLatin1Char(' ') + QString::number(n);
}

// The entry after the list's own that shows a freely chosen time.
constexpr int FreeTimeEntry = static_cast<int>(DisplayTimeSeconds.size());

} // namespace

// The number keeps three significant digits. With "," as the mark, 2.5 becomes "2,5"; a unit
// lacking "%1" then gives "2,5 s".
QString secondsText(double seconds)
{
    QString number = QString::number(seconds, 'g', 3);
    const QString mark = GetLang(text::DecimalMark);
    if (!mark.isEmpty())
        number.replace(QLatin1Char('.'), mark);
    QString unit = GetLang(text::SecondsUnit);
    if (!unit.contains(QStringLiteral("%1")))
        unit = QStringLiteral("%1 s");
    return unit.arg(number);
}

// The order matters. The pages exist before the controls placed on them. The players page connects
// to the name boxes and cmbSpieler, so it comes after buildControls. SwitchRows needs m_accessRows
// from addLookPage. fitPages measures all pages, and Form_Load runs last, with every handler
// connected.
frmOpt::frmOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The file chooser is a member, and its caller checks it before use. This default asks through
    // a file dialog, starting in the home folder.
    ownPictureFile = [](QWidget* owner) {
        QString title = GetLang(text::OwnPicture);
        // The menu text, without its ellipsis character, becomes the file dialog's title.
        title.remove(QChar(0x2026));
        return QFileDialog::getOpenFileName(owner, title, QDir::homePath(),
                                            QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
    };
    buildPages();
    buildControls();
    addPlayersPage();
    addPacePage();
    addPairsPage();
    addLookPage();
    m_accessRows->addWidget(new SwitchRows(pages[LookPage]));
    fitPages();
    // Centring comes after fitPages so that rect() already has the fixed size. Without a parent,
    // the primary screen is used.
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

// Each page gets a tab at the same time, so a stack index is always the same tab index. Tab texts
// stay empty until Form_Activate.
QWidget* frmOpt::addPage(const QString& name)
{
    auto* page = new QWidget(stkPages);
    page->setObjectName(name);
    stkPages->addWidget(page);
    tabPages->addTab(QString());
    return page;
}

void frmOpt::buildPages()
{
    // A tab bar over the pages rather than a tab widget: the first page keeps
    // its design's places, and OK lies at the same place over every page.
    tabPages = new QTabBar(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setDrawBase(true);
    tabPages->setExpanding(false);
    // Every tab shows: the dialog is as wide as they need (fitPages).
    tabPages->setUsesScrollButtons(false);
    stkPages = new QStackedWidget(this);
    stkPages->setObjectName(QStringLiteral("stkPages"));
    const QStringList names{QStringLiteral("pagGame"), QStringLiteral("pagPlayers"), QStringLiteral("pagPace"),
                            QStringLiteral("pagPairs"), QStringLiteral("pagLook")};
    for (int i = 0; i < PageCount; ++i)
        pages[static_cast<std::size_t>(i)] = addPage(names[i]);
    connect(tabPages, &QTabBar::currentChanged, this, &frmOpt::showPage);
    // The keys of every tabbed dialog: Ctrl+Tab and Ctrl+Page Down go on, the others back.
    const auto step = [this](int by) { showPage((currentPage() + by + PageCount) % PageCount); };
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [step] { step(-1); });
}

void frmOpt::showPage(int page)
{
    // An index outside the pages, such as -1, changes nothing.
    if (page < 0 || page >= PageCount)
        return;
    stkPages->setCurrentIndex(page);
    // The shortcuts call this directly. Moving the tab then emits currentChanged back here, which
    // only sets the same stack index again.
    if (tabPages->currentIndex() != page)
        tabPages->setCurrentIndex(page);
}

int frmOpt::currentPage() const { return stkPages->currentIndex(); }

void frmOpt::buildControls()
{
    QWidget* game = pages[GamePage];
    fraNamen = new QFrame(game);
    fraNamen->setObjectName(QStringLiteral("fraNamen"));
    fraNamen->setFrameShape(QFrame::Box);
    fraNamen->setFrameShadow(QFrame::Sunken);
    // The frame's fixed design rectangle holds the player count and the four name boxes.
    fraNamen->setGeometry(8, 8, 145, 201);

    cmbSpieler = makeList(fraNamen, QStringLiteral("cmbSpieler"), {80, 32, 47, 21},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The label comes first so that the list lies over it.
    Label[0] = makeLabel(fraNamen, 0, {8, 16, 121, 41}, cmbSpieler);
    cmbSpieler->raise();
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLineEdit(fraNamen);
        t->setObjectName(QStringLiteral("txtSpieler_%1").arg(i));
        // Four boxes at 32-pixel steps from y 64, below the player count.
        t->setGeometry(16, 64 + 32 * i, 113, 19);
        // The dialog watches their focus-in so that arriving in a box selects its name
        // (eventFilter).
        t->installEventFilter(this);
        txtSpieler[static_cast<std::size_t>(i)] = t;
    }

    cmbSize = makeList(game, QStringLiteral("cmbSize"), {280, 16, 47, 21}, {});
    Label[1] = makeLabel(game, 1, {168, 16, 97, 33}, cmbSize);
    // Filled with the language's numbers and unit at load.
    cmbTime = makeList(game, QStringLiteral("cmbTime"), {264, 56, 63, 21}, {});
    Label[2] = makeLabel(game, 2, {168, 56, 93, 33}, cmbTime);

    chkRemove = new WrapCheckBox(game);
    chkRemove->setObjectName(QStringLiteral("chkRemove"));
    // A WrapCheckBox, so a long translation wraps inside the fixed 129 by 33 pixels.
    chkRemove->setGeometry(176, 96, 129, 33);
    chkSwap = new WrapCheckBox(game);
    chkSwap->setObjectName(QStringLiteral("chkSwap"));
    chkSwap->setGeometry(176, 136, 129, 33);

    // OK belongs to the dialog: at its place on the first page, and there on every page.
    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);

    OK->setFocus();

    // These connects come after the lists were filled and cleared, so building them calls no
    // handler.
    connect(cmbSpieler, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSpieler_Click);
    connect(cmbSize, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSize_Click);
    connect(cmbTime, &QComboBox::currentIndexChanged, this, &frmOpt::cmbTime_Click);
    connect(chkRemove, &QCheckBox::toggled, this, &frmOpt::chkRemove_Click);
    connect(chkSwap, &QCheckBox::toggled, this, &frmOpt::chkSwap_Click);
    connect(OK, &QPushButton::clicked, this, &frmOpt::OK_Click);
}

namespace {

// A page of rows: its margins leave OK's corner free.
QGridLayout* pageGrid(QWidget* page)
{
    auto* g = new QGridLayout(page);
    // OK's top lies 50 pixels above the page's bottom (fitPages), so a 56-pixel bottom margin
    // keeps the rows clear of it.
    g->setContentsMargins(12, 12, 12, 56);
    g->setVerticalSpacing(8);
    g->setHorizontalSpacing(10);
    return g;
}

WrapCheckBox* rowCheckBox(QWidget* page, const QString& name)
{
    auto* c = new WrapCheckBox(page);
    c->setObjectName(name);
    c->setMinimumHeight(36);
    // Expanding width lets the caption use the row's whole width to wrap.
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

QLabel* rowLabel(QWidget* page, const QString& name, QWidget* buddy)
{
    auto* l = new QLabel(page);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Who each seat is, from the list of players, and who plays it, beside the seat's name.
void frmOpt::addPlayersPage()
{
    QWidget* page = pages[PlayersPage];
    QGridLayout* g = pageGrid(page);
    // An entry's index is what cmbComputer_Click stores for the seat, so the order of these four
    // entries matters.
    const QStringList kinds{GetLang(text::Person), GetLang(text::ComputerEasy), GetLang(text::ComputerMedium),
                            GetLang(text::ComputerHard)};
    // Each seat is one grid row: name label, picture button, player list and who-plays list in
    // columns 0 to 3. Column 4 takes the spare width.
    for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
        auto* who = new QComboBox(page);
        who->setObjectName(QStringLiteral("cmbPlayer_%1").arg(i));
        // Wide enough for its fixed entries and a name of some length, whatever the list holds.
        who->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // At least 12 characters, or the longer of the two fixed entries if that is more.
        who->setMinimumContentsLength(std::max<int>({12, int(GetLang(text::PlayerAsTyped).size()),
                                                     int(GetLang(text::NewPlayer).size())}));
        who->setIconSize(QSize(20, 20));
        cmbPlayer[i] = who;
        auto* picture = new QToolButton(page);
        picture->setObjectName(QStringLiteral("cmdPicture_%1").arg(i));
        picture->setIconSize(QSize(20, 20));
        picture->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(picture);
        // Built-in pictures: the animals' cards.
        const QImage strip = loadStrip(8, {});
        // The strip is cut into a 10 by 4 grid. For m = 12, the cell is column (11 % 10) = 1 and
        // row (11 / 10) = 1.
        const QSize cell(strip.width() / 10, strip.height() / 4);
        for (int m = 1; m <= 12; ++m) {
            const QImage face =
                strip.copy(QRect(QPoint(((m - 1) % 10) * cell.width(), ((m - 1) / 10) * cell.height()), cell));
            QAction* a = menu->addAction(QIcon(QPixmap::fromImage(face)), QString());
            a->setObjectName(QStringLiteral("mnuPicture_%1").arg(m));
            // The picture stored is motifPicture(8, m), the same set and number as the icon in the
            // menu.
            connect(a, &QAction::triggered, this, [this, i, m] { setPicture(int(i), players::motifPicture(8, m)); });
        }
        menu->addSeparator();
        QAction* own = menu->addAction(QString());
        own->setObjectName(QStringLiteral("mnuOwnPicture"));
        connect(own, &QAction::triggered, this, [this, i] {
            // A cancelled file dialog gives an empty name and changes nothing.
            const QString file = ownPictureFile ? ownPictureFile(this) : QString();
            if (!file.isEmpty())
                setPicture(int(i), file);
        });
        picture->setMenu(menu);
        cmdPicture[i] = picture;
        auto* c = new QComboBox(page);
        c->setObjectName(QStringLiteral("cmbComputer_%1").arg(i));
        c->addItems(kinds);
        c->setCurrentIndex(-1); // the load step selects
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cmbComputer[i] = c;
        // The seat label's buddy is the player list, so the "&1".."&4" keys set by showSeatNames
        // focus that list.
        lblSeat[i] = rowLabel(page, QStringLiteral("lblSeat_%1").arg(i), who);
        // No wrapping, and at most 140 pixels, so a long typed name cannot widen the page.
        lblSeat[i]->setWordWrap(false);
        lblSeat[i]->setMaximumWidth(140);
        g->addWidget(lblSeat[i], int(i), 0);
        g->addWidget(picture, int(i), 1);
        g->addWidget(who, int(i), 2);
        g->addWidget(c, int(i), 3);
        connect(who, &QComboBox::currentIndexChanged, this, [this, i] { cmbPlayer_Click(static_cast<int>(i)); });
        connect(c, &QComboBox::currentIndexChanged, this, [this, i] { cmbComputer_Click(static_cast<int>(i)); });
        // The seat is named as it is typed on the first page.
        connect(txtSpieler[i], &QLineEdit::textChanged, this, &frmOpt::showSeatNames);
        // A changed name also moves the player list to the matching player, or to "as typed".
        connect(txtSpieler[i], &QLineEdit::textChanged, this, &frmOpt::followTypedNames);
    }
    lblPlayersNote = rowLabel(page, QStringLiteral("lblPlayersNote"), nullptr);
    // The note spans all five columns below the seats.
    g->addWidget(lblPlayersNote, int(cmbComputer.size()), 0, 1, 5);
    g->setColumnStretch(4, 1);
    // The row below the note takes the spare height, so the rows stay at the top.
    g->setRowStretch(int(cmbComputer.size()) + 1, 1);
    // A seat without a player has no one to choose; the choice keeps its value.
    connect(cmbSpieler, &QComboBox::currentIndexChanged, this, [this] {
        for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
            // Qt calls this after cmbSpieler_Click, which was connected first, so NumPlayers
            // already holds the new count here.
            const bool seated = static_cast<int>(i) < program().NumPlayers;
            for (QWidget* w : {static_cast<QWidget*>(cmbComputer[i]), static_cast<QWidget*>(cmbPlayer[i]),
                               static_cast<QWidget*>(lblSeat[i])})
                w->setEnabled(seated);
            // The picture button also needs a listed player, because setPicture stores nothing
            // without one.
            cmdPicture[i]->setEnabled(seated && seatPlayer(int(i)));
        }
    });
}

// Finds the listed player whose name is in the seat's name box. An unknown name or seat gives
// null. The const_cast is needed because the players live in m_players, which this dialog changes
// and stores.
players::Player* frmOpt::seatPlayer(int i)
{
    if (i < 0 || i >= int(txtSpieler.size()))
        return nullptr;
    return const_cast<players::Player*>(players::playerNamed(m_players, txtSpieler[std::size_t(i)]->text()));
}

void frmOpt::showPlayerChoices()
{
    const auto iconOf = [](const players::Player& p) {
        // A built-in picture is cut from its strip in the same 10 by 4 grid as the menu. The motif
        // number is 1-based, hence the - 1.
        if (const auto motif = players::pictureMotif(p.picture)) {
            const QImage s = loadStrip(motif->first, {});
            const QSize cell(s.width() / 10, s.height() / 4);
            const int m = motif->second - 1;
            return QIcon(
                QPixmap::fromImage(s.copy(QRect(QPoint((m % 10) * cell.width(), (m / 10) * cell.height()), cell))));
        }
        QImage own;
        // A picture of one's own that is gone or damaged shows no icon; the player stays.
        if (!p.picture.isEmpty())
            try {
                own = readPicture(p.picture, ErrFileNotFound);
            } catch (const QuendoError&) {
                own = QImage();
            }
        // A picture of one's own is scaled to fit 40 by 40, keeping its proportions.
        return own.isNull()
            ? QIcon()
            : QIcon(QPixmap::fromImage(own.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    };
    // Each list is rebuilt with its signals blocked, so clearing and filling call no
    // cmbPlayer_Click. Entry 0 carries empty data for "as typed", each player carries their key,
    // and the last entry carries "+" for a new player.
    for (std::size_t i = 0; i < cmbPlayer.size(); ++i) {
        const QSignalBlocker quiet(cmbPlayer[i]);
        cmbPlayer[i]->clear();
        cmbPlayer[i]->addItem(GetLang(text::PlayerAsTyped), QString());
        for (const players::Player& p : m_players)
            cmbPlayer[i]->addItem(iconOf(p), p.name, p.key);
        cmbPlayer[i]->addItem(GetLang(text::NewPlayer), QStringLiteral("+"));
    }
    // The rebuilt lists lost their selection; followTypedNames picks it again from the name boxes.
    followTypedNames();
    // Entries that could not be read show under the heading text, one per line. With no problems,
    // the note is empty.
    lblPlayersNote->setText(m_playerProblems.isEmpty() ? QString()
                                                       : GetLang(text::PlayersSkipped) + QLatin1Char('\n')
                                    + m_playerProblems.join(QLatin1Char('\n')));
}

void frmOpt::followTypedNames()
{
    for (std::size_t i = 0; i < cmbPlayer.size(); ++i) {
        const players::Player* p = seatPlayer(int(i));
        const QSignalBlocker quiet(cmbPlayer[i]);
        // A seat whose name matches no player, or whose player's key is missing from the list,
        // shows entry 0 ("as typed"), because findData's -1 is raised to 0.
        cmbPlayer[i]->setCurrentIndex(p ? std::max(0, cmbPlayer[i]->findData(p->key)) : 0);
        // The picture button is enabled only for a listed player on a seat in play. Its icon is
        // the selected entry's icon, which is empty for "as typed".
        cmdPicture[i]->setEnabled(p && cmbPlayer[i]->isEnabled());
        cmdPicture[i]->setIcon(cmbPlayer[i]->itemIcon(cmbPlayer[i]->currentIndex()));
    }
}

void frmOpt::cmbPlayer_Click(int i)
{
    // Seats outside the lists are ignored.
    const auto k = static_cast<std::size_t>(i);
    if (k >= cmbPlayer.size())
        return;
    Procedure p{Form, QStringLiteral("cmbPlayer_Click")};
    const QString key = cmbPlayer[k]->currentData().toString();
    if (key.isEmpty())
        return; // the name as typed stays
    // A listed player's name goes into the seat's box. Its textChanged then relabels the seat and
    // reselects the list. Only the first seat's player brings their settings into the options.
    if (key != QLatin1String("+")) {
        for (const players::Player& who : m_players)
            if (who.key == key) {
                txtSpieler[k]->setText(who.name);
                if (i == 0)
                    p.run([&] { applyPlayerSettings(who); });
            }
        return;
    }
    // A new player: their name, a picture of their own from the built-in
    // ones, and the settings in force now.
    const QString name = dialogs().input(this, GetLang(text::NewPlayerTitle), GetLang(text::NewPlayerPrompt)).trimmed();
    // A cancelled, disallowed or already taken name adds no one, and a message appears only for a
    // non-empty name. followTypedNames moves the list off the "+" entry again.
    if (name.isEmpty() || !players::nameAllowed(name) || players::playerNamed(m_players, name)) {
        if (!name.isEmpty())
            dialogs().message(this, GetLang(text::NewPlayerTitle), GetLang(text::NameNotAllowed), MsgButtons::Ok,
                              MsgIcon::Warning);
        followTypedNames();
        return;
    }
    const ProgramState& s = program();
    players::Player fresh;
    fresh.name = name;
    fresh.key = players::playerKey(name);
    // If the key is taken, the loop tries the name with 0, 1, 2 ... appended. For a name X whose
    // key is taken, the next try is playerKey("X0").
    for (int n = 0;
         std::any_of(m_players.begin(), m_players.end(), [&](const players::Player& q) { return q.key == fresh.key; });
         ++n)
        fresh.key = players::playerKey(name + QString::number(n)); // a name once renamed away keeps its key
    // New players cycle through the 12 built-in pictures by list size: with 12 players listed, the
    // next one gets motif 12 % 12 + 1 = 1.
    fresh.picture = players::motifPicture(8, int(m_players.size() % 12) + 1);
    // The new player starts with the settings the options hold now.
    fresh.displayTime = s.DisplayTime;
    fresh.untilClick = s.WaitForClick;
    fresh.clockShown = s.ClockShown;
    fresh.pairKind = s.PairKind;
    fresh.language = s.LangIndex;
    m_players << fresh;
    // If storing fails, the new player is taken off the list again.
    if (!p.run([&] { storePlayers(); }))
        m_players.removeLast();
    // The lists are rebuilt first, so that setting the name then selects the new entry through
    // followTypedNames.
    showPlayerChoices();
    txtSpieler[k]->setText(fresh.name);
}

void frmOpt::setPicture(int i, const QString& picture)
{
    // A seat without a listed player gets no picture.
    players::Player* who = seatPlayer(i);
    if (!who)
        return;
    Procedure p{Form, QStringLiteral("setPicture")};
    const QString before = who->picture;
    who->picture = picture;
    // If storing fails, the player keeps the old picture; the lists are rebuilt either way.
    if (!p.run([&] { storePlayers(); }))
        who->picture = before;
    showPlayerChoices();
}

// The entries that could not be read go back into the file as they were: nothing is lost.
void frmOpt::storePlayers() { players::savePlayers(m_players, players::playersFile(), m_unread); }

void frmOpt::applyPlayerSettings(const players::Player& who)
{
    // Only what the player has; the rest stays as the options have it.
    const players::Player taken = who; // the list may change under the handlers below
    // The setters below run their handlers, and those call keepPlayerSettings. The flag stops them
    // from writing half-applied settings back into the player. The scope guard clears the flag
    // even if a handler throws.
    m_applyingPlayer = true;
    const auto done = qScopeGuard([this] { m_applyingPlayer = false; });
    if (taken.displayTime)
        spnDisplayTime->setValue(*taken.displayTime);
    if (taken.untilClick)
        chkWaitClick->setChecked(*taken.untilClick);
    if (taken.clockShown)
        chkClock->setChecked(*taken.clockShown);
    if (taken.pairKind)
        if (const int at = cmbPairKind->findData(*taken.pairKind); at >= 0)
            cmbPairKind->setCurrentIndex(at);
    // The language changes only if it differs and has a language file. Form_Activate then redoes
    // every text in it.
    if (taken.language && *taken.language != program().LangIndex
        && !program().LangFiles[std::size_t(*taken.language)].isEmpty()) {
        chooseLanguage(*taken.language);
        Form_Activate();
    }
}

void frmOpt::keepPlayerSettings()
{
    // The first seat's listed player keeps what the options now say.
    players::Player* who = seatPlayer(0);
    // Only when no player is being applied, the first seat has a listed player, and the list shows
    // that player rather than "as typed".
    if (m_applyingPlayer || !who || cmbPlayer[0]->currentData().toString() != who->key)
        return;
    const ProgramState& s = program();
    players::Player now = *who;
    now.displayTime = s.DisplayTime;
    now.untilClick = s.WaitForClick;
    now.clockShown = s.ClockShown;
    now.pairKind = s.PairKind;
    now.language = s.LangIndex;
    // Unchanged settings write nothing. A change replaces the player and stores the whole list.
    if (now == *who)
        return;
    *who = now;
    storePlayers();
}

void frmOpt::showSeatNames()
{
    for (std::size_t i = 0; i < lblSeat.size(); ++i) {
        // "&" is the access key of the seat's row, never one typed in a name.
        QString name = txtSpieler[i]->text();
        // A name "A & B" on the first seat becomes "&1. A && B". It shows as "1. A & B", with 1 as
        // the access key.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        lblSeat[i]->setText(QStringLiteral("&%1. %2").arg(i + 1).arg(name));
    }
}

// The display time chosen freely, the wait for a click and the clock.
void frmOpt::addPacePage()
{
    QWidget* page = pages[PacePage];
    QGridLayout* g = pageGrid(page);
    spnDisplayTime = new QDoubleSpinBox(page);
    spnDisplayTime->setObjectName(QStringLiteral("spnDisplayTime"));
    spnDisplayTime->setRange(kMinDisplayTime, kMaxDisplayTime);
    spnDisplayTime->setSingleStep(0.5);
    spnDisplayTime->setDecimals(1);
    spnDisplayTime->setAccelerated(true);
    lblDisplayTime = rowLabel(page, QStringLiteral("lblDisplayTime"), spnDisplayTime);
    chkWaitClick = rowCheckBox(page, QStringLiteral("chkWaitClick"));
    lblPaceNote = rowLabel(page, QStringLiteral("lblPaceNote"), nullptr);
    chkClock = rowCheckBox(page, QStringLiteral("chkClock"));
    chkSuggest = rowCheckBox(page, QStringLiteral("chkSuggest"));
    g->addWidget(lblDisplayTime, 0, 0);
    g->addWidget(spnDisplayTime, 0, 1);
    // The check boxes and the note span three columns. Column 2 takes the spare width, so the spin
    // box keeps its own.
    g->addWidget(chkWaitClick, 1, 0, 1, 3);
    g->addWidget(lblPaceNote, 2, 0, 1, 3);
    g->addWidget(chkClock, 3, 0, 1, 3);
    g->addWidget(chkSuggest, 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(5, 1);
    connect(spnDisplayTime, &QDoubleSpinBox::valueChanged, this, &frmOpt::spnDisplayTime_Changed);
    connect(chkWaitClick, &QCheckBox::toggled, this, &frmOpt::chkWaitClick_Click);
    connect(chkClock, &QCheckBox::toggled, this, &frmOpt::chkClock_Click);
    connect(chkSuggest, &QCheckBox::toggled, this, &frmOpt::chkSuggest_Click);
}

void frmOpt::addPairsPage()
{
    QWidget* page = pages[PairsPage];
    QGridLayout* g = pageGrid(page);
    cmbPairKind = new QComboBox(page);
    cmbPairKind->setObjectName(QStringLiteral("cmbPairKind"));
    cmbSecondLanguage = new QComboBox(page);
    cmbSecondLanguage->setObjectName(QStringLiteral("cmbSecondLanguage"));
    // Each entry carries its kind number as data, and the handlers read that data, not the index,
    // because showPairKinds later leaves some kinds out.
    for (int k = 0; k < kPairKinds; ++k)
        cmbPairKind->addItem(GetLang(text::PairKindPictures + k), k);
    for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c)
        cmbSecondLanguage->addItem(GetLang(text::LanguageGerman + int(c)), kMotifNameLanguages[c]);
    for (QComboBox* c : {cmbPairKind, cmbSecondLanguage})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblPairKind = rowLabel(page, QStringLiteral("lblPairKind"), cmbPairKind);
    lblSecondLanguage = rowLabel(page, QStringLiteral("lblSecondLanguage"), cmbSecondLanguage);
    lblPairNote = rowLabel(page, QStringLiteral("lblPairNote"), nullptr);
    g->addWidget(lblPairKind, 0, 0);
    g->addWidget(cmbPairKind, 1, 0);
    g->addWidget(lblSecondLanguage, 2, 0);
    g->addWidget(cmbSecondLanguage, 3, 0);
    g->addWidget(lblPairNote, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    connect(cmbPairKind, &QComboBox::currentIndexChanged, this, &frmOpt::cmbPairKind_Click);
    connect(cmbSecondLanguage, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSecondLanguage_Click);
}

// Motion and the cards' size; the access options take the rows below them.
void frmOpt::addLookPage()
{
    QWidget* page = pages[LookPage];
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 56);
    v->setSpacing(8);
    chkAnimation = rowCheckBox(page, QStringLiteral("chkAnimation"));
    chkBigCards = rowCheckBox(page, QStringLiteral("chkBigCards"));
    v->addWidget(chkAnimation);
    v->addWidget(chkBigCards);
    m_accessRows = new QVBoxLayout;
    m_accessRows->setObjectName(QStringLiteral("accessRows"));
    v->addLayout(m_accessRows);
    // The high-contrast row goes into m_accessRows before the stretch, and SwitchRows is added
    // there afterwards.
    addHighContrastRow();
    v->addStretch(1);
    // Stored only when the player changes it: until then the desktop's wish decides.
    chkAnimation->setChecked(program().Animation);
    connect(chkAnimation, &QCheckBox::toggled, this, &frmOpt::chkAnimation_Click);
    connect(chkBigCards, &QCheckBox::toggled, this, &frmOpt::chkBigCards_Click);
}

void frmOpt::addHighContrastRow()
{
    QWidget* page = pages[LookPage];
    cmbHighContrast = new QComboBox(page);
    cmbHighContrast->setObjectName(QStringLiteral("cmbHighContrast"));
    cmbHighContrast->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // As the desktop, on, off: the order of the stored choice's none, true, false.
    for (int k = 0; k < 3; ++k)
        cmbHighContrast->addItem(QString(), k);
    lblHighContrast = rowLabel(page, QStringLiteral("lblHighContrast"), cmbHighContrast);
    auto* row = new QHBoxLayout;
    row->addWidget(lblHighContrast);
    row->addWidget(cmbHighContrast);
    row->addStretch(1);
    m_accessRows->addLayout(row);
    const std::optional<bool> chosen = program().HighContrast;
    // No stored choice selects entry 0, true selects 1 and false selects 2. This happens before
    // the connect, so showing it stores nothing.
    cmbHighContrast->setCurrentIndex(!chosen ? 0 : *chosen ? 1 : 2);
    connect(cmbHighContrast, &QComboBox::currentIndexChanged, this, &frmOpt::cmbHighContrast_Click);
}

void frmOpt::showHighContrastChoices()
{
    // The first entry says what the desktop gives now.
    cmbHighContrast->setItemText(0, GetLang(program().DesktopHighContrast ? text::ContrastAsDesktopOn
                                                                          : text::ContrastAsDesktopOff));
    cmbHighContrast->setItemText(1, GetLang(text::ContrastOn));
    cmbHighContrast->setItemText(2, GetLang(text::ContrastOff));
    lblHighContrast->setText(GetLang(text::HighContrastLabel));
}

void frmOpt::cmbHighContrast_Click()
{
    Procedure p{Form, QStringLiteral("cmbHighContrast_Click")};
    ProgramState& s = program();
    p.steps({
        [&] {
            // The data, not the index, decides: 0 clears the choice, 1 is on and 2 is off.
            const int k = cmbHighContrast->currentData().toInt();
            s.HighContrast = k == 0 ? std::nullopt : std::optional<bool>(k == 1);
        },
        [&] { writeSetting(keys::HighContrast, highContrastText(s.HighContrast)); },
    });
}

void frmOpt::fitPages()
{
    // The first page in the order it always had, the page tabs, then each page's
    // controls (only the shown page's take the focus), and round to OK.
    QWidget* order[] = {OK,           txtSpieler[0],  txtSpieler[1], txtSpieler[2], txtSpieler[3],     chkRemove,
                        cmbSize,      cmbTime,        chkSwap,       cmbSpieler,    tabPages,          cmdPicture[0],
                        cmbPlayer[0], cmbComputer[0], cmdPicture[1], cmbPlayer[1],  cmbComputer[1],    cmdPicture[2],
                        cmbPlayer[2], cmbComputer[2], cmdPicture[3], cmbPlayer[3],  cmbComputer[3],    spnDisplayTime,
                        chkWaitClick, chkClock,       chkSuggest,    cmbPairKind,   cmbSecondLanguage, chkAnimation,
                        chkBigCards};
    // Each widget leads to the next, from OK through chkBigCards, and then on to the high-contrast
    // list.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    setTabOrder(chkBigCards, cmbHighContrast);
    // The captions are the language's: set now so that the pages ask for their room.
    Form_Activate();
    QSize area(342, 226); // the first page's design
    // The width is the largest of the design width, the tab bar's width and each page's minimum
    // layout width.
    area.setWidth(std::max(area.width(), tabPages->sizeHint().width()));
    for (QWidget* page : pages)
        if (page->layout())
            area.setWidth(std::max(area.width(), page->layout()->totalMinimumSize().width()));
    // Then as high as the page that needs most at that width (wrapped captions and notes).
    for (QWidget* page : pages)
        if (QLayout* l = page->layout())
            area.setHeight(std::max(area.height(),
                                    l->hasHeightForWidth() ? l->totalHeightForWidth(area.width())
                                                           : l->totalMinimumSize().height()));
    const int tabHeight = tabPages->sizeHint().height();
    tabPages->setGeometry(0, 0, area.width(), tabHeight);
    stkPages->setGeometry(0, tabHeight, area.width(), area.height());
    // OK at its place on the first page, in the corner the other pages leave free.
    OK->setGeometry(area.width() - (342 - 248), tabHeight + area.height() - (226 - 176), 73, 41);
    OK->raise();
    // A fixed size: the window cannot be resized, and the layout above decided its size.
    setFixedSize(area.width(), tabHeight + area.height());
}

void frmOpt::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    const ProgramState& s = program();
    p.steps({
        [&] {
            for (int i = 0; i < s.NumPlayers; ++i) {
                // More than four players throws ErrSubscript naming the fifth box.
                if (i >= 4)
                    throw QuendoError(ErrSubscript, QStringLiteral("txtSpieler(%1)").arg(i));
                txtSpieler[static_cast<std::size_t>(i)]->setEnabled(true);
            }
        },
        [&] {
            for (std::size_t i = 0; i < 4; ++i)
                txtSpieler[i]->setText(s.PlayerNames[i]);
        },
        // Selecting from here runs the handlers as a click would: the absent
        // players' boxes go grey and each value is stored again.
        [&] { selectEntry(cmbSpieler, s.NumPlayers - 1); },
        [&] {
            // Filling selects nothing and stores nothing; the next step does.
            const QSignalBlocker quiet(cmbSize);
            cmbSize->clear();
            // The entries are the texts "1" to the number of sizes offered, so entry n - 1 shows
            // size n.
            for (int n = 1; n <= sizesOffered(); ++n)
                cmbSize->addItem(QString::number(n));
            cmbSize->setCurrentIndex(-1);
        },
        [&] {
            // A set of fewer photos, or a window smaller than the board in play, offers fewer sizes;
            // a size no board has stays an error.
            selectEntry(cmbSize,
                        s.BoardSize < kBoardSizes ? std::min<int>(s.BoardSize, sizesOffered() - 1) : s.BoardSize);
        },
        [&] {
            const QSignalBlocker quiet(cmbTime);
            cmbTime->clear();
            for (double seconds : DisplayTimeSeconds)
                cmbTime->addItem(secondsText(seconds), seconds);
            cmbTime->setCurrentIndex(-1);
        },
        [&] {
            // A time chosen freely shows as an entry of its own and stays as stored;
            // the list's times are selected and stored again as they always were.
            const auto free = freeDisplayTime(readText(keys::DisplaySeconds));
            // The free entry is shown only if the state's time is not a list time and matches the
            // stored free seconds. Otherwise roundHalfEven of the state's time is selected as the
            // entry index, which runs cmbTime_Click.
            if (listedTime(s.DisplayTime) < 0 && free && std::abs(*free - s.DisplayTime) < 1e-6)
                showDisplayTime();
            else
                selectEntry(cmbTime, static_cast<int>(roundHalfEven(s.DisplayTime)));
        },
        [&] { showDisplayTime(); },
        // Shown, not stored: never chosen, they stay unwritten.
        [&] {
            const QSignalBlocker quiet(chkWaitClick);
            chkWaitClick->setChecked(s.WaitForClick);
        },
        [&] {
            const QSignalBlocker quiet(chkClock);
            chkClock->setChecked(s.ClockShown);
        },
        [&] {
            const QSignalBlocker quiet(chkSuggest);
            chkSuggest->setChecked(s.Suggestions);
        },
        [&] { chkRemove->setChecked(s.RemoveFound); },
        [&] { chkSwap->setChecked(s.SwapWrong); },
        [&] { showComputerChoices(); },
        [&] {
            // Players are read after the names are in the boxes, so followTypedNames can match
            // seats to players. The unread entries are kept for storePlayers.
            const players::PlayersRead read = players::loadPlayers();
            m_players = read.players;
            m_playerProblems = read.problems;
            m_unread = read.unread;
            showPlayerChoices();
        },
        [&] { chkBigCards->setChecked(s.BigCards); },
        [&] { showPairKinds(); },
    });
}

void frmOpt::Form_Activate()
{
    // Every text comes from the language. This runs from fitPages, on each show, and whenever the
    // dialog becomes active.
    Procedure p{Form, QStringLiteral("Form_Activate")};
    p.steps({
        [&] { setWindowTitle(GetLang(text::Options)); },
        [&] { Label[0]->setText(GetLang(text::PlayersLabel)); },
        [&] { Label[1]->setText(GetLang(text::BoardSizeLabel)); },
        [&] { Label[2]->setText(GetLang(text::DisplayTimeLabel)); },
        [&] { chkRemove->setCaption(GetLang(text::RemoveFoundPairs)); },
        [&] { chkSwap->setCaption(GetLang(text::SwapUnmatched)); },
        [&] { chkAnimation->setCaption(GetLang(text::Animations)); },
        [&] { chkBigCards->setCaption(GetLang(text::CardsFitScreen)); },
        [&] { showHighContrastChoices(); },
        [&] {
            static constexpr std::array<int, PageCount> titles{text::OptionsGamePage, text::OptionsPlayersPage,
                                                               text::OptionsPacePage, text::OptionsPairsPage,
                                                               text::OptionsLookPage};
            for (int i = 0; i < PageCount; ++i) {
                const QString title = GetLang(titles[static_cast<std::size_t>(i)]);
                tabPages->setTabText(i, title);
                pages[static_cast<std::size_t>(i)]->setAccessibleName(title);
            }
        },
        [&] {
            // The seconds stored in each entry's data are written again in the current language.
            for (int i = 0; i < cmbTime->count(); ++i)
                cmbTime->setItemText(i, secondsText(cmbTime->itemData(i).toDouble()));
            // The spin box writes the seconds as the list does: the language's decimal mark and unit.
            const QString unit = GetLang(text::SecondsUnit);
            const qsizetype at = unit.indexOf(QStringLiteral("%1"));
            spnDisplayTime->setPrefix(at > 0 ? unit.left(at) : QString());
            spnDisplayTime->setSuffix(at >= 0 ? unit.mid(at + 2) : QStringLiteral(" s"));
            // A comma as the language's mark gives the spin box a comma too; any other mark gives
            // a point.
            spnDisplayTime->setLocale(GetLang(text::DecimalMark) == QStringLiteral(",") ? QLocale(QLocale::German)
                                                                                        : QLocale(QLocale::English));
        },
        [&] { lblDisplayTime->setText(GetLang(text::FreeDisplayTimeLabel)); },
        [&] { chkWaitClick->setCaption(GetLang(text::UntilNextClick)); },
        [&] { lblPaceNote->setText(GetLang(text::PaceNote)); },
        [&] { chkClock->setCaption(GetLang(text::ShowClock)); },
        [&] { chkSuggest->setCaption(GetLang(text::SuggestSizes)); },
        [&] { showSeatNames(); },
        [&] { lblPairKind->setText(GetLang(text::PairKindLabel)); },
        [&] { lblSecondLanguage->setText(GetLang(text::SecondLanguageLabel)); },
        // The name boxes have no label of their own; screen readers get one.
        [&] {
            for (std::size_t i = 0; i < txtSpieler.size(); ++i)
                txtSpieler[i]->setAccessibleName(GetLang(text::PlayerName) + QLatin1Char(' ') + QString::number(i + 1));
        },
        [&] {
            for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
                cmbComputer[i]->setAccessibleName(GetLang(text::WhoPlays) + QLatin1Char(' ') + QString::number(i + 1));
                cmbPlayer[i]->setAccessibleName(withNumber(GetLang(text::PlayerOfSeat), int(i) + 1));
                cmdPicture[i]->setAccessibleName(withNumber(GetLang(text::PictureOf), int(i) + 1));
                cmdPicture[i]->setToolTip(cmdPicture[i]->accessibleName());
                // The action is not kept in a member, so it is found by its object name.
                if (auto* own = cmdPicture[i]->menu()->findChild<QAction*>(QStringLiteral("mnuOwnPicture")))
                    own->setText(GetLang(text::OwnPicture));
            }
        },
    });
}

void frmOpt::cmbSpieler_Click()
{
    Procedure p{Form, QStringLiteral("cmbSpieler_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.NumPlayers = settingToInteger(cmbSpieler->currentText()); },
        [&] {
            // The i < 4 bound keeps the index inside the four boxes, whatever count is stored.
            for (int i = 0; i < s.NumPlayers && i < 4; ++i)
                txtSpieler[static_cast<std::size_t>(i)]->setEnabled(true);
        },
        // Disabled boxes keep their names: they come back with the players.
        [&] {
            for (int i = s.NumPlayers; i < 4; ++i)
                txtSpieler[static_cast<std::size_t>(i)]->setEnabled(false);
        },
        [&] { writeSetting(keys::numPlayers, integerText(s.NumPlayers)); },
    });
}

void frmOpt::cmbSize_Click()
{
    Procedure p{Form, QStringLiteral("cmbSize_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.BoardSize = static_cast<std::int16_t>(cmbSize->currentIndex()); },
        [&] { writeSetting(keys::numSize, integerText(s.BoardSize)); },
    });
}

void frmOpt::cmbTime_Click()
{
    Procedure p{Form, QStringLiteral("cmbTime_Click")};
    ProgramState& s = program();
    const int index = cmbTime->currentIndex();
    // Only the extra entry after the list's own times lies at or past FreeTimeEntry.
    if (index >= FreeTimeEntry) {
        // The freely chosen time, chosen again.
        const double seconds = cmbTime->itemData(index).toDouble();
        p.steps({
            [&] { s.DisplayTime = seconds; },
            [&] { writeSetting(keys::DisplaySeconds, QString::number(seconds)); },
            [&] { showDisplayTime(); },
            [&] { keepPlayerSettings(); },
        });
        return;
    }
    p.steps({
        [&] { s.DisplayTime = index; },
        [&] { writeSetting(keys::wTime, integerText(index)); },
        [&] { s.DisplayTime = displayTimeFrom(s.DisplayTime); },
        // The list's time holds from now on; a free one stored before is let go.
        [&] {
            // The setting is cleared only if it holds something, so choosing list times again
            // writes nothing more.
            if (!readText(keys::DisplaySeconds).isEmpty())
                writeSetting(keys::DisplaySeconds, QString());
        },
        [&] { showDisplayTime(); },
        [&] { keepPlayerSettings(); },
    });
}

void frmOpt::showDisplayTime()
{
    const ProgramState& s = program();
    {
        // Updated quietly, so spnDisplayTime_Changed does not call back in here.
        const QSignalBlocker quiet(spnDisplayTime);
        spnDisplayTime->setValue(s.DisplayTime);
    }
    // A list time needs no extra entry. An extra entry added earlier stays in the list.
    if (listedTime(s.DisplayTime) >= 0)
        return;
    const QSignalBlocker quiet(cmbTime);
    // The extra entry is added only once; after that, its text and seconds are overwritten.
    if (cmbTime->count() <= FreeTimeEntry)
        cmbTime->addItem(QString());
    cmbTime->setItemText(FreeTimeEntry, secondsText(s.DisplayTime));
    cmbTime->setItemData(FreeTimeEntry, s.DisplayTime);
    cmbTime->setCurrentIndex(FreeTimeEntry);
}

void frmOpt::spnDisplayTime_Changed()
{
    Procedure p{Form, QStringLiteral("spnDisplayTime_Changed")};
    ProgramState& s = program();
    // The spin value goes through freeDisplayTime as text. A value it rejects becomes 1.0 second.
    const double seconds = freeDisplayTime(QString::number(spnDisplayTime->value())).value_or(1.0);
    // One of the list's times is the list's entry, stored as the list stores it.
    if (const int listed = listedTime(seconds); listed >= 0) {
        p.run([&] {
            // Selecting the entry that is already current emits no signal, so its handler is
            // called directly.
            if (cmbTime->currentIndex() == listed)
                cmbTime_Click();
            else
                selectEntry(cmbTime, listed);
        });
        return;
    }
    // Not a list time: the seconds are stored under DisplaySeconds, and the list shows them as its
    // extra entry.
    p.steps({
        [&] { s.DisplayTime = seconds; },
        [&] { writeSetting(keys::DisplaySeconds, QString::number(seconds)); },
        [&] { showDisplayTime(); },
        [&] { keepPlayerSettings(); },
    });
}

void frmOpt::chkWaitClick_Click()
{
    Procedure p{Form, QStringLiteral("chkWaitClick_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.WaitForClick = chkWaitClick->isChecked(); },
        [&] { writeSetting(keys::WaitForClick, booleanText(s.WaitForClick)); },
        [&] { keepPlayerSettings(); },
    });
}

void frmOpt::chkSuggest_Click()
{
    Procedure p{Form, QStringLiteral("chkSuggest_Click")};
    ProgramState& s = program();
    // The suggestion setting is not one that players keep, so it is not passed on.
    p.steps({
        [&] { s.Suggestions = chkSuggest->isChecked(); },
        [&] { writeSetting(keys::Suggest, booleanText(s.Suggestions)); },
    });
}

void frmOpt::chkClock_Click()
{
    Procedure p{Form, QStringLiteral("chkClock_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.ClockShown = chkClock->isChecked(); },
        [&] { writeSetting(keys::ShowClock, booleanText(s.ClockShown)); },
        [&] { keepPlayerSettings(); },
    });
}

void frmOpt::chkRemove_Click()
{
    Procedure p{Form, QStringLiteral("chkRemove_Click")};
    ProgramState& s = program();
    // Removing found pairs and swapping are not kept per player either.
    p.steps({
        [&] { s.RemoveFound = chkRemove->isChecked(); },
        [&] { writeSetting(keys::remPiece, booleanText(s.RemoveFound)); },
    });
}

void frmOpt::chkSwap_Click()
{
    Procedure p{Form, QStringLiteral("chkSwap_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.SwapWrong = chkSwap->isChecked(); },
        [&] { writeSetting(keys::Swap, booleanText(s.SwapWrong)); },
    });
}

void frmOpt::chkAnimation_Click()
{
    Procedure p{Form, QStringLiteral("chkAnimation_Click")};
    ProgramState& s = program();
    // Animation is stored as the integer 1 or 0, not as booleanText.
    p.steps({
        [&] { s.Animation = chkAnimation->isChecked(); },
        [&] { writeSetting(keys::Animation, integerText(s.Animation ? 1 : 0)); },
    });
}

void frmOpt::chkBigCards_Click()
{
    Procedure p{Form, QStringLiteral("chkBigCards_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.BigCards = chkBigCards->isChecked(); },
        [&] { writeSetting(keys::BigCards, integerText(s.BigCards ? 1 : 0)); },
    });
}

void frmOpt::OK_Click()
{
    Procedure p{Form, QStringLiteral("OK_Click")};
    ProgramState& s = program();
    // The names are written only here, each one as a setting and then in the state. A failing step
    // returns before accept(), so the dialog stays open and the later names are not written.
    for (std::size_t i = 0; i < 4; ++i) {
        // Names exactly as typed, blanks and all; disabled boxes too.
        if (!p.steps({
                [&] { writeSetting(keys::Spieler[i], txtSpieler[i]->text()); },
                [&] { s.PlayerNames[i] = txtSpieler[i]->text(); },
            }))
            return;
    }
    // Every other option was stored by its handler when it changed, so closing without OK keeps
    // those.
    accept();
}

void frmOpt::showComputerChoices()
{
    const ProgramState& s = program();
    for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
        // Seats beyond the player count are disabled, together with their label and player list.
        cmbComputer[i]->setEnabled(static_cast<int>(i) < s.NumPlayers);
        lblSeat[i]->setEnabled(cmbComputer[i]->isEnabled());
        cmbPlayer[i]->setEnabled(cmbComputer[i]->isEnabled());
        // The entry comes from computerFrom of the stored number. Selecting it runs
        // cmbComputer_Click, which stores it again.
        cmbComputer[i]->setCurrentIndex(computerFrom(QString::number(s.Computer[i])));
    }
}

void frmOpt::cmbComputer_Click(int i)
{
    Procedure p{Form, QStringLiteral("cmbComputer_Click")};
    ProgramState& s = program();
    const auto k = static_cast<std::size_t>(i);
    if (k >= cmbComputer.size())
        return;
    // A list with no selection (-1) is stored as 0.
    const int chosen = std::max(0, cmbComputer[k]->currentIndex());
    p.steps({
        [&] { s.Computer[k] = static_cast<std::int16_t>(chosen); },
        [&] { writeSetting(keys::Computer[k], integerText(chosen)); },
    });
}

void frmOpt::showPairKinds()
{
    const ProgramState& s = program();
    const PairKindsAvailable a = sets::boardPairKinds(s.ThemeNo, s.CsFile, s.LangIndex);
    // Only what this board can play; a stored kind that cannot be played now
    // stays stored (the voice may come back) and the board plays equal pictures.
    const QSignalBlocker quiet(cmbPairKind);
    const QSignalBlocker quietToo(cmbSecondLanguage);
    cmbPairKind->clear();
    for (int k = 0; k < kPairKinds; ++k)
        if (pairKindOffered(PairKind(k), a))
            cmbPairKind->addItem(GetLang(text::PairKindPictures + k), k);
    // If the playable kind is not in the list, the first entry is shown.
    cmbPairKind->setCurrentIndex(
        std::max(0, cmbPairKind->findData(int(playablePairKind(pairKindFrom(s.PairKind), a)))));
    cmbSecondLanguage->clear();
    for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c)
        if (kMotifNameLanguages[c] != s.LangIndex)
            cmbSecondLanguage->addItem(GetLang(text::LanguageGerman + int(c)), kMotifNameLanguages[c]);
    cmbSecondLanguage->setCurrentIndex(std::max(
        0, cmbSecondLanguage->findData(int(secondLanguageFor(QString::number(s.SecondLanguage), s.LangIndex)))));
    // The second language applies only to the word-translation kind.
    cmbSecondLanguage->setEnabled(cmbPairKind->currentData().toInt() == int(PairKind::WordTranslation));
    QStringList notes;
    // At most one note shows, and missing names come before missing speech.
    if (a.userTheme && !a.userNames)
        notes << GetLang(text::NamesMissing);
    else if (!a.speech)
        notes << GetLang(text::SpeechMissing);
    lblPairNote->setText(notes.join(QLatin1Char('\n')));
}

void frmOpt::cmbPairKind_Click()
{
    Procedure p{Form, QStringLiteral("cmbPairKind_Click")};
    ProgramState& s = program();
    // The kind number comes from the entry's data, because the list may leave kinds out.
    const int kind = cmbPairKind->currentData().toInt();
    p.steps({
        [&] { s.PairKind = static_cast<std::int16_t>(pairKindFrom(kind)); },
        [&] { writeSetting(keys::PairKind, integerText(s.PairKind)); },
        [&] { cmbSecondLanguage->setEnabled(s.PairKind == int(PairKind::WordTranslation)); },
        [&] { keepPlayerSettings(); },
    });
}

void frmOpt::cmbSecondLanguage_Click()
{
    Procedure p{Form, QStringLiteral("cmbSecondLanguage_Click")};
    ProgramState& s = program();
    // The language index comes from the entry's data, because the current language is missing from
    // the list.
    const int lang = cmbSecondLanguage->currentData().toInt();
    p.steps({
        [&] { s.SecondLanguage = secondLanguageFor(QString::number(lang), s.LangIndex); },
        [&] { writeSetting(keys::SecondLanguage, integerText(s.SecondLanguage)); },
    });
}

void frmOpt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Grown with the screen, OK grew too: the pages leave its corner free as it is now.
    const int okTop = OK->geometry().top() - stkPages->geometry().top();
    for (QWidget* page : pages)
        if (QLayout* l = page->layout()) {
            QMargins m = l->contentsMargins();
            // With the stack 300 high and OK's top at 250, the margin is 300 - 250 + 6 = 56. The
            // rows then end 6 pixels above OK, and the margin is never less than before.
            m.setBottom(std::max(m.bottom(), stkPages->height() - okTop + 6));
            l->setContentsMargins(m);
        }
    Form_Activate();
}

void frmOpt::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The texts are read again each time the dialog becomes the active window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

bool frmOpt::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Only the four name boxes are handled; other watched objects pass straight on.
        for (QLineEdit* t : txtSpieler) {
            if (watched != t)
                continue;
            t->selectAll();
            // A click places the cursor after the focus arrives; select again once it has.
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, t, [t] { t->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, e);
}

void showOptionsDialog(QWidget* parent)
{
    // The dialog lives on the stack for one modal run. exec() returns when OK accepts or the
    // window is closed.
    frmOpt w(parent);
    growWithScreen(&w);
    w.exec();
}

} // namespace quendo

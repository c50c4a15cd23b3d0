// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/frmOpt.h"

#include "app/Settings.h"
#include "cardsets/SetPlay.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/Board.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/PairKind.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "options/WrapCheckBox.h"
#include "pictures/DialogGrowth.h"
#include "pictures/MotifNames.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmOpt");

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

} // namespace

frmOpt::frmOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(342, 226);
    buildControls();
    addAnimationBox();
    addComputerChoices();
    addPairKinds();
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmOpt::buildControls()
{
    fraNamen = new QFrame(this);
    fraNamen->setObjectName(QStringLiteral("fraNamen"));
    fraNamen->setFrameShape(QFrame::Box);
    fraNamen->setFrameShadow(QFrame::Sunken);
    fraNamen->setGeometry(8, 8, 145, 201);

    cmbSpieler = makeList(fraNamen, QStringLiteral("cmbSpieler"), {80, 32, 47, 21},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The label comes first so that the list lies over it.
    Label[0] = makeLabel(fraNamen, 0, {8, 16, 121, 41}, cmbSpieler);
    cmbSpieler->raise();
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLineEdit(fraNamen);
        t->setObjectName(QStringLiteral("txtSpieler_%1").arg(i));
        t->setGeometry(16, 64 + 32 * i, 113, 19);
        t->installEventFilter(this);
        txtSpieler[static_cast<std::size_t>(i)] = t;
    }

    cmbSize = makeList(this, QStringLiteral("cmbSize"), {280, 16, 47, 21}, {});
    Label[1] = makeLabel(this, 1, {168, 16, 97, 33}, cmbSize);
    cmbTime = makeList(this, QStringLiteral("cmbTime"), {280, 56, 47, 21}, DisplayTimeEntries);
    Label[2] = makeLabel(this, 2, {168, 56, 105, 33}, cmbTime);

    chkRemove = new WrapCheckBox(this);
    chkRemove->setObjectName(QStringLiteral("chkRemove"));
    chkRemove->setGeometry(176, 96, 129, 33);
    chkSwap = new WrapCheckBox(this);
    chkSwap->setObjectName(QStringLiteral("chkSwap"));
    chkSwap->setGeometry(176, 136, 129, 33);

    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(248, 176, 73, 41);
    OK->setDefault(true);

    QWidget* order[] = {OK,        txtSpieler[0], txtSpieler[1], txtSpieler[2], txtSpieler[3],
                        chkRemove, cmbSize,       cmbTime,       chkSwap,       cmbSpieler};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    OK->setFocus();

    // Cards that fit the screen: in the corner beside OK, last in the Tab order.
    chkBigCards = new WrapCheckBox(this);
    chkBigCards->setObjectName(QStringLiteral("chkBigCards"));
    chkBigCards->setGeometry(156, 170, 88, 52);
    setTabOrder(cmbSpieler, chkBigCards);
    connect(chkBigCards, &QCheckBox::toggled, this, &frmOpt::chkBigCards_Click);

    connect(cmbSpieler, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSpieler_Click);
    connect(cmbSize, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSize_Click);
    connect(cmbTime, &QComboBox::currentIndexChanged, this, &frmOpt::cmbTime_Click);
    connect(chkRemove, &QCheckBox::toggled, this, &frmOpt::chkRemove_Click);
    connect(chkSwap, &QCheckBox::toggled, this, &frmOpt::chkSwap_Click);
    connect(OK, &QPushButton::clicked, this, &frmOpt::OK_Click);
}

// Whether pieces move: a row of its own under the players' frame.
void frmOpt::addAnimationBox()
{
    setFixedSize(width(), 258);
    chkAnimation = new WrapCheckBox(this);
    chkAnimation->setObjectName(QStringLiteral("chkAnimation"));
    chkAnimation->setGeometry(16, 216, 137, 33);
    setTabOrder(cmbSpieler, chkAnimation);
    // Stored only when the player changes it: until then the desktop's wish decides.
    chkAnimation->setChecked(program().Animation);
    connect(chkAnimation, &QCheckBox::toggled, this, &frmOpt::chkAnimation_Click);
}

void frmOpt::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    const ProgramState& s = program();
    p.steps({
        [&] {
            for (int i = 0; i < s.NumPlayers; ++i) {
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
            for (int n = 1; n <= sizesOffered(); ++n)
                cmbSize->addItem(QString::number(n));
            cmbSize->setCurrentIndex(-1);
        },
        [&] {
            // A set of fewer photos, or a window smaller than the board in play, offers fewer sizes;
            // a size no board has stays an error.
            selectEntry(cmbSize, s.BoardSize < kBoardSizes ? std::min<int>(s.BoardSize, sizesOffered() - 1)
                                                           : s.BoardSize);
        },
        [&] { selectEntry(cmbTime, static_cast<int>(roundHalfEven(s.DisplayTime))); },
        [&] { chkRemove->setChecked(s.RemoveFound); },
        [&] { chkSwap->setChecked(s.SwapWrong); },
        [&] { showComputerChoices(); },
        [&] { chkBigCards->setChecked(s.BigCards); },
        [&] { showPairKinds(); },
    });
}

void frmOpt::Form_Activate()
{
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
        [&] { lblPairKind->setText(GetLang(text::PairKindLabel)); },
        [&] { lblSecondLanguage->setText(GetLang(text::SecondLanguageLabel)); },
        // The name boxes have no label of their own; screen readers get one.
        [&] {
            for (std::size_t i = 0; i < txtSpieler.size(); ++i)
                txtSpieler[i]->setAccessibleName(GetLang(text::PlayerName) + QLatin1Char(' ') + QString::number(i + 1));
        },
        [&] {
            for (std::size_t i = 0; i < cmbComputer.size(); ++i)
                cmbComputer[i]->setAccessibleName(GetLang(text::WhoPlays) + QLatin1Char(' ') + QString::number(i + 1));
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
    p.steps({
        [&] { s.DisplayTime = index; },
        [&] { writeSetting(keys::wTime, integerText(index)); },
        [&] { s.DisplayTime = displayTimeFrom(s.DisplayTime); },
    });
}

void frmOpt::chkRemove_Click()
{
    Procedure p{Form, QStringLiteral("chkRemove_Click")};
    ProgramState& s = program();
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
    for (std::size_t i = 0; i < 4; ++i) {
        // Names exactly as typed, blanks and all; disabled boxes too.
        if (!p.steps({
                [&] { writeSetting(keys::Spieler[i], txtSpieler[i]->text()); },
                [&] { s.PlayerNames[i] = txtSpieler[i]->text(); },
            }))
            return;
    }
    accept();
}

void frmOpt::addComputerChoices()
{
    const QStringList kinds{GetLang(text::Person), GetLang(text::ComputerEasy), GetLang(text::ComputerMedium),
                            GetLang(text::ComputerHard)};
    int wide = 0;
    for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
        auto* c = new QComboBox(fraNamen);
        c->setObjectName(QStringLiteral("cmbComputer_%1").arg(i));
        c->addItems(kinds);
        c->setCurrentIndex(-1); // the load step selects
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        wide = std::max(wide, c->sizeHint().width());
        cmbComputer[i] = c;
    }
    // The frame grows by the choices' width; what lies right of it moves along.
    const int grow = wide + 8;
    const int frameRight = fraNamen->geometry().right();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != fraNamen && w->x() > frameRight)
            w->move(w->x() + grow, w->y());
    fraNamen->resize(fraNamen->width() + grow, fraNamen->height());
    setFixedSize(width() + grow, height());
    if (QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
        const QRect name = txtSpieler[i]->geometry();
        QComboBox* c = cmbComputer[i];
        c->setGeometry(name.right() + 7, name.center().y() - 10, wide, 21);
        // Name, then who plays it, player by player.
        setTabOrder(txtSpieler[i], c);
        connect(c, &QComboBox::currentIndexChanged, this, [this, i] { cmbComputer_Click(static_cast<int>(i)); });
    }
    // A seat without a player has no one to choose; the choice keeps its value.
    connect(cmbSpieler, &QComboBox::currentIndexChanged, this, [this] {
        for (std::size_t i = 0; i < cmbComputer.size(); ++i)
            cmbComputer[i]->setEnabled(static_cast<int>(i) < program().NumPlayers);
    });
}

void frmOpt::showComputerChoices()
{
    const ProgramState& s = program();
    for (std::size_t i = 0; i < cmbComputer.size(); ++i) {
        cmbComputer[i]->setEnabled(static_cast<int>(i) < s.NumPlayers);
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
    const int chosen = std::max(0, cmbComputer[k]->currentIndex());
    p.steps({
        [&] { s.Computer[k] = static_cast<std::int16_t>(chosen); },
        [&] { writeSetting(keys::Computer[k], integerText(chosen)); },
    });
}

void frmOpt::addPairKinds()
{
    cmbPairKind = new QComboBox(this);
    cmbPairKind->setObjectName(QStringLiteral("cmbPairKind"));
    cmbSecondLanguage = new QComboBox(this);
    cmbSecondLanguage->setObjectName(QStringLiteral("cmbSecondLanguage"));
    for (int k = 0; k < kPairKinds; ++k)
        cmbPairKind->addItem(GetLang(text::PairKindPictures + k), k);
    for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c)
        cmbSecondLanguage->addItem(GetLang(text::LanguageGerman + int(c)), kMotifNameLanguages[c]);
    int wide = 150;
    for (QComboBox* c : {cmbPairKind, cmbSecondLanguage}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        wide = std::max(wide, c->sizeHint().width());
    }
    // A column right of the board size; the dialog grows by it.
    const int x = width();
    setFixedSize(width() + wide + 12, height());
    lblPairKind = makeLabel(this, 3, {x, 10, wide, 17}, cmbPairKind);
    lblPairKind->setObjectName(QStringLiteral("lblPairKind"));
    cmbPairKind->setGeometry(x, 28, wide, 22);
    lblSecondLanguage = makeLabel(this, 4, {x, 58, wide, 17}, cmbSecondLanguage);
    lblSecondLanguage->setObjectName(QStringLiteral("lblSecondLanguage"));
    cmbSecondLanguage->setGeometry(x, 76, wide, 22);
    lblPairNote = makeLabel(this, 5, {x, 106, wide, height() - 114}, nullptr);
    lblPairNote->setObjectName(QStringLiteral("lblPairNote"));
    setTabOrder(cmbSize, cmbPairKind);
    setTabOrder(cmbPairKind, cmbSecondLanguage);
    setTabOrder(cmbSecondLanguage, cmbTime);
    connect(cmbPairKind, &QComboBox::currentIndexChanged, this, &frmOpt::cmbPairKind_Click);
    connect(cmbSecondLanguage, &QComboBox::currentIndexChanged, this, &frmOpt::cmbSecondLanguage_Click);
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
    cmbPairKind->setCurrentIndex(std::max(0, cmbPairKind->findData(int(playablePairKind(pairKindFrom(s.PairKind), a)))));
    cmbSecondLanguage->clear();
    for (std::size_t c = 0; c < kMotifNameLanguages.size(); ++c)
        if (kMotifNameLanguages[c] != s.LangIndex)
            cmbSecondLanguage->addItem(GetLang(text::LanguageGerman + int(c)), kMotifNameLanguages[c]);
    cmbSecondLanguage->setCurrentIndex(
        std::max(0, cmbSecondLanguage->findData(int(secondLanguageFor(QString::number(s.SecondLanguage), s.LangIndex)))));
    cmbSecondLanguage->setEnabled(cmbPairKind->currentData().toInt() == int(PairKind::WordTranslation));
    QStringList notes;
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
    const int kind = cmbPairKind->currentData().toInt();
    p.steps({
        [&] { s.PairKind = static_cast<std::int16_t>(pairKindFrom(kind)); },
        [&] { writeSetting(keys::PairKind, integerText(s.PairKind)); },
        [&] { cmbSecondLanguage->setEnabled(s.PairKind == int(PairKind::WordTranslation)); },
    });
}

void frmOpt::cmbSecondLanguage_Click()
{
    Procedure p{Form, QStringLiteral("cmbSecondLanguage_Click")};
    ProgramState& s = program();
    const int lang = cmbSecondLanguage->currentData().toInt();
    p.steps({
        [&] { s.SecondLanguage = secondLanguageFor(QString::number(lang), s.LangIndex); },
        [&] { writeSetting(keys::SecondLanguage, integerText(s.SecondLanguage)); },
    });
}

void frmOpt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmOpt::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

bool frmOpt::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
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
    frmOpt w(parent);
    growWithScreen(&w);
    w.exec();
}

} // namespace quendo

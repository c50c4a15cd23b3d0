// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/frmHighscore.h"

#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "game/RandomNumber.h"
#include "game/Sound.h"
#include "game/Turns.h"
#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreList.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/DialogGrowth.h"
#include "pictures/PictureButton.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>

namespace quendo {

using namespace highscore;

namespace {

const QString Module = QStringLiteral("frmHighscore");
const QColor Orange(255, 128, 0);
const QColor Peach(255, 192, 128);

// A plain rectangle outline, the kind the window draws around its table.
class ShapeRect : public QWidget {
public:
    ShapeRect(const QColor& border, QWidget* parent) : QWidget(parent), m_border(border)
    {
        // Mouse events pass through the outline to the widgets beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(m_border);
        // The rectangle is shrunk by one pixel so that the right and bottom edges of the outline
        // fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_border;
};

QFont labelFont(int points, bool bold)
{
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

void setColours(QWidget* w, const QColor& text, const QColor& back = QColor())
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    // The background is painted only when a valid colour is given; autofill is what makes the
    // Window colour show.
    if (back.isValid()) {
        pal.setColor(QPalette::Window, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& place, Qt::Alignment align, const QFont& font,
                  const QColor& colour)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // names come from people and files
    l->setGeometry(place);
    // Vertical centring is always added to the horizontal alignment the caller passes.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(font);
    setColours(l, colour);
    return l;
}

} // namespace

frmHighscore::frmHighscore(QWidget* parent, std::optional<QString> result)
    : QDialog(parent), m_file(highscoreFileName(), QString()), m_result(std::move(result))
{
    setObjectName(QStringLiteral("frmHighscore"));
    setWindowTitle(QStringLiteral("Highscore"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(382, 440);
    setColours(this, Peach, Qt::black);
    buildControls();
    // Centred on the screen, as the main window fills it.
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // Loading and checking run in the constructor, so the name prompt comes before the window is
    // shown, which is why it is parented to the main window.
    Form_Load();
}

void frmHighscore::buildControls()
{
    // The hidden list holds all entries in sorted order; addSorted keeps that order on every
    // insertion.
    lstSort = new QListWidget(this);
    lstSort->setObjectName(QStringLiteral("lstSort"));
    lstSort->setVisible(false);

    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), {40, 16, 297, 33}, Qt::AlignHCenter, labelFont(16, true),
                         Qt::black);
    setColours(lblTitle, Qt::black, Orange);
    lblMode =
        makeLabel(this, QStringLiteral("lblMode"), {16, 60, 337, 17}, Qt::AlignHCenter, labelFont(9, false), Peach);

    auto* shape = new ShapeRect(Orange, this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(8, 88, 361, 305);

    fraHighscore = new QFrame(this);
    fraHighscore->setObjectName(QStringLiteral("fraHighscore"));
    fraHighscore->setFrameShape(QFrame::NoFrame);
    fraHighscore->setGeometry(16, 96, 345, 294);
    setColours(fraHighscore, Peach, Qt::black);

    const QFont headerFont = labelFont(9, true);
    const int headerX[] = {40, 184, 272}, headerW[] = {97, 89, 65};
    for (int i = 0; i < 3; ++i)
        lblHeader[i] = makeLabel(fraHighscore, QStringLiteral("lblHeader_%1").arg(i), {headerX[i], 8, headerW[i], 17},
                                 Qt::AlignLeft, headerFont, Peach);

    auto* line = new QFrame(fraHighscore);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    line->setGeometry(16, 31, 321, 3);
    setColours(line, Peach, Peach);

    const QFont rowFont = labelFont(12, true);
    for (int n = 1; n <= Places; ++n) {
        // Rows are 24 pixels apart, starting at y 40: row 10 sits at y 256.
        const int y = 40 + 24 * (n - 1);
        makeLabel(fraHighscore, QStringLiteral("Label1_%1").arg(n), {13, y, 23, 23}, Qt::AlignRight, rowFont, Peach)
            ->setText(QStringLiteral("%1.").arg(n));
        // Names are kept under keys 1..10; tries go under the same key in lblHScore and seconds
        // under n + 10, so 11..20.
        lblHName[n] = makeLabel(fraHighscore, QStringLiteral("lblHName_%1").arg(n), {53, y, 120, 23}, Qt::AlignLeft,
                                rowFont, Peach);
        lblHScore[n] = makeLabel(fraHighscore, QStringLiteral("lblHScore_%1").arg(n), {184, y, 67, 23}, Qt::AlignRight,
                                 rowFont, Peach);
        lblHScore[n + 10] = makeLabel(fraHighscore, QStringLiteral("lblHScore_%1").arg(n + 10), {256, y, 67, 23},
                                      Qt::AlignRight, rowFont, Peach);
    }

    const int buttonX[] = {56, 240};
    for (int i = 0; i < 2; ++i) {
        // The index given here is the one clickedIndex reports to vbeButton_Click: 0 is Delete, 1
        // is OK.
        auto* b = new PictureButton(i, this);
        b->setGeometry(buttonX[i], 408, 97, 25);
        b->setBackColor(Orange);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(pal);
        vbeButton[i] = b;
        connect(b, &PictureButton::clickedIndex, this, &frmHighscore::vbeButton_Click);
    }
    // Only OK gets a fixed text here; the Delete text depends on the language and is set in
    // Form_Activate.
    vbeButton[1]->setText(QStringLiteral("OK"));
    vbeButton[1]->setDefault(true);
}

void frmHighscore::Form_Load()
{
    Procedure p{Module, QStringLiteral("Form_Load")};
    // The order matters: the section must be set before GetHS reads it, GetHS must run before
    // CheckHS compares against the tenth entry, and ShowHS comes last so that a new entry is
    // shown.
    p.steps({
        // The lists of the kind of pairs the board was dealt with.
        [&] {
            const ProgramState& s = program();
            // The hidden clock is the negation of ClockShown, so the pace matches the section the
            // result belongs to.
            m_file.HSSection = sectionName(s.BoardSize, s.SwapWrong, s.PairKindDealt, {s.WaitForClick, !s.ClockShown});
        },
        [&] { GetHS(); },
        [&] { CheckHS(); },
        [&] { lblTitle->setText(QStringLiteral("Quendo Champions")); },
        [&] { ShowHS(); },
    });
}

QStringList frmHighscore::sortedEntries() const
{
    QStringList out;
    for (int i = 0; i < lstSort->count(); ++i)
        out << lstSort->item(i)->text();
    return out;
}

void frmHighscore::addSorted(const QString& entry)
{
    // The insertion place is looked up in a fresh copy of the entries, so the list stays sorted as
    // long as every entry goes in through here.
    lstSort->insertItem(static_cast<int>(sortedPlace(sortedEntries(), entry)), entry);
}

void frmHighscore::GetHS()
{
    // Clearing first keeps a repeated call from doubling the entries. Each of the ten places is
    // always added, free ones as EmptySlot.
    lstSort->clear();
    for (int i = 1; i <= Places; ++i)
        addSorted(m_file.GetHSVal(QString::number(i), EmptySlot));
}

void frmHighscore::CheckHS()
{
    if (!m_result) // the list only: nothing waits to be entered
        return;
    Procedure p{Module, QStringLiteral("CheckHS")};
    bool entering = false;
    if (!p.run([&] {
            const QStringList entries = sortedEntries();
            // The last entry is the tenth best. With an empty list the comparison is against an
            // empty string, which no score sorts before, so nothing enters.
            entering = qualifies(*m_result, entries.isEmpty() ? QString() : entries.last());
        }))
        return;
    if (!entering)
        return;
    QString answer;
    p.steps({
        [&] {
            if (program().SoundOn)
                PlayWave(winnerSound(RandomNumber(1, 3)));
        },
        // Before the window shows, the prompt belongs to the main window.
        [&] { answer = dialogs().input(parentWidget(), GetLang(text::NewHighscore), GetLang(text::EnterYourName)); },
        [&] { HSName = cutName(answer); },
        [&] { HSEntry = fitEntry(*m_result + HSName); },
        [&] { addSorted(HSEntry); },
        [&] { WriteHS(); },
    });
}

void frmHighscore::WriteHS()
{
    // All ten places in one write of the file.
    const QStringList entries = sortedEntries();
    QList<QPair<QString, QString>> places;
    // The size check covers a list shorter than ten; keys run from "1" upward in sorted order.
    for (int i = 1; i <= Places && i <= entries.size(); ++i)
        places.append({QString::number(i), Conv(entries[i - 1])});
    m_file.SaveHS(places);
}

void frmHighscore::ShowHS()
{
    Procedure p{Module, QStringLiteral("ShowHS")};
    p.run([&] {
        const QStringList entries = sortedEntries();
        for (int n = 1; n <= Places; ++n) {
            // Places beyond the list and free places both give no row, which blanks all three
            // labels.
            const auto row = n <= entries.size() ? rowOf(entries[n - 1]) : std::nullopt;
            lblHName[n]->setText(row ? row->name : QString());
            lblHScore[n]->setText(row ? row->tries : QString());
            lblHScore[n + 10]->setText(row ? row->seconds : QString());
        }
    });
}

void frmHighscore::Form_Activate()
{
    Procedure p{Module, QStringLiteral("Form_Activate")};
    p.steps({
        [&] { lblHeader[0]->setText(GetLang(text::NameColumn)); },
        [&] { lblHeader[1]->setText(GetLang(text::TriesColumn)); },
        [&] { lblHeader[2]->setText(GetLang(text::TimeColumn)); },
        [&] {
            // The board size is shown 1-based. A pair kind of 1..3 picks its text at
            // PairKindPictures plus the kind; parts are separated by 8 blanks before the swap text
            // and 4 before each later one.
            lblMode->setText(GetLang(text::HighscoreBoardSize) + QLatin1Char(' ')
                             + QString::number(program().BoardSize + 1) + QString(8, QLatin1Char(' '))
                             + GetLang(text::HighscoreSwap) + QLatin1Char(' ')
                             + GetLang(program().SwapWrong ? text::SwapOn : text::SwapOff)
                             + (program().PairKindDealt > 0 && program().PairKindDealt < 4
                                    ? QString(4, QLatin1Char(' ')) + GetLang(text::PairKindPictures + program().PairKindDealt)
                                    : QString())
                             + (program().WaitForClick ? QString(4, QLatin1Char(' ')) + GetLang(text::ListUntilClick)
                                                       : QString())
                             + (program().ClockShown ? QString()
                                                     : QString(4, QLatin1Char(' ')) + GetLang(text::ListClockHidden)));
        },
        [&] { vbeButton[0]->setText(GetLang(text::Delete)); },
        [&] {
            // The progress button exists only after offerProgress.
            if (cmdProgress)
                cmdProgress->setText(GetLang(text::ProgressMenu));
        },
        [&] { vbeButton[1]->setFocus(); },
    });
}

void frmHighscore::offerProgress()
{
    // A second call does nothing, so there is never more than one progress button.
    if (cmdProgress)
        return;
    // Three buttons share the row the two had, evenly spaced.
    vbeButton[0]->move(16, 408);
    vbeButton[1]->move(269, 408);
    cmdProgress = new PictureButton(2, this);
    cmdProgress->setObjectName(QStringLiteral("cmdProgress"));
    cmdProgress->setGeometry(142, 408, 97, 25);
    cmdProgress->setBackColor(Orange);
    QPalette pal = cmdProgress->palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    cmdProgress->setPalette(pal);
    cmdProgress->setText(GetLang(text::ProgressMenu));
    connect(cmdProgress, &PictureButton::clickedIndex, this, [this] {
        // The flag is set before closing, so showHighscoreWindow can read it once exec returns.
        m_progressWanted = true;
        accept();
    });
}

void frmHighscore::vbeButton_Click(int index)
{
    Procedure p{Module, QStringLiteral("vbeButton_Click")};
    p.run([&] {
        // OK closes at once; any other index is Delete and asks first.
        if (index == 1) {
            accept();
            return;
        }
        if (dialogs().message(this, GetLang(text::DeleteHighscores), GetLang(text::ReallyDeleteHighscores),
                              MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
            return;
        // Only this list's section goes, for its board size, swap rule, pair kind and pace; the
        // window closes without reloading.
        m_file.SaveHS();
        accept();
    });
}

void frmHighscore::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The header, mode and button texts are set again on every showing, so they follow the current
    // language.
    Form_Activate();
}

void frmHighscore::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Only gaining activation sets the texts again; losing it does nothing.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void showHighscoreWindow(QWidget* parent, const std::optional<QString>& result,
                         const std::function<void()>& openProgress)
{
    bool progress = false;
    {
        frmHighscore w(parent, result);
        // The third button is offered only when a callback is given to open the progress window.
        if (openProgress)
            w.offerProgress();
        growWithScreen(&w);
        w.exec();
        progress = w.progressWanted();
    }
    if (progress)
        openProgress();
}

} // namespace quendo

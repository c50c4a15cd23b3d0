// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side panel: its controls (panel picture, logo, score
// frames, the nine command buttons and the flags), their placing for the
// screen (positionieren), and the commands with their pop-up menus.

#include "app/Settings.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "info/Flags.h"
#include "language/Lang.h"
#include "mainwindow/PanelLabel.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QFrame>
#include <QMenu>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmQuendo");

// The players' and counters' font; Comic Neue stands in where it is missing.
QFont panelFont(double pointSize, bool bold = false)
{
    QFont f;
    f.setBold(bold);
    f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    f.setPointSizeF(pointSize);
    return f;
}

PanelLabel* panelLabel(QWidget* parent, const QString& name, const QString& text, double pointSize, bool bold = false)
{
    auto* l = new PanelLabel(text, parent);
    l->setObjectName(name);
    l->setFont(panelFont(pointSize, bold));
    return l;
}

// A frame that only groups: the panel's picture shows through it.
QFrame* panelFrame(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// The hourglass while the board is prepared; the pointer comes back however
// the preparation ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Pixels of one line of a font per point of its size.
double lineHeightPerPoint(const QFont& font)
{
    QFont big = font;
    big.setPointSizeF(100);
    return QFontMetricsF(big).height() / 100;
}

} // namespace

void frmQuendo::createPanel()
{
    imgPanel = QPixmap(QStringLiteral(":/pictures/panel.png"));
    picPanel = new QLabel(this);
    picPanel->setObjectName(QStringLiteral("picPanel"));
    picPanel->setScaledContents(true);
    picPanel->setPixmap(imgPanel);
    picPanel->hide();

    imgLogo = new QLabel(picPanel);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/pictures/logo.png")));

    fraTools = panelFrame(picPanel, QStringLiteral("fraTools"));
    for (int i = 0; i < 9; ++i) {
        auto* b = new PictureButton(i, fraTools);
        b->setPicture(QPixmap(QStringLiteral(":/pictures/button_%1.png").arg(i)));
        b->setBackColor(Qt::transparent);
        connect(b, &PictureButton::clickedIndex, this, &frmQuendo::vbeButton_Click);
        vbeButton[static_cast<std::size_t>(i)] = b;
    }
    for (std::size_t k = 0; k < LanguageFlags.size(); ++k) {
        const LanguageFlag& flag = LanguageFlags[k];
        auto* f = new PictureButton(flag.index, fraTools);
        f->setObjectName(QStringLiteral("imgLang_%1").arg(flag.index));
        f->setToolTip(flag.tooltip);
        f->setAccessibleName(flag.tooltip);
        const QPixmap pm = flagPixmap(flag.index);
        if (pm.isNull())
            f->setText(flag.tooltip.left(2));
        else
            f->setPicture(pm);
        f->setBackColor(Qt::transparent);
        connect(f, &PictureButton::clickedIndex, this, &frmQuendo::imgLang_Click);
        imgLang[k] = f;
    }
    // Tab goes through the commands row by row, then the flags as they stand.
    QWidget* previous = vbeButton[0];
    for (std::size_t i = 1; i < vbeButton.size(); ++i) {
        setTabOrder(previous, vbeButton[i]);
        previous = vbeButton[i];
    }
    for (PictureButton* f : imgLang) {
        setTabOrder(previous, f);
        previous = f;
    }

    // The score frames show, they take no clicks.
    fraPunkte = panelFrame(picPanel, QStringLiteral("fraPunkte"));
    fraPunkte->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTries = panelLabel(fraPunkte, QStringLiteral("lblTries"), QStringLiteral("Versuche:"), 14.25);
    lblTime = panelLabel(fraPunkte, QStringLiteral("lblTime"), QStringLiteral("Zeit:"), 14.25);
    lblNumTries = panelLabel(fraPunkte, QStringLiteral("lblNumTries"), QStringLiteral(" 0"), 14.25);
    lblNumTime = panelLabel(fraPunkte, QStringLiteral("lblNumTime"), QStringLiteral(" 0"), 14.25);
    fraPlayer = panelFrame(picPanel, QStringLiteral("fraPlayer"));
    fraPlayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (std::size_t i = 0; i < lblName.size(); ++i) {
        lblName[i] = panelLabel(fraPlayer, QStringLiteral("lblName_%1").arg(i), defaultPlayerNames()[i], 14.25);
        lblFound[i] = panelLabel(fraPlayer, QStringLiteral("lblFound_%1").arg(i), QStringLiteral("0"), 12, true);
        lblFound[i]->setIndent(4);
    }
    // The tools lie above the score frames, which may reach into them on a low screen.
    fraTools->raise();
    applyPanel();
}

void frmQuendo::positionieren()
{
    Procedure p{Form, QStringLiteral("positionieren")};
    p.steps({
        [&] {
            PanelInput in;
            in.screenWidth = m_screenWidth;
            in.innerWidth = width();
            in.innerHeight = height();
            in.panelWidth = PanelWidth;
            in.lineHeightPerPoint = lineHeightPerPoint(lblName[0]->font());
            m_panel = layoutPanel(in);
        },
        [&] { applyPanel(); },
        [&] { picPanel->show(); },
    });
}

void frmQuendo::applyPanel()
{
    const PanelGeometry& g = m_panel;
    picPanel->setGeometry(wholePixels(g.picPanel));
    imgLogo->setGeometry(wholePixels(g.imgLogo));
    fraTools->setGeometry(wholePixels(g.fraTools));
    for (std::size_t i = 0; i < vbeButton.size(); ++i)
        vbeButton[i]->setGeometry(twipsToPixels(g.vbeButton[i]));
    for (std::size_t k = 0; k < imgLang.size(); ++k)
        imgLang[k]->setGeometry(twipsToPixels(g.imgLang[k]));
    fraPunkte->setGeometry(wholePixels(g.fraPunkte));
    lblTries->setGeometry(twipsToPixels(g.lblTries));
    lblNumTries->setGeometry(twipsToPixels(g.lblNumTries));
    lblTime->setGeometry(twipsToPixels(g.lblTime));
    lblNumTime->setGeometry(twipsToPixels(g.lblNumTime));
    fraPlayer->setGeometry(wholePixels(g.fraPlayer));
    for (std::size_t i = 0; i < lblName.size(); ++i) {
        lblName[i]->setFont(panelFont(g.nameFontPt));
        // The count in bold: white on the orange of the player on turn needs the weight.
        lblFound[i]->setFont(panelFont(g.foundFontPt, true));
        lblName[i]->setGeometry(twipsToPixels(g.lblName[i]));
        lblFound[i]->setGeometry(twipsToPixels(g.lblFound[i]));
    }
}

void frmQuendo::vbeButton_Click(int index)
{
    Procedure p{Form, QStringLiteral("vbeButton_Click")};
    ProgramState& s = program();
    if (!p.run([&] {
            if (s.SoundOn)
                PlayWave(103);
        }))
        return;
    switch (index) {
    case 0: // new game with the same card set
        p.steps({
            [&] {
                if (s.SoundOn)
                    PlayWave(109);
            },
            [&] { Init(); },
        });
        break;
    case 1: // quit
        p.run([&] {
            if (dialogs().message(this, QApplication::applicationName(), GetLang(124), MsgButtons::YesNo,
                                  MsgIcon::Question)
                == MsgResult::Yes)
                close();
        });
        break;
    case 2: // themes: the chosen theme's card set, even when the same theme was chosen
        p.steps({
            [&] {
                if (themeChooser)
                    themeChooser(this);
            },
            [&] { dealAnew(); },
            [&] { writeSetting(keys::GameIndex, integerText(s.ThemeNo)); },
        });
        break;
    case 3: // options
        p.steps({
            [&] {
                if (optionsDialog)
                    optionsDialog(this);
            },
            [&] { dealAnew(); },
        });
        break;
    case 4:
        p.run([&] { popUp(mnuMusik, 4); });
        break;
    case 5:
        p.run([&] { popUp(mnuSounds, 5); });
        break;
    case 6: // highscores: the list only, no result waits to be entered
        p.run([&] {
            if (highscoreWindow)
                highscoreWindow(this, std::nullopt);
        });
        break;
    case 7:
        p.run([&] {
            if (infoWindow)
                infoWindow(this);
        });
        break;
    case 8:
        p.run([&] {
            if (helpWindow)
                helpWindow(this);
        });
        break;
    default:
        break;
    }
}

void frmQuendo::dealAnew()
{
    BusyPointer busy;
    SetGame();
}

void frmQuendo::popUp(QMenu* menu, int button)
{
    // At the mouse when the button was clicked; under the button when it was
    // pressed from the keyboard, so the menu opens where the focus is.
    QWidget* b = vbeButton[static_cast<std::size_t>(button)];
    const QPoint mouse = QCursor::pos();
    const bool byMouse = b->rect().contains(b->mapFromGlobal(mouse));
    menu->popup(byMouse ? mouse : b->mapToGlobal(QPoint(0, b->height())));
}

} // namespace quendo

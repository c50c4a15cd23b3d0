// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/frmInfo.h"

#include "app/Paths.h"
#include "app/Version.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "info/ClickLabel.h"
#include "info/Flags.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/DialogGrowth.h"
#include "pictures/PictureFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace quendo {

namespace {
const QString kInfoPicture1 = QStringLiteral(":/pictures/info_1.png");
const QString kInfoPicture2 = QStringLiteral(":/pictures/info_2.png");

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
} // namespace

void showFullScreenWindow(QWidget* w)
{
    // The main window knows whether the player last chose a window instead.
    if (w->metaObject()->indexOfMethod("showAsChosen()") >= 0) {
        QMetaObject::invokeMethod(w, "showAsChosen", Qt::DirectConnection);
        return;
    }
    if (const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(s->geometry());
    w->showFullScreen();
}

void showInfoWindow(QWidget* parent)
{
    // The window deletes itself once it is done; the pointer notices.
    QPointer<frmInfo> w = new frmInfo(InfoRole::Dialog, parent);
    growWithScreen(w);
    w->exec();
    delete w.data();
}

QString versionLine(const QString& title, int major, int minor, int revision)
{
    return QStringLiteral("%1  %2.%3.%4")
        .arg(title)
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 4, 10, QLatin1Char('0'));
}

frmInfo::frmInfo(InfoRole role, QWidget* parent) : QDialog(parent), m_role(role)
{
    setObjectName(QStringLiteral("frmInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(readBuiltInPng(kInfoPicture1)));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap::fromImage(readBuiltInPng(kInfoPicture2)));

    auto* texts = new QVBoxLayout;
    Label0 = new QLabel(this);
    Label0->setObjectName(QStringLiteral("Label_0"));
    Label0->setTextFormat(Qt::PlainText);
    QFont big = Label0->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Label0->setFont(big);
    Label3 = new QLabel(QStringLiteral("Weitere Informationen siehe Readme.htm"), this);
    Label3->setObjectName(QStringLiteral("Label_3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    lblHomepage = new ClickLabel(paths::homepage(), this);
    lblHomepage->setObjectName(QStringLiteral("lblHomepage"));
    lblHomepage->setTextFormat(Qt::PlainText);
    lblHomepage->setCursor(Qt::PointingHandCursor);
    QFont link = lblHomepage->font();
    link.setUnderline(true);
    lblHomepage->setFont(link);
    setTextColour(lblHomepage, QColor(0, 0, 192));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setVisible(false);
    texts->addWidget(Label0);
    texts->addWidget(Label3);
    texts->addWidget(lblHomepage);
    texts->addStretch(1);
    texts->addWidget(cmdOK, 0, Qt::AlignRight);

    auto* flags = new QVBoxLayout;
    for (const LanguageFlag& f : LanguageFlags) {
        auto* img = new ClickLabel(this);
        img->setObjectName(QStringLiteral("imgLang_%1").arg(f.index));
        img->setToolTip(f.tooltip);
        img->setAccessibleName(f.tooltip);
        const QPixmap pm = flagPixmap(f.index);
        if (pm.isNull())
            img->setText(f.tooltip);
        else
            img->setPixmap(pm);
        img->setCursor(Qt::PointingHandCursor);
        img->setVisible(false);
        flags->addWidget(img);
        imgLang.insert(f.index, img);
        connect(img, &ClickLabel::clicked, this, [this, i = f.index] { imgLang_Click(i); });
    }
    flags->addStretch(1);

    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addLayout(texts, 0, 1);
    grid->addWidget(Image2, 1, 1, Qt::AlignLeft);
    grid->addLayout(flags, 0, 2, 2, 1);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);
    connect(cmdOK, &QPushButton::clicked, this, &frmInfo::cmdOK_Click);
    connect(lblHomepage, &ClickLabel::pressed, this, [this] { setTextColour(lblHomepage, QColor(255, 0, 0)); });
    connect(lblHomepage, &ClickLabel::released, this, [this] { setTextColour(lblHomepage, QColor(0, 0, 255)); });
    connect(lblHomepage, &ClickLabel::clicked, this, [this] {
        dialogs().openUrl(lblHomepage->text()); // an address nothing can open is ignored
    });

    Form_Load();
    Sprache();
    // The splash takes its size from its pictures, which need no font, and is
    // mapped at once; its texts join the layout right after, while the server
    // puts the window on screen, and the first drawing has them. Laid out
    // first, they would make the window wait for the fonts. They fit beside
    // the pictures; a text that does not (a very large desktop font) makes
    // the window larger before it is drawn.
    if (m_role == InfoRole::Splash) {
        m_textsHeld = true;
        for (QLabel* text : textLabels())
            text->setVisible(false);
    }
}

std::array<QLabel*, 3> frmInfo::textLabels() const { return {Label0, Label3, lblHomepage}; }

void frmInfo::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || !isVisible())
        return;
    if (m_textsHeld) {
        m_textsHeld = false;
        for (QLabel* text : textLabels())
            text->setVisible(true);
        // Now rather than at the next turn of the event loop, which may draw
        // the window first; sized as show() sizes a window, texts included.
        adjustSize();
    }
    // Qt sizes a window for the width it would like, then holds it to two
    // thirds of the screen or widens it to its least width: a long wrapped
    // hint would be cut at the width it really has.
    if (QLayout* grid = layout(); grid && grid->hasHeightForWidth())
        if (const int needed = grid->totalHeightForWidth(width()); needed > height())
            resize(width(), needed);
}

void frmInfo::Form_Load()
{
    Procedure p{QStringLiteral("frmInfo"), QStringLiteral("Form_Load")};
    p.steps({
        [&] {
            // The language is chosen on the splash; later the flags are the main window's.
            if (m_role == InfoRole::Splash)
                for (ClickLabel* f : imgLang)
                    f->setVisible(true);
        },
        [&] {
            if (m_role == InfoRole::Splash) {
                Timer1->setInterval(2500);
                Timer1->start();
            } else {
                Timer1->stop();
                cmdOK->setVisible(true);
                cmdOK->setDefault(true);
            }
        },
    });
}

void frmInfo::Sprache()
{
    Procedure p{QStringLiteral("frmInfo"), QStringLiteral("Sprache")};
    p.steps({
        [&] { Label0->setText(versionLine(QApplication::applicationName(), version::Major, version::Minor, version::Patch)); },
        [&] { Label3->setText(GetLang(text::MoreInformation)); },
        [&] {
            const QString switches = GetLang(text::SwitchesLanguage);
            for (ClickLabel* img : imgLang)
                img->setAccessibleDescription(switches);
        },
    });
}

void frmInfo::imgLang_Click(int index)
{
    // A setting that cannot be written (a full disk) is reported here, not
    // thrown into Qt's event loop.
    Procedure p{QStringLiteral("frmInfo"), QStringLiteral("imgLang_Click")};
    p.steps({
        [&] { chooseLanguage(index); },
        [&] { Sprache(); },
    });
}

void frmInfo::showMainIfNeeded()
{
    if (m_main && !m_mainShown && !m_main->isVisible()) {
        m_mainShown = true;
        showFullScreenWindow(m_main);
    }
}

void frmInfo::cmdOK_Click()
{
    showMainIfNeeded();
    close();
}

void frmInfo::Timer1_Timer()
{
    Timer1->stop();
    cmdOK_Click();
}

void frmInfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Sprache();
}

void frmInfo::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Sprache();
}

void frmInfo::closeEvent(QCloseEvent* e)
{
    // However the splash goes away, the main window must appear.
    showMainIfNeeded();
    QDialog::closeEvent(e);
}

void frmInfo::done(int result)
{
    // Escape ends the window like any other way of closing it, and a
    // finished window is discarded.
    showMainIfNeeded();
    QDialog::done(result);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

} // namespace quendo

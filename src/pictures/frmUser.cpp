// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/frmUser.h"

#include "app/Settings.h"
#include "errors/Dialogs.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/PictureFile.h"
#include "pictures/UserPictures.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmUser");
const QColor InfoColour(255, 255, 192);
// Below the buttons: the line about pictures that cannot be shown.
constexpr int InfoTop = 248;

QString selectedName(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void fillList(QListWidget* list, const QStringList& names, const QString& keep)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString& name : names)
        (new QListWidgetItem(name, list))->setToolTip(name);
    const int row = keep.isEmpty() ? -1 : static_cast<int>(names.indexOf(keep));
    if (row >= 0) {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
}

} // namespace

PicturePreview::PicturePreview(const QColor& back, QWidget* parent) : QWidget(parent), m_back(back) {}

void PicturePreview::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
}

frmUser::frmUser(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Pics"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(364, InfoTop);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, InfoColour);
    setPalette(pal);
    setAutoFillBackground(true);
    choosePictureFile = [](QWidget* p, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(p, title, QDir::homePath(), filter);
    };
    buildControls();
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmUser::buildControls()
{
    filCardset = new QListWidget(this);
    filCardset->setObjectName(QStringLiteral("filCardset"));
    filCardset->setGeometry(24, 16, 129, 84);
    filBackground = new QListWidget(this);
    filBackground->setObjectName(QStringLiteral("filBackground"));
    filBackground->setGeometry(24, 112, 129, 84);
    for (QListWidget* l : {filCardset, filBackground}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // Every name of a list begins alike, so a long one loses its start;
        // the whole name is the item's tool tip.
        l->setTextElideMode(Qt::ElideLeft);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    picBackground = new PicturePreview(QColor(48, 48, 48), this);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->setGeometry(168, 16, 177, 137);
    // The card set lies on the background, as the board does; what reaches
    // past the background's edge is cut off with it.
    picCardset = new PicturePreview(QColor(88, 88, 88), picBackground);
    picCardset->setObjectName(QStringLiteral("picCardset"));
    picCardset->setGeometry(40, 16, 153, 121);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(304, 168, 41, 33);
    cmdOK->setDefault(true);

    lblPicInfo = new QLabel(this);
    lblPicInfo->setObjectName(QStringLiteral("lblPicInfo"));
    lblPicInfo->setTextFormat(Qt::PlainText); // file names are the user's
    lblPicInfo->setWordWrap(true);
    lblPicInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPicInfo->setGeometry(24, InfoTop, 321, 0);

    cmdAdd = new QPushButton(this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setGeometry(24, 212, 157, 27);
    auto* menu = new QMenu(cmdAdd);
    menu->setObjectName(QStringLiteral("mnuAdd"));
    QAction* asCardset = menu->addAction(GetLang(text::AddAsCardSet));
    asCardset->setObjectName(QStringLiteral("mnuAddCardset"));
    QAction* asBackground = menu->addAction(GetLang(text::AddAsBackground));
    asBackground->setObjectName(QStringLiteral("mnuAddBackground"));
    cmdAdd->setMenu(menu);
    cmdAdd->setText(GetLang(text::AddPicture));
    // The lists have no caption on screen; screen readers get one.
    filCardset->setAccessibleName(GetLang(text::CardSetsList));
    filBackground->setAccessibleName(GetLang(text::BackgroundsList));

    cmdFolder = new QPushButton(GetLang(text::OpenFolder), this);
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    cmdFolder->setGeometry(188, 212, 157, 27);
    for (QPushButton* b : {cmdOK, cmdAdd, cmdFolder})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);

    setTabOrder(filCardset, filBackground);
    setTabOrder(filBackground, cmdOK);
    setTabOrder(cmdOK, cmdAdd);
    setTabOrder(cmdAdd, cmdFolder);

    connect(filCardset, &QListWidget::itemSelectionChanged, this, &frmUser::filCardset_Click);
    connect(filBackground, &QListWidget::itemSelectionChanged, this, &frmUser::filBackground_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmUser::cmdOK_Click);
    connect(cmdFolder, &QPushButton::clicked, this, &frmUser::cmdFolder_Click);
    connect(asCardset, &QAction::triggered, this,
            [this, asCardset] { choosePicture(CardsetPrefix, asCardset->text()); });
    connect(asBackground, &QAction::triggered, this,
            [this, asBackground] { choosePicture(BackgroundPrefix, asBackground->text()); });
}

void frmUser::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    p.steps({
        [&] { m_folder = userPicturesFolder(); },
        // A new user gets an empty folder to put pictures in, not an error.
        [&] { ensureFolder(m_folder); },
        [&] { fillList(filCardset, filesMatching(m_folder, CardsetPrefix), {}); },
        [&] { fillList(filBackground, filesMatching(m_folder, BackgroundPrefix), {}); },
    });
}

void frmUser::showPreview(QListWidget* list, PicturePreview* box)
{
    const QString name = selectedName(list);
    QString& shown = box == picCardset ? m_cardsetShown : m_backgroundShown;
    // Name, size and time of the file, so that a refresh decodes only what changed.
    const QFileInfo info(chosenPath(m_folder, name));
    const QString stamp = name.isEmpty() ? QString()
                                         : QStringLiteral("%1|%2|%3").arg(name).arg(info.size()).arg(
                                               info.lastModified().toMSecsSinceEpoch());
    if (stamp == shown)
        return;
    shown = stamp;
    QString problem;
    if (name.isEmpty()) {
        box->clear();
    } else {
        const QString path = chosenPath(m_folder, name);
        try {
            if (!QFileInfo(path).isFile())
                throw QuendoError(ErrInvalidPicture, path);
            // Only the corner that shows is kept.
            const QImage picture = readPicture(path, ErrInvalidPicture);
            box->setPicture(picture.copy(QRect(QPoint(0, 0), box->size()).intersected(picture.rect())));
        } catch (const QuendoError&) {
            box->clear();
            problem = name;
        }
    }
    (box == picCardset ? m_cardsetProblem : m_backgroundProblem) = problem;
    updateInfo();
}

void frmUser::updateInfo()
{
    QStringList lines;
    const QFontMetrics fm(lblPicInfo->font());
    for (const QString& name : {m_cardsetProblem, m_backgroundProblem})
        if (!name.isEmpty())
            lines << fm.elidedText(name, Qt::ElideMiddle, lblPicInfo->width() / 2) + QStringLiteral(": ")
                         + GetLang(text::PictureCannotBeShown);
    lblPicInfo->setText(lines.join(QLatin1Char('\n')));
    // The dialog grows to show the whole message and shrinks back without one.
    const int h = lines.isEmpty() ? 0 : lblPicInfo->heightForWidth(lblPicInfo->width());
    lblPicInfo->resize(lblPicInfo->width(), h);
    setFixedSize(width(), InfoTop + (h > 0 ? h + 8 : 0));
}

void frmUser::filCardset_Click() { showPreview(filCardset, picCardset); }

void frmUser::filBackground_Click() { showPreview(filBackground, picBackground); }

void frmUser::cmdOK_Click()
{
    Procedure p{Form, QStringLiteral("cmdOK_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.BgFile = chosenPath(m_folder, selectedName(filBackground)); },
        [&] { writeSetting(keys::bgFile, s.BgFile); },
        [&] { s.CsFile = chosenPath(m_folder, selectedName(filCardset)); },
        [&] { writeSetting(keys::csFile, s.CsFile); },
        [&] { accept(); },
    });
}

void frmUser::choosePicture(const QString& prefix, const QString& title)
{
    QString caption = title;
    caption.remove(QLatin1Char('&'));
    const QString source = choosePictureFile
        ? choosePictureFile(this, caption, pictureFileFilter(GetLang(text::PictureFiles)))
        : QString();
    if (!source.isEmpty())
        addPictureFrom(prefix, source);
}

void frmUser::addPictureFrom(const QString& prefix, const QString& source)
{
    QString name;
    try {
        name = addPicture(source, m_folder, prefix);
    } catch (const QuendoError& e) {
        const int message = e.number() == ErrInvalidPicture ? text::PictureCannotBeShown : text::PictureNotAdded;
        dialogs().message(this, windowTitle(), GetLang(message) + QLatin1Char('\n') + QDir::toNativeSeparators(source),
                          MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    refreshLists();
    QListWidget* list = prefix == CardsetPrefix ? filCardset : filBackground;
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        found.first()->setSelected(true);
        list->scrollToItem(found.first());
    }
}

void frmUser::cmdFolder_Click()
{
    bool opened = false;
    try {
        ensureFolder(m_folder);
        opened = dialogs().openUrl(QUrl::fromLocalFile(m_folder).toString());
    } catch (const QuendoError&) {
    }
    if (!opened)
        dialogs().message(this, windowTitle(), GetLang(text::FolderNotOpened) + QLatin1Char('\n') + m_folder,
                          MsgButtons::Ok, MsgIcon::Warning);
}

void frmUser::refreshLists()
{
    const QString card = selectedName(filCardset);
    const QString back = selectedName(filBackground);
    fillList(filCardset, filesMatching(m_folder, CardsetPrefix), card);
    fillList(filBackground, filesMatching(m_folder, BackgroundPrefix), back);
    // A picture may have changed or gone while the folder was open elsewhere.
    filCardset_Click();
    filBackground_Click();
}

void frmUser::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Back from the file manager: show what the user put in or took out.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_folder.isEmpty())
        refreshLists();
}

void showUserFilesDialog(QWidget* parent)
{
    frmUser w(parent);
    w.exec();
}

} // namespace quendo

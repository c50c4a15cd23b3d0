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
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace quendo {

namespace {

// The dialog's object name, also handed to each Procedure as the form its steps belong to.
const QString Form = QStringLiteral("frmUser");
// Pale yellow window text on the black window background that the constructor sets; lblPicInfo
// draws its lines in it.
const QColor InfoColour(255, 255, 192);
// The row of the card set from photos, then the line about pictures that
// cannot be shown.
constexpr int PhotosTop = 246;
// Also the dialog's height while there is no message: lblPicInfo starts here with height 0, and
// updateInfo grows the dialog below this line.
constexpr int InfoTop = 282;
// A message names at most so many files that were left out.
constexpr int MaxNamedFiles = 12;

// Text of the first selected item, or an empty text when nothing is selected; the lists allow one
// selection at most.
QString selectedName(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Signals are blocked, so clearing and refilling fires no itemSelectionChanged and shows no
// preview; callers that want previews call the _Click slots afterwards, as refreshLists does.
void fillList(QListWidget* list, const QStringList& names, const QString& keep)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString& name : names)
        (new QListWidgetItem(name, list))->setToolTip(name);
    // indexOf gives -1 when the kept name is gone, for example a file deleted in the file manager;
    // the list is then left with nothing selected.
    const int row = keep.isEmpty() ? -1 : static_cast<int>(names.indexOf(keep));
    if (row >= 0) {
        // Both current and selected are set, because selectedName reads the selection, not the
        // current row.
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
}

} // namespace

// back fills the whole box behind the picture and wherever the picture does not reach.
PicturePreview::PicturePreview(const QColor& back, QWidget* parent) : QWidget(parent), m_back(back) {}

void PicturePreview::setPicture(const QImage& picture)
{
    // A null image, as clear() passes, leaves only the background on the next paint.
    m_picture = picture;
    update();
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture is drawn at natural size from the top left corner; whatever lies beyond the
    // widget is clipped.
    p.fillRect(rect(), m_back);
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
}

// Order matters: palette, default pickers, controls, centring, and only then Form_Load fills the
// lists. The pickers are read only when a menu action fires, so they can be replaced after
// construction.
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
    // Both pickers start in the home folder. An empty result means the user cancelled, and callers
    // then do nothing.
    choosePictureFile = [](QWidget* p, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(p, title, QDir::homePath(), filter);
    };
    choosePhotos = [](QWidget* p, const QString& title, bool folder) {
        // Folder mode returns a one-element list holding the directory, so makeCardSetFrom gets
        // the same kind of list in both modes.
        if (folder) {
            const QString dir = QFileDialog::getExistingDirectory(p, title, QDir::homePath());
            return dir.isEmpty() ? QStringList() : QStringList{dir};
        }
        return QFileDialog::getOpenFileNames(p, title, QDir::homePath(),
                                             pictureFileFilter(GetLang(text::PictureFiles)));
    };
    buildControls();
    // Centred on the parent's screen, or on the primary screen without a parent; with no screen at
    // all the position is left alone.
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
    // Inside the 177 x 137 background box, this 153 x 121 box at (40,16) reaches x = 193 and y =
    // 137. Its right 16 pixels are cut off and its bottom edge just fits.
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
    // Height 0 until updateInfo puts a message in and sizes the label.
    lblPicInfo->setGeometry(24, InfoTop, 321, 0);

    cmdAdd = new QPushButton(this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setGeometry(24, 212, 157, 27);
    // The button opens this menu instead of acting itself; each action calls choosePicture with
    // its own prefix.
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

    cmdPhotos = new QPushButton(GetLang(text::CardSetFromPhotos), this);
    cmdPhotos->setObjectName(QStringLiteral("cmdPhotos"));
    cmdPhotos->setGeometry(24, PhotosTop, 321, 27);
    auto* photosMenu = new QMenu(cmdPhotos);
    photosMenu->setObjectName(QStringLiteral("mnuPhotos"));
    QAction* files = photosMenu->addAction(GetLang(text::ChoosePhotos));
    files->setObjectName(QStringLiteral("mnuPhotosFiles"));
    QAction* folder = photosMenu->addAction(GetLang(text::ChoosePhotoFolder));
    folder->setObjectName(QStringLiteral("mnuPhotosFolder"));
    cmdPhotos->setMenu(photosMenu);
    // In the same place while a set is made: how far it is, and the way to stop.
    prgPhotos = new QProgressBar(this);
    prgPhotos->setObjectName(QStringLiteral("prgPhotos"));
    // 237 wide, so the bar ends at 261 and the cancel button fits from 268 to 345, the same right
    // edge as the photos button (24 + 321).
    prgPhotos->setGeometry(24, PhotosTop, 237, 27);
    // %p is QProgressBar's placeholder for the percentage.
    prgPhotos->setFormat(GetLang(text::MakingCardSet) + QStringLiteral(" %p%"));
    prgPhotos->setAccessibleName(GetLang(text::MakingCardSet));
    prgPhotos->hide();
    cmdCancelPhotos = new QPushButton(GetLang(text::CancelMaking), this);
    cmdCancelPhotos->setObjectName(QStringLiteral("cmdCancelPhotos"));
    cmdCancelPhotos->setGeometry(268, PhotosTop, 77, 27);
    cmdCancelPhotos->hide();

    // No button becomes default by taking focus, so Enter always means OK; OK is then marked
    // default again.
    for (QPushButton* b : {cmdOK, cmdAdd, cmdFolder, cmdPhotos, cmdCancelPhotos})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);

    setTabOrder(filCardset, filBackground);
    setTabOrder(filBackground, cmdOK);
    setTabOrder(cmdOK, cmdAdd);
    setTabOrder(cmdAdd, cmdFolder);
    setTabOrder(cmdFolder, cmdPhotos);
    setTabOrder(cmdPhotos, cmdCancelPhotos);

    // itemSelectionChanged rather than a click, so keyboard moves and selections made in code, as
    // in addPictureFrom, update the preview too.
    connect(filCardset, &QListWidget::itemSelectionChanged, this, &frmUser::filCardset_Click);
    connect(filBackground, &QListWidget::itemSelectionChanged, this, &frmUser::filBackground_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmUser::cmdOK_Click);
    connect(cmdFolder, &QPushButton::clicked, this, &frmUser::cmdFolder_Click);
    connect(asCardset, &QAction::triggered, this,
            [this, asCardset] { choosePicture(CardsetPrefix, asCardset->text()); });
    connect(asBackground, &QAction::triggered, this,
            [this, asBackground] { choosePicture(BackgroundPrefix, asBackground->text()); });
    // folder is captured to tell the two actions apart; the folder action asks for one directory
    // instead of files.
    for (QAction* a : {files, folder})
        connect(a, &QAction::triggered, this, [this, a, folder] {
            QString title = a->text();
            title.remove(QLatin1Char('&'));
            // With no picker installed nothing is asked and nothing is made.
            const QStringList chosen = choosePhotos ? choosePhotos(this, title, a == folder) : QStringList();
            if (!chosen.isEmpty())
                makeCardSetFrom(chosen);
        });
    connect(cmdCancelPhotos, &QPushButton::clicked, this, &frmUser::cmdCancelPhotos_Click);
}

// Sets the cancel flag and waits for the maker thread, whose callbacks use this dialog.
frmUser::~frmUser() { stopMaking(); }

void frmUser::Form_Load()
{
    // The folder must be known before it is created and listed, so the steps run in this order. No
    // selection is made, so the previews start empty.
    Procedure p{Form, QStringLiteral("Form_Load")};
    p.steps({
        [&] { m_folder = userPicturesFolder(); },
        // A new user gets an empty folder to put pictures in, not an error.
        [&] { ensureFolder(m_folder); },
        [&] { fillList(filCardset, filesMatching(m_folder, CardsetPrefix), {}); },
        [&] { fillList(filBackground, filesMatching(m_folder, BackgroundPrefix), {}); },
    });
}

// The stamp is "name|size|modified ms". An equal stamp means this box already shows that file, so
// it returns without decoding again. An empty name gives an empty stamp, so a box already cleared
// is left alone.
void frmUser::showPreview(QListWidget* list, PicturePreview* box)
{
    const QString name = selectedName(list);
    // A reference to this box's member, so the assignment below records what this particular box
    // shows.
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
            // A missing file throws the same error as an unreadable one, so both end up as a line
            // in lblPicInfo.
            if (!QFileInfo(path).isFile())
                throw QuendoError(ErrInvalidPicture, path);
            // Only the corner that shows is kept.
            const QImage picture = readPicture(path, ErrInvalidPicture);
            // A 1000 x 800 picture in the 177 x 137 box keeps only its 177 x 137 top left corner;
            // a 100 x 50 picture is kept whole, because the intersection is its own rectangle.
            box->setPicture(picture.copy(QRect(QPoint(0, 0), box->size()).intersected(picture.rect())));
        } catch (const QuendoError&) {
            box->clear();
            // The name is kept for updateInfo; the other box's problem stays as it was.
            problem = name;
        }
    }
    (box == picCardset ? m_cardsetProblem : m_backgroundProblem) = problem;
    updateInfo();
}

// One line for each box whose picture failed, card set first. Each name is elided in the middle to
// half the label's width, so the message after it still shows.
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
    // A two-line message of height 32 makes the dialog 282 + 32 + 8 = 322 tall, with an 8-pixel
    // margin below; without a message it returns to 282.
    setFixedSize(width(), InfoTop + (h > 0 ? h + 8 : 0));
}

void frmUser::filCardset_Click() { showPreview(filCardset, picCardset); }

void frmUser::filBackground_Click() { showPreview(filBackground, picBackground); }

// Background first, then card set, each stored in the program state and then in the settings;
// accept, which closes the dialog, is the last step.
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

// The menu text's '&' mnemonic is removed for the file dialog's caption. An empty source, from a
// cancel or a missing picker, adds nothing.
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

// The error number picks the message: an undecodable picture gets PictureCannotBeShown, any other
// QuendoError gets PictureNotAdded; the source is shown with native separators.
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
    // The lists are reread with their old selections kept, then the new file's item is selected;
    // its selection signal shows its preview.
    refreshLists();
    QListWidget* list = prefix == CardsetPrefix ? filCardset : filBackground;
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        found.first()->setSelected(true);
        list->scrollToItem(found.first());
    }
}

// The folder is created again first, in case it was removed since loading. A failure to create it
// and a failure to open it give the same warning, with the folder's path.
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

// Called by hand because fillList blocks the selection signals; thanks to the stamps, only files
// whose name, size or time changed are decoded again.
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

// A joinable thread means a set is still being made, so a second request is ignored. Blank names
// are taken as a cancel, and the name is checked before the file is looked for.
void frmUser::makeCardSetFrom(const QStringList& sources)
{
    if (makingCardSet())
        return;
    const QString title = cmdPhotos->text().remove(QLatin1Char('&'));
    const QString name = dialogs().input(this, title, GetLang(text::CardSetNamePrompt)).trimmed();
    if (name.isEmpty())
        return; // the user cancelled
    if (!cardSetNameAllowed(name)) {
        dialogs().message(this, title, GetLang(text::CardSetBadName), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    PhotoCardSetRequest request{name, sources, m_folder};
    if (QFileInfo::exists(QDir(m_folder).filePath(cardSetFileName(name)))) {
        if (dialogs().message(this, title, GetLang(text::CardSetExists) + QLatin1Char('\n') + cardSetFileName(name),
                              MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
            return;
        request.replace = true;
    }
    // The lists and the other buttons stay disabled while the set is made; only cancel stays live,
    // and it takes the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{filCardset, filBackground, cmdOK, cmdAdd, cmdFolder, cmdPhotos})
        w->setEnabled(false);
    cmdPhotos->hide();
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    prgPhotos->setRange(0, 0); // busy until the first photo is in
    prgPhotos->show();
    cmdCancelPhotos->setEnabled(true);
    cmdCancelPhotos->show();
    cmdCancelPhotos->setFocus();
    // A cancel or a stopMaking from an earlier run left the flag true.
    m_cancelMaking = false;
    // The photos are decoded off the window's thread, so it keeps painting
    // and takes the cancel; what the thread finds comes back as events.
    m_maker = std::thread([this, request] {
        const PhotoCardSetResult result = makePhotoCardSet(request, [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { showPhotoProgress(done, total); }, Qt::QueuedConnection);
            return !m_cancelMaking.load();
        });
        // The result is posted in the same way; cardSetMade joins the thread when it arrives.
        QMetaObject::invokeMethod(
            this, [this, result] { cardSetMade(result); }, Qt::QueuedConnection);
    });
}

// Reports still queued when the thread has already been joined are dropped.
void frmUser::showPhotoProgress(int done, int total)
{
    if (!makingCardSet())
        return;
    // max(total, 1) keeps a total of 0 from switching back to busy mode, and min caps done: 5 of
    // 20 shows 25%.
    prgPhotos->setRange(0, std::max(total, 1));
    prgPhotos->setValue(std::min(done, total));
}

// Only the flag is set; the thread stops at its next progress report, and cardSetMade then
// restores the controls.
void frmUser::cmdCancelPhotos_Click()
{
    m_cancelMaking = true;
    cmdCancelPhotos->setEnabled(false);
}

// Blocks the window's thread until the maker returns, which it does after its next look at the
// flag.
void frmUser::stopMaking()
{
    m_cancelMaking = true;
    if (m_maker.joinable())
        m_maker.join();
}

// The thread posts this as its last act, so the join returns promptly. After stopMaking has joined
// already, joinable is false and the join is skipped.
void frmUser::cardSetMade(const PhotoCardSetResult& result)
{
    using Outcome = PhotoCardSetResult::Outcome;
    if (m_maker.joinable())
        m_maker.join();
    prgPhotos->hide();
    cmdCancelPhotos->hide();
    cmdPhotos->show();
    for (QWidget* w : std::initializer_list<QWidget*>{filCardset, filBackground, cmdOK, cmdAdd, cmdFolder, cmdPhotos})
        w->setEnabled(true);
    // After reject the dialog is hidden, and a cancelled result reports nothing; other results are
    // still reported.
    if (!isVisible() && result.outcome == Outcome::Cancelled)
        return; // closed while it was made
    const QString title = cmdPhotos->text().remove(QLatin1Char('&'));
    QStringList left;
    // At most 12 paths are named: with 20 photos left out, 12 paths are listed and then "…".
    for (const SkippedPhoto& s : result.skipped) {
        if (left.size() == MaxNamedFiles) {
            left << QStringLiteral("…");
            break;
        }
        left << QDir::toNativeSeparators(s.path);
    }
    const QString leftOut = left.isEmpty()
        ? QString()
        : QStringLiteral("\n\n") + GetLang(text::PhotosLeftOut) + QLatin1Char('\n') + left.join(QLatin1Char('\n'));
    switch (result.outcome) {
    case Outcome::Written: {
        refreshLists();
        // The new set is found by its file name in the reread list and selected, which shows its
        // preview.
        const QString name = QFileInfo(result.file).fileName();
        const QList<QListWidgetItem*> found = filCardset->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) {
            filCardset->setCurrentItem(found.first());
            found.first()->setSelected(true);
            filCardset->scrollToItem(found.first());
        }
        // A message appears only when photos were left out; it gives how many were used, then the
        // names.
        if (!leftOut.isEmpty())
            dialogs().message(this, title,
                              GetLang(text::PhotosInCardSet) + QLatin1Char(' ') + QString::number(result.used.size())
                                  + leftOut,
                              MsgButtons::Ok, MsgIcon::Information);
        break;
    }
    case Outcome::TooFewPhotos:
        dialogs().message(this, title, GetLang(text::TooFewPhotos) + leftOut, MsgButtons::Ok, MsgIcon::Warning);
        break;
    case Outcome::BadName:
        dialogs().message(this, title, GetLang(text::CardSetBadName), MsgButtons::Ok, MsgIcon::Warning);
        break;
    // Both outcomes name result.file in one warning.
    case Outcome::Exists:
    case Outcome::WriteFailed:
        dialogs().message(this, title,
                          GetLang(text::CardSetNotWritten) + QLatin1Char('\n') + QDir::toNativeSeparators(result.file),
                          MsgButtons::Ok, MsgIcon::Warning);
        break;
    case Outcome::Cancelled: break;
    }
    cmdPhotos->setFocus();
}

void frmUser::reject()
{
    // Escape or the close box while a set is made: it stops, nothing is left.
    stopMaking();
    QDialog::reject();
}

// ActivationChange fires both when the window gains and when it loses activation; only gaining
// rereads, and only once m_folder is set.
void frmUser::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Back from the file manager: show what the user put in or took out.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_folder.isEmpty())
        refreshLists();
}

// Modal on the stack: at return the destructor runs, which waits for any maker thread.
void showUserFilesDialog(QWidget* parent)
{
    frmUser w(parent);
    w.exec();
}

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/frmThema.h"

#include "app/Settings.h"
#include "errors/Procedure.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "game/Themes.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/DialogGrowth.h"
#include "pictures/PictureFile.h"
#include "pictures/frmUser.h"

#include "app/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace quendo {

namespace {

// Form name given to every Procedure in this file, paired with the name of the handler that runs
// its steps.
const QString Form = QStringLiteral("frmThema");
// Design size of the theme grid alone, in design pixels; placed() scales it by m_scale, and the
// sets column adds SetsWidth to its width.
const QSize InnerSize(631, 510);
// The sets' column to the right of the grid, shown only where there is a set or a photo set to make one.
constexpr int SetsLeft = 631;
// Design width of the sets column; its controls use SetsWidth - 24, leaving a margin on the right.
constexpr int SetsWidth = 240;
// setFiles() lists the readable files with this suffix in the sets folder.
const QString SetSuffix = QStringLiteral(".quendoset");

// True only for an existing regular file whose name starts with "cardset_" and ends with ".png",
// in any letter case; only the name is checked, not the picture's contents.
bool isPhotoSetFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1String("cardset_"), Qt::CaseInsensitive)
        && name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && QFileInfo(path).isFile();
}
// Thumbnails sit 152 design pixels apart across (ColumnX) and 96 down (RowY), so TileSize leaves a
// gap of 23 by 17 between tiles for the marker's border.
const QSize TileSize(129, 79);
// markerRect centres this on a tile: dx = (144 - 129) / 2 = 7 and dy = (92 - 79) / 2 = 6, so the
// marker overhangs a tile by 7 or 8 pixels sideways and 6 or 7 up and down.
const QSize MarkerSize(144, 92);
constexpr int MarkerBorder = 3;
const QColor MarkerColour(255, 255, 128);
constexpr int ColumnX[kChooserColumns] = {24, 176, 328, 480};
constexpr int RowY[kChooserRows] = {24, 120, 216, 312, 408};
// Maps each grid place to a theme number; placeOfTheme() searches it the other way, so each theme
// should appear once. The user's own pictures are at the bottom right.
constexpr int Places[kChooserRows][kChooserColumns] = {
    {1, 2, 3, 10}, {4, 5, 6, 11}, {7, 8, 9, 12}, {13, 14, 15, 16}, {17, 18, 19, kUserTheme}};

// A thumbnail that reports clicks of the left button.
class Tile : public QLabel {
public:
    // Scaled contents let the same thumbnail fill a tile whatever size placed() or the screen
    // growth gives it.
    Tile(std::function<void()> onClick, QWidget* parent) : QLabel(parent), m_onClick(std::move(onClick))
    {
        setScaledContents(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acting on release, and only inside the tile, lets a press be cancelled by dragging off the
    // tile.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The frame around the current choice: only its border is drawn.
class Marker : public QWidget {
public:
    // Mouse events pass through the marker to the tile under it.
    explicit Marker(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(QRect(0, 0, r.width(), MarkerBorder), MarkerColour);
        p.fillRect(QRect(0, r.height() - MarkerBorder, r.width(), MarkerBorder), MarkerColour);
        p.fillRect(QRect(0, 0, MarkerBorder, r.height()), MarkerColour);
        p.fillRect(QRect(r.width() - MarkerBorder, 0, MarkerBorder, r.height()), MarkerColour);
    }
};

QPixmap thumbnail(int themeNo, int scale)
{
    try {
        return QPixmap::fromImage(readBuiltInPicture(thumbnailResource(themeNo), scale, ErrFileNotFound));
    } catch (const QuendoError&) {
        return {}; // an empty tile still takes clicks
    }
}

} // namespace

// Any place off the grid gives 0, and clickPlace() and placeMarker() treat 0 as no theme.
int themeAtPlace(int row, int column)
{
    if (row < 0 || row >= kChooserRows || column < 0 || column >= kChooserColumns)
        return 0;
    return Places[row][column];
}

// The result is (column, row), so x is the column; (-1, -1) when the theme is not on the grid, and
// callers test y() < 0 for that.
QPoint placeOfTheme(int themeNo)
{
    for (int r = 0; r < kChooserRows; ++r)
        for (int c = 0; c < kChooserColumns; ++c)
            if (Places[r][c] == themeNo)
                return QPoint(c, r);
    return QPoint(-1, -1);
}

// Unscaled design rectangle; no range check, so row and column must be inside the grid.
QRect tileRect(int row, int column) { return QRect(QPoint(ColumnX[column], RowY[row]), TileSize); }

QSize chooserRoom(QSize window)
{
    // The window manager's frame and the desktop's panels around the dialog.
    constexpr int FrameWidth = 40, FrameHeight = 70;
    // Example: an 800 x 600 window leaves 760 x 530. An empty window gives an invalid QSize.
    return window.isEmpty() ? QSize() : QSize(window.width() - FrameWidth, window.height() - FrameHeight);
}

// Example: the design with sets, 871 x 510, in an 800 x 600 window has room 760 x 530, so fit =
// min(0.873, 1.039) = 0.873. A 400 x 300 window gives 0.413, raised to 0.6. The scale never
// exceeds 1, and growing is left to growWithScreen.
double chooserScale(QSize design, QSize window)
{
    // Below this the thumbnails are too small to tell apart.
    constexpr double Smallest = 0.6;
    if (window.isEmpty() || design.isEmpty())
        return 1;
    const QSize room = chooserRoom(window);
    const double fit = std::min(double(room.width()) / design.width(), double(room.height()) / design.height());
    return std::clamp(fit, Smallest, 1.0);
}

// Scales the exclusive right and bottom edges, not the width, so neighbouring rectangles stay
// apart without overlap. Example at 0.8: tile (24, 24, 129 x 79) gives left 19, right 153 * 0.8 =
// 122.4 → 122 - 1 = 121, width 103, height 63.
QRect frmThema::placed(const QRect& design) const
{
    if (m_scale == 1)
        return design;
    const auto at = [this](int v) { return int(std::lround(v * m_scale)); };
    return QRect(QPoint(at(design.left()), at(design.top())), QPoint(at(design.right() + 1) - 1, at(design.bottom() + 1) - 1));
}

// Works in design pixels; placeMarker() scales the result to the tile's actual size.
QRect markerRect(const QRect& tile)
{
    const int dx = (MarkerSize.width() - tile.width()) / 2;
    const int dy = (MarkerSize.height() - tile.height()) / 2;
    return QRect(QPoint(tile.left() - dx, tile.top() - dy), MarkerSize);
}

// m_scale must be set before setFixedSize and buildControls, since placed() reads it. The fixed
// size covers the grid only until buildSetsPanel widens it. The dialog is centred after the
// controls exist. Form_Load runs last because placing the marker needs the tiles.
frmThema::frmThema(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // With the sets beside it, the chooser is smaller where the window it opens over is small.
    const QSize design(InnerSize.width() + (setsWanted() ? SetsWidth : 0), InnerSize.height());
    m_scale = chooserScale(design, parent ? parent->window()->size() : QSize());
    setFixedSize(placed(QRect(QPoint(0, 0), InnerSize)).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Default action for the user tile; imgUser_Click calls it only when it is set.
    userFilesDialog = [](QWidget* p) { showUserFilesDialog(p); };
    buildControls();
    buildSetsPanel();
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

// The marker is created before the tiles, so the later tiles stack above it and only its
// overhanging border shows around the chosen tile. Each tile's callback carries its grid place,
// and clickPlace turns that into a theme.
void frmThema::buildControls()
{
    shpWahl = new Marker(this);
    shpWahl->setObjectName(QStringLiteral("shpWahl"));
    shpWahl->resize(MarkerSize);
    shpWahl->hide(); // until a tile is marked
    // The denser thumbnails come with cards that fit the screen.
    const int scale = program().BigCards ? pictureScaleFor(devicePixelRatioF()) : 1;
    for (int r = 0; r < kChooserRows; ++r) {
        for (int c = 0; c < kChooserColumns; ++c) {
            const int theme = themeAtPlace(r, c);
            auto* tile = new Tile([this, r, c] { clickPlace(r, c); }, this);
            tile->setGeometry(placed(tileRect(r, c)));
            tile->setPixmap(thumbnail(theme, scale));
            if (const ThemeInfo* t = themeInfo(theme)) {
                tile->setToolTip(t->name());
                tile->setAccessibleName(t->name());
            }
            if (theme == kUserTheme) {
                tile->setObjectName(QStringLiteral("imgUser"));
                imgUser = tile;
            } else {
                // Object names and the imgThema array use index theme - 1, so every non-user place
                // must hold a theme from 1 up.
                tile->setObjectName(QStringLiteral("imgThema_%1").arg(theme - 1));
                imgThema[static_cast<std::size_t>(theme - 1)] = tile;
            }
        }
    }
    // Arrow keys and Enter go to the window, never to a tile.
    setFocusPolicy(Qt::StrongFocus);
}

// True when a photo set can be converted (a converter is set and the current user-theme file is a
// photo set), when a set editor is set, or when any set file exists. It reads the sets folder, and
// the constructor calls it before buildSetsPanel calls it again.
bool frmThema::setsWanted() const
{
    const ProgramState& s = program();
    const bool photoSet = photoSetConverter() && s.ThemeNo == kUserTheme && isPhotoSetFile(s.CsFile);
    return photoSet || setEditorOpener() || !setFiles().isEmpty();
}

void frmThema::buildSetsPanel()
{
    const ProgramState& s = program();
    const bool photoSet = photoSetConverter() && s.ThemeNo == kUserTheme && isPhotoSetFile(s.CsFile);
    // Without the panel, lstSets and its buttons stay null; keyPressEvent and cmdPlaySet_Click
    // check lstSets for that.
    if (!setsWanted())
        return; // the classic chooser
    setFixedSize(placed(QRect(0, 0, InnerSize.width() + SetsWidth, InnerSize.height())).size());
    QPalette light = palette();
    // White writing, because the dialog's background is black.
    light.setColor(QPalette::WindowText, Qt::white);
    lblSets = new QLabel(GetLang(text::OwnSets), this);
    lblSets->setObjectName(QStringLiteral("lblSets"));
    lblSets->setTextFormat(Qt::PlainText);
    lblSets->setPalette(light);
    lblSets->setGeometry(placed(QRect(SetsLeft, 16, SetsWidth - 24, 22)));
    lstSets = new QListWidget(this);
    lstSets->setObjectName(QStringLiteral("lstSets"));
    lstSets->setAccessibleName(GetLang(text::OwnSets));
    lstSets->setGeometry(placed(QRect(SetsLeft, 42, SetsWidth - 24, 226)));
    lblSets->setBuddy(lstSets);
    cmdPlaySet = new QPushButton(GetLang(text::PlayOwnSet), this);
    cmdPlaySet->setObjectName(QStringLiteral("cmdPlaySet"));
    // With auto-default off, Enter pressed in the panel does not press one of these buttons as the
    // dialog's default.
    cmdPlaySet->setAutoDefault(false);
    cmdPlaySet->setGeometry(placed(QRect(SetsLeft, 276, SetsWidth - 24, 30)));
    cmdNewSet = new QPushButton(GetLang(text::NewSet), this);
    cmdNewSet->setObjectName(QStringLiteral("cmdNewSet"));
    cmdNewSet->setAutoDefault(false);
    cmdNewSet->setGeometry(placed(QRect(SetsLeft, 314, (SetsWidth - 24) / 2 - 4, 30)));
    cmdEditSet = new QPushButton(GetLang(text::EditSet), this);
    cmdEditSet->setObjectName(QStringLiteral("cmdEditSet"));
    cmdEditSet->setAutoDefault(false);
    cmdEditSet->setGeometry(placed(QRect(SetsLeft + (SetsWidth - 24) / 2 + 4, 314, (SetsWidth - 24) / 2 - 4, 30)));
    cmdNewSet->setVisible(bool(setEditorOpener()));
    cmdEditSet->setVisible(bool(setEditorOpener()));
    cmdPhotoSet = new QPushButton(GetLang(text::PhotoSetToSet), this);
    cmdPhotoSet->setObjectName(QStringLiteral("cmdPhotoSet"));
    cmdPhotoSet->setAutoDefault(false);
    cmdPhotoSet->setGeometry(placed(QRect(SetsLeft, 352, SetsWidth - 24, 30)));
    cmdPhotoSet->setVisible(photoSet);
    lblSetNote = new QLabel(this);
    lblSetNote->setObjectName(QStringLiteral("lblSetNote"));
    lblSetNote->setTextFormat(Qt::PlainText);
    lblSetNote->setWordWrap(true);
    lblSetNote->setPalette(light);
    lblSetNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSetNote->setGeometry(placed(QRect(SetsLeft, 390, SetsWidth - 24, 100)));
    connect(lstSets, &QListWidget::itemActivated, this, [this] { cmdPlaySet_Click(); });
    // Play and Edit need a selected set.
    connect(lstSets, &QListWidget::currentRowChanged, this,
            [this](int row) {
                cmdPlaySet->setEnabled(row >= 0);
                cmdEditSet->setEnabled(row >= 0);
            });
    connect(cmdNewSet, &QPushButton::clicked, this, &frmThema::cmdNewSet_Click);
    connect(cmdEditSet, &QPushButton::clicked, this, &frmThema::cmdEditSet_Click);
    connect(cmdPlaySet, &QPushButton::clicked, this, &frmThema::cmdPlaySet_Click);
    connect(cmdPhotoSet, &QPushButton::clicked, this, &frmThema::cmdPhotoSet_Click);
    // The current set is preselected only while the user theme is chosen.
    listSets(s.ThemeNo == kUserTheme ? s.CsFile : QString());
}

// Rebuilds the list from disk. current must match an item's full path to select it; when nothing
// matches, nothing is selected and Play and Edit are disabled.
void frmThema::listSets(const QString& current)
{
    lstSets->clear();
    for (const QString& file : setFiles()) {
        auto* item = new QListWidgetItem(QFileInfo(file).completeBaseName(), lstSets);
        item->setData(Qt::UserRole, file);
        if (file == current)
            lstSets->setCurrentItem(item);
    }
    cmdPlaySet->setEnabled(lstSets->currentRow() >= 0);
    cmdEditSet->setEnabled(lstSets->currentRow() >= 0);
}

void frmThema::cmdNewSet_Click()
{
    if (!setEditorOpener())
        return;
    // The editor gets an empty path for a new set and returns the saved path, or an empty string
    // when nothing was saved; in that case the earlier selection is kept.
    const QString saved = setEditorOpener()(this, QString());
    listSets(saved.isEmpty() && lstSets->currentItem() ? lstSets->currentItem()->data(Qt::UserRole).toString() : saved);
    lstSets->setFocus();
}

void frmThema::cmdEditSet_Click()
{
    const QListWidgetItem* item = lstSets->currentItem();
    if (!setEditorOpener() || !item)
        return;
    const QString file = item->data(Qt::UserRole).toString();
    // The returned path is ignored; the same file is selected again, or nothing if it no longer
    // exists.
    setEditorOpener()(this, file);
    listSets(file);
    lstSets->setFocus();
}

// Steps in order: the marker moves to the user tile, the state takes the set, both settings are
// written, then the dialog closes.
void frmThema::cmdPlaySet_Click()
{
    Procedure p{Form, QStringLiteral("cmdPlaySet_Click")};
    ProgramState& s = program();
    const QListWidgetItem* item = lstSets ? lstSets->currentItem() : nullptr;
    if (!item)
        return;
    const QString file = item->data(Qt::UserRole).toString();
    p.steps({
        [&] {
            const QPoint place = placeOfTheme(kUserTheme);
            placeMarker(place.y(), place.x());
        },
        [&] {
            s.ThemeNo = kUserTheme;
            s.CsFile = file;
        },
        [&] { writeSetting(keys::Thema, integerText(s.ThemeNo)); },
        [&] { writeSetting(keys::csFile, s.CsFile); },
        [&] { accept(); },
    });
}

void frmThema::cmdPhotoSet_Click()
{
    // The converter gets the current photo set's path; an empty result means no set was made.
    const QString made = photoSetConverter() ? photoSetConverter()(program().CsFile) : QString();
    if (made.isEmpty()) {
        lblSetNote->setText(GetLang(text::PhotoSetNotMade));
        return;
    }
    lblSetNote->setText(GetLang(text::PhotoSetMade).arg(QFileInfo(made).completeBaseName()));
    listSets(made);
    // Disabled after success, so the same photo set is not converted again while the dialog is
    // open.
    cmdPhotoSet->setEnabled(false);
    lstSets->setFocus();
}

void frmThema::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    p.steps({
        [&] { setWindowTitle(GetLang(text::ChooseThemeTitle)); },
        [&] {
            const QPoint place = placeOfTheme(program().ThemeNo);
            // The current theme number must be on the grid; the error names it as an imgThema
            // index, theme - 1.
            if (place.y() < 0)
                throw QuendoError(ErrSubscript, QStringLiteral("imgThema(%1)").arg(program().ThemeNo - 1));
            placeMarker(place.y(), place.x());
        },
    });
}

void frmThema::placeMarker(int row, int column)
{
    // Keyboard moves start from this place.
    m_marked = QPoint(column, row);
    // Around the tile where it is now: the chooser may have been drawn smaller, or grown with the screen.
    const int theme = themeAtPlace(row, column);
    const QLabel* tile = theme == kUserTheme ? imgUser : theme > 0 ? imgThema[std::size_t(theme - 1)] : nullptr;
    const QRect design = tileRect(row, column);
    const QRect frame = markerRect(design);
    // At design size the frame is moved by the tile's actual offset. Otherwise it is scaled by the
    // tile's width ratio. Example at f = 0.8: offsets (-7, -6) become (-6, -5), and 144 x 92
    // becomes 115 x 74.
    if (!tile || tile->width() == design.width()) {
        shpWahl->setGeometry(tile ? frame.translated(tile->pos() - design.topLeft()) : frame);
    } else {
        const double f = double(tile->width()) / design.width();
        const auto at = [f](int v) { return int(std::lround(v * f)); };
        shpWahl->setGeometry(QRect(tile->pos() + QPoint(at(frame.left() - design.left()), at(frame.top() - design.top())),
                                   QSize(at(frame.width()), at(frame.height()))));
    }
    shpWahl->show();
    shpWahl->update();
}

// Places holding theme 0 are ignored.
void frmThema::clickPlace(int row, int column)
{
    const int theme = themeAtPlace(row, column);
    if (theme == kUserTheme)
        imgUser_Click();
    else if (theme > 0)
        imgThema_Click(theme - 1);
}

// index is the theme number minus one; it must be within kThemeCount and on the grid.
void frmThema::imgThema_Click(int index)
{
    Procedure p{Form, QStringLiteral("imgThema_Click")};
    ProgramState& s = program();
    p.steps({
        [&] {
            const QPoint place = placeOfTheme(index + 1);
            if (index < 0 || index >= kThemeCount || place.y() < 0)
                throw QuendoError(ErrSubscript, QStringLiteral("imgThema(%1)").arg(index));
            placeMarker(place.y(), place.x());
        },
        [&] { s.ThemeNo = static_cast<std::int16_t>(index + 1); },
        [&] { writeSetting(keys::Thema, integerText(s.ThemeNo)); },
        [&] { accept(); },
    });
}

// The theme number is saved before the user-files dialog opens, and the chooser closes only after
// it.
void frmThema::imgUser_Click()
{
    Procedure p{Form, QStringLiteral("imgUser_Click")};
    ProgramState& s = program();
    p.steps({
        [&] {
            const QPoint place = placeOfTheme(kUserTheme);
            placeMarker(place.y(), place.x());
        },
        [&] { s.ThemeNo = kUserTheme; },
        [&] { writeSetting(keys::Thema, integerText(s.ThemeNo)); },
        [&] {
            if (userFilesDialog)
                userFilesDialog(this);
        },
        [&] { accept(); },
    });
}

void frmThema::keyPressEvent(QKeyEvent* e)
{
    // The sets' list and buttons take their own keys; the grid has the window's.
    if (QWidget* f = focusWidget(); f && f != this && lstSets) {
        QDialog::keyPressEvent(e);
        return;
    }
    int row = m_marked.y();
    int column = m_marked.x();
    switch (e->key()) {
    // Arrows wrap around: Left from column 0 goes to column 3, and Up from row 0 goes to row 4.
    case Qt::Key_Left: column = (column + kChooserColumns - 1) % kChooserColumns; break;
    case Qt::Key_Right: column = (column + 1) % kChooserColumns; break;
    case Qt::Key_Up: row = (row + kChooserRows - 1) % kChooserRows; break;
    case Qt::Key_Down: row = (row + 1) % kChooserRows; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Return, Enter and Space choose the marked place as a click would.
    case Qt::Key_Space: clickPlace(row, column); return;
    default: QDialog::keyPressEvent(e); return;
    }
    placeMarker(row, column);
}

std::function<QString(const QString&)>& photoSetConverter()
{
    // Empty until assigned elsewhere; the reference lets it be set, and callers test it before
    // use.
    static std::function<QString(const QString&)> converter;
    return converter;
}

std::function<QString(QWidget*, const QString&)>& setEditorOpener()
{
    // Takes the parent widget and a set's path (empty for a new set) and returns the saved path.
    static std::function<QString(QWidget*, const QString&)> opener;
    return opener;
}

QStringList setFiles()
{
    const QDir dir(paths::setsDir());
    QStringList files;
    // Full paths, sorted by name.
    for (const QString& f : dir.entryList({QLatin1Char('*') + SetSuffix}, QDir::Files | QDir::Readable, QDir::Name))
        files << dir.filePath(f);
    return files;
}

void showThemeChooser(QWidget* parent)
{
    // Modal and on the stack; it grows only within the room the parent window leaves.
    frmThema w(parent);
    // It grows with a large screen, but stays inside the window it opens over.
    growWithScreen(&w, parent ? chooserRoom(parent->window()->size()) : QSize());
    w.exec();
}

} // namespace quendo

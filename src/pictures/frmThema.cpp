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

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace quendo {

namespace {

const QString Form = QStringLiteral("frmThema");
const QSize InnerSize(631, 510);
const QSize TileSize(129, 79);
const QSize MarkerSize(144, 92);
constexpr int MarkerBorder = 3;
const QColor MarkerColour(255, 255, 128);
constexpr int ColumnX[kChooserColumns] = {24, 176, 328, 480};
constexpr int RowY[kChooserRows] = {24, 120, 216, 312, 408};
constexpr int Places[kChooserRows][kChooserColumns] = {
    {1, 2, 3, 10}, {4, 5, 6, 11}, {7, 8, 9, 12}, {13, 14, 15, 16}, {17, 18, 19, kUserTheme}};

// A thumbnail that reports clicks of the left button.
class Tile : public QLabel {
public:
    Tile(std::function<void()> onClick, QWidget* parent) : QLabel(parent), m_onClick(std::move(onClick))
    {
        setScaledContents(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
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

int themeAtPlace(int row, int column)
{
    if (row < 0 || row >= kChooserRows || column < 0 || column >= kChooserColumns)
        return 0;
    return Places[row][column];
}

QPoint placeOfTheme(int themeNo)
{
    for (int r = 0; r < kChooserRows; ++r)
        for (int c = 0; c < kChooserColumns; ++c)
            if (Places[r][c] == themeNo)
                return QPoint(c, r);
    return QPoint(-1, -1);
}

QRect tileRect(int row, int column) { return QRect(QPoint(ColumnX[column], RowY[row]), TileSize); }

QRect markerRect(const QRect& tile)
{
    const int dx = (MarkerSize.width() - tile.width()) / 2;
    const int dy = (MarkerSize.height() - tile.height()) / 2;
    return QRect(QPoint(tile.left() - dx, tile.top() - dy), MarkerSize);
}

frmThema::frmThema(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(InnerSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    userFilesDialog = [](QWidget* p) { showUserFilesDialog(p); };
    buildControls();
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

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
            tile->setGeometry(tileRect(r, c));
            tile->setPixmap(thumbnail(theme, scale));
            if (const ThemeInfo* t = themeInfo(theme)) {
                tile->setToolTip(t->name());
                tile->setAccessibleName(t->name());
            }
            if (theme == kUserTheme) {
                tile->setObjectName(QStringLiteral("imgUser"));
                imgUser = tile;
            } else {
                tile->setObjectName(QStringLiteral("imgThema_%1").arg(theme - 1));
                imgThema[static_cast<std::size_t>(theme - 1)] = tile;
            }
        }
    }
    // Arrow keys and Enter go to the window, never to a tile.
    setFocusPolicy(Qt::StrongFocus);
}

void frmThema::Form_Load()
{
    Procedure p{Form, QStringLiteral("Form_Load")};
    p.steps({
        [&] { setWindowTitle(GetLang(text::ChooseThemeTitle)); },
        [&] {
            const QPoint place = placeOfTheme(program().ThemeNo);
            if (place.y() < 0)
                throw QuendoError(ErrSubscript, QStringLiteral("imgThema(%1)").arg(program().ThemeNo - 1));
            placeMarker(place.y(), place.x());
        },
    });
}

void frmThema::placeMarker(int row, int column)
{
    m_marked = QPoint(column, row);
    shpWahl->setGeometry(markerRect(tileRect(row, column)));
    shpWahl->show();
    shpWahl->update();
}

void frmThema::clickPlace(int row, int column)
{
    const int theme = themeAtPlace(row, column);
    if (theme == kUserTheme)
        imgUser_Click();
    else if (theme > 0)
        imgThema_Click(theme - 1);
}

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
    int row = m_marked.y();
    int column = m_marked.x();
    switch (e->key()) {
    case Qt::Key_Left: column = (column + kChooserColumns - 1) % kChooserColumns; break;
    case Qt::Key_Right: column = (column + 1) % kChooserColumns; break;
    case Qt::Key_Up: row = (row + kChooserRows - 1) % kChooserRows; break;
    case Qt::Key_Down: row = (row + 1) % kChooserRows; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: clickPlace(row, column); return;
    default: QDialog::keyPressEvent(e); return;
    }
    placeMarker(row, column);
}

void showThemeChooser(QWidget* parent)
{
    frmThema w(parent);
    growWithScreen(&w);
    w.exec();
}

} // namespace quendo

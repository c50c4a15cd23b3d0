// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The theme chooser: the 19 theme thumbnails and the tile of the user's own
// pictures on a 4 x 5 grid; a click picks a theme and closes the window.
// Created for each showing, modal, then discarded.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

class QLabel;

namespace quendo {

inline constexpr int kChooserColumns = 4;
inline constexpr int kChooserRows = 5;

// The theme shown at row r, column c (both 0-based): 1..19, or 99 for the user tile.
int themeAtPlace(int row, int column);
// Row and column (0-based) of a theme's tile; the user tile for 99, row -1 for a
// number without a tile.
QPoint placeOfTheme(int themeNo); // x = column, y = row
// Where a tile lies in the window.
QRect tileRect(int row, int column);
// The marker's rectangle, centred on the tile, each margin halved with the
// remainder dropped.
QRect markerRect(const QRect& tile);

class frmThema : public QDialog {
    Q_OBJECT
public:
    explicit frmThema(QWidget* parent = nullptr);

    void imgThema_Click(int index);
    void imgUser_Click();

    // The user-files dialog opened by the user tile; tests put in their own.
    std::function<void(QWidget* parent)> userFilesDialog;

    // Row and column (0-based) that the marker surrounds now.
    QPoint markedPlace() const { return m_marked; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void placeMarker(int row, int column);
    void clickPlace(int row, int column);

    std::array<QLabel*, 19> imgThema{};
    QLabel* imgUser = nullptr;
    QWidget* shpWahl = nullptr;
    QPoint m_marked{0, 0};
};

// Shows the theme chooser modally over parent and discards it when it closes.
// A click on a tile sets ThemeNo and the setting "Thema" (the user tile first
// opens the user-files dialog); Escape or the close box change nothing.
void showThemeChooser(QWidget* parent);

} // namespace quendo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The theme chooser: the 19 theme thumbnails and the tile of the user's own
// pictures on a 4 x 5 grid; a click picks a theme and closes the window.
// Beside them, where there are any, the sets of one's own (the files of the
// Sets folder) and the way to make the photo card set one.
// Created for each showing, modal, then discarded.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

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
// How much the chooser of `design` size is made smaller to fit inside the
// window it opens over, with room for its frame: 1 where it fits or with no window.
double chooserScale(QSize design, QSize window);
// The room a dialog has over a window: its size less a window frame around the dialog.
QSize chooserRoom(QSize window);

class frmThema : public QDialog {
    Q_OBJECT
public:
    explicit frmThema(QWidget* parent = nullptr);

    void imgThema_Click(int index);
    void imgUser_Click();

    // The user-files dialog opened by the user tile; tests put in their own.
    std::function<void(QWidget* parent)> userFilesDialog;

    // Plays the set of the list's current row: ThemeNo 99 with the set's file.
    void cmdPlaySet_Click();
    // Makes the photo card set a set file (through photoSetConverter) and lists it.
    void cmdPhotoSet_Click();
    // Open the set editor (through setEditorOpener) on a new set or on the list's set.
    void cmdNewSet_Click();
    void cmdEditSet_Click();

    // Row and column (0-based) that the marker surrounds now.
    QPoint markedPlace() const { return m_marked; }
    // How much smaller than designed it is drawn (1: as designed).
    double scale() const { return m_scale; }
    // A rectangle of the design as placed in the window.
    QRect placed(const QRect& design) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void placeMarker(int row, int column);
    void clickPlace(int row, int column);

    bool setsWanted() const;
    void buildSetsPanel();
    void listSets(const QString& current);

    std::array<QLabel*, 19> imgThema{};
    QLabel* lblSets = nullptr;
    QListWidget* lstSets = nullptr;
    QPushButton* cmdPlaySet = nullptr;
    QPushButton* cmdPhotoSet = nullptr;
    QPushButton* cmdNewSet = nullptr;
    QPushButton* cmdEditSet = nullptr;
    QLabel* lblSetNote = nullptr;
    QLabel* imgUser = nullptr;
    QWidget* shpWahl = nullptr;
    QPoint m_marked{0, 0};
    double m_scale = 1;
};

// Makes the photo card set at this path a set file; the file written, or an
// empty text when it cannot. Installed by the program (the set files are not
// this folder's); without it the chooser offers no conversion.
std::function<QString(const QString& photoSet)>& photoSetConverter();

// Opens the set editor on a set file (a new set for an empty text) and
// returns the file saved, or an empty text. Installed by the program; without
// it the chooser offers no "New set" and "Edit".
std::function<QString(QWidget* parent, const QString& file)>& setEditorOpener();

// The set files of the Sets folder, sorted by name.
QStringList setFiles();

// Shows the theme chooser modally over parent and discards it when it closes.
// A click on a tile sets ThemeNo and the setting "Thema" (the user tile first
// opens the user-files dialog); Escape or the close box change nothing.
void showThemeChooser(QWidget* parent);

} // namespace quendo

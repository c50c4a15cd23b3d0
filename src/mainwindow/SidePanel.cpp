// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/SidePanel.h"

#include "errors/QuendoError.h"
#include "game/Board.h"
#include "info/Flags.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "mainwindow/BoardAccessible.h"
#include "mainwindow/HighContrastLook.h"
#include "mainwindow/PanelLabel.h"
#include "pictures/PictureButton.h"
#include "pictures/PictureFile.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QPainter>

namespace quendo {

namespace {

// Light enough for 4.5:1 as the name's colour on every part of the panel's picture.
const QColor OnTurn(255, 150, 0);
// The count of the player on turn in black: white on that orange is under 3:1.
const QColor OnTurnCount(0, 0, 0);
// White for every caption and count, for the counts of players not on turn, and for the name on
// turn in high contrast, where the turn shows only as the count's white background.
const QColor NameColour(255, 255, 255);
// The count's background while its player is not on turn; lblFound fills its background, so this
// shows as a black box behind the number.
const QColor CountBackground(0, 0, 0);

// The players' and counters' font; Comic Neue stands in where it is missing.
QFont panelFont(double pointSize, bool bold = false)
{
    // The families are tried in the listed order, so Comic Neue is used only where Comic Sans MS
    // is not installed.
    QFont f;
    f.setBold(bold);
    f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    f.setPointSizeF(pointSize);
    return f;
}

// The label gets `parent` as its Qt parent, which deletes it with the frame.
PanelLabel* panelLabel(QWidget* parent, const QString& name, const QString& text, double pointSize, bool bold = false)
{
    auto* l = new PanelLabel(text, parent);
    l->setObjectName(name);
    l->setFont(panelFont(pointSize, bold));
    return l;
}

// A frame that only groups: the panel's picture shows through it, and screen
// readers see a named group (a bare frame passes for a window of its own, and
// Orca drops the focus of controls inside a window that is not active).
QFrame* panelFrame(QWidget* parent, const QString& name)
{
    // No frame is drawn, so the panel's own picture shows where the frame's children leave room.
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    setAccessibleRole(f, QAccessible::Grouping);
    return f;
}

// Pixels of one line of a font per point of its size.
double lineHeightPerPoint(const QFont& font)
{
    // Measured at 100 points and divided back: a font whose line is 140 pixels high at 100 points
    // gives 1.4, so a 14.25 point name needs about 20 pixels.
    QFont big = font;
    big.setPointSizeF(100);
    return QFontMetricsF(big).height() / 100;
}

// The mark of a computer player: a little screen with a face on a stand,
// drawn for the size of the name's line; in high contrast white on black.
QPixmap computerMark(int side, qreal ratio, bool highContrast)
{
    // The pixmap holds side x ratio device pixels and reports the ratio, so it is drawn `side`
    // logical pixels wide and stays sharp on dense screens. With side 20 the pen is max(1, 20/14)
    // = about 1.43.
    QPixmap pm(QSize(side, side) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const qreal pen = std::max<qreal>(1, s / 14);
    p.setPen(QPen(QColor(20, 20, 20), pen));
    // The stand, then the screen over it.
    p.setBrush(highContrast ? Qt::white : QColor(200, 200, 200));
    // Every coordinate is a fraction of `side`, so the mark scales with the name's line height.
    p.drawRect(QRectF(s * 0.42, s * 0.70, s * 0.16, s * 0.14));
    p.drawRoundedRect(QRectF(s * 0.26, s * 0.82, s * 0.48, s * 0.10), pen, pen);
    p.setBrush(highContrast ? Qt::white : QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.10, s * 0.88, s * 0.62), s * 0.08, s * 0.08);
    p.setBrush(highContrast ? Qt::black : QColor(40, 140, 220));
    p.drawRect(QRectF(s * 0.14, s * 0.18, s * 0.72, s * 0.46));
    // Two eyes and a smile: someone plays there.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.37, s * 0.34), s * 0.06, s * 0.06);
    p.drawEllipse(QPointF(s * 0.63, s * 0.34), s * 0.06, s * 0.06);
    p.setPen(QPen(Qt::white, pen, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree: from 200 degrees, 140 degrees on, the lower
    // part of the ellipse, which reads as a smile.
    p.drawArc(QRectF(s * 0.36, s * 0.36, s * 0.28, s * 0.18), 200 * 16, 140 * 16);
    return pm;
}

// A player's picture in a square of `side`, whole, at the screen's density.
QPixmap pictureMark(const QImage& picture, int side, qreal ratio)
{
    // The picture keeps its proportions and is centred. A 40x20 picture in a side of 20 becomes
    // 20x10, drawn 5 pixels down.
    QPixmap pm(QSize(side, side) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fit = QSizeF(picture.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF((side - fit.width()) / 2, (side - fit.height()) / 2), fit), picture);
    return pm;
}

// The palette is copied, one role changed and set back, so the widget's other colours stay as they
// were.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

} // namespace

// Used both to fetch a label and, with the result discarded, only to throw ErrSubscript for a
// player outside 0..kMaxPlayers-1.
template <class Label> Label* SidePanel::label(const std::array<Label*, 4>& labels, int player) const
{
    if (player < 0 || player >= kMaxPlayers)
        throw QuendoError(ErrSubscript, QStringLiteral("player %1").arg(player));
    return labels[static_cast<std::size_t>(player)];
}

SidePanel::SidePanel(const std::array<QString, 4>& defaultNames, QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("picPanel"));
    setAccessibleRole(this, QAccessible::Grouping);
    hide();

    // The logo stretches to whatever geometry apply() gives it.
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);
    imgLogo->setAccessibleName(QStringLiteral("Quendo"));

    fraTools = panelFrame(this, QStringLiteral("fraTools"));
    // Each button reports its index through clickedIndex, so commandClicked receives the command's
    // number.
    for (int i = 0; i < kCommandCount; ++i) {
        auto* b = new PictureButton(i, fraTools);
        b->setBackColor(Qt::transparent);
        connect(b, &PictureButton::clickedIndex, this, &SidePanel::commandClicked);
        vbeButton[static_cast<std::size_t>(i)] = b;
    }
    // A flag's button carries the flag's own index, not its place k in imgLang, so flagClicked
    // gets the language's index.
    for (std::size_t k = 0; k < LanguageFlags.size(); ++k) {
        const LanguageFlag& flag = LanguageFlags[k];
        auto* f = new PictureButton(flag.index, fraTools);
        f->setObjectName(QStringLiteral("imgLang_%1").arg(flag.index));
        f->setToolTip(flag.tooltip);
        f->setAccessibleName(flag.tooltip);
        f->setBackColor(Qt::transparent);
        connect(f, &PictureButton::clickedIndex, this, &SidePanel::flagClicked);
        imgLang[k] = f;
    }
    // Tab goes through the commands row by row, then the flags as they stand.
    QWidget* previous = vbeButton[0];
    // Each setTabOrder links one widget to the next in a chain: the commands in index order, then
    // the flags in the order of LanguageFlags.
    for (std::size_t i = 1; i < vbeButton.size(); ++i) {
        setTabOrder(previous, vbeButton[i]);
        previous = vbeButton[i];
    }
    for (PictureButton* f : imgLang) {
        setTabOrder(previous, f);
        previous = f;
    }

    // The score frames show, they take no clicks.
    fraPunkte = panelFrame(this, QStringLiteral("fraPunkte"));
    // Clicks pass through the score frames to the panel underneath.
    fraPunkte->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTries = panelLabel(fraPunkte, QStringLiteral("lblTries"), QStringLiteral("Versuche:"), 14.25);
    lblTime = panelLabel(fraPunkte, QStringLiteral("lblTime"), QStringLiteral("Zeit:"), 14.25);
    lblNumTries = panelLabel(fraPunkte, QStringLiteral("lblNumTries"), QStringLiteral(" 0"), 14.25);
    lblNumTime = panelLabel(fraPunkte, QStringLiteral("lblNumTime"), QStringLiteral(" 0"), 14.25);
    fraPlayer = panelFrame(this, QStringLiteral("fraPlayer"));
    fraPlayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Per player: a name, a bold 12 point count indented 4 pixels, and two hidden marks that
    // placeMarks shows once a picture or computer flag is set.
    for (std::size_t i = 0; i < lblName.size(); ++i) {
        lblName[i] = panelLabel(fraPlayer, QStringLiteral("lblName_%1").arg(i), defaultNames[i], 14.25);
        lblFound[i] = panelLabel(fraPlayer, QStringLiteral("lblFound_%1").arg(i), QStringLiteral("0"), 12, true);
        lblFound[i]->setIndent(4);
        imgComputer[i] = new QLabel(fraPlayer);
        imgComputer[i]->setObjectName(QStringLiteral("imgComputer_%1").arg(i));
        imgComputer[i]->hide();
        imgPicture[i] = new QLabel(fraPlayer);
        imgPicture[i]->setObjectName(QStringLiteral("imgPicture_%1").arg(i));
        imgPicture[i]->hide();
    }
    // The tools lie above the score frames, which may reach into them on a low screen.
    fraTools->raise();

    for (QLabel* l : {lblTries, lblTime, lblNumTries, lblNumTime})
        setColour(l, QPalette::WindowText, NameColour);
    // highlight(i, false) sets each count's colours, clears m_onTurn and places the marks, so
    // every player starts off turn.
    for (int i = 0; i < kMaxPlayers; ++i) {
        QLabel* found = lblFound[static_cast<std::size_t>(i)];
        found->setAutoFillBackground(true);
        setColour(found, QPalette::WindowText, NameColour);
        highlight(i, false);
    }
    loadPictures(1);
    apply();
    // Off the panel until the players are shown.
    fraPlayer->move(-1000, fraPlayer->y());
}

// The input is filled from the window, and all name labels share the first one's font family, so
// its line height per point stands for all four.
void SidePanel::layOut(int screenWidth, QSize window, int panelWidth, bool growButtons, double factor)
{
    PanelInput in;
    in.factor = factor;
    in.growButtons = growButtons;
    in.screenWidth = screenWidth;
    in.innerWidth = window.width();
    in.innerHeight = window.height();
    in.panelWidth = panelWidth;
    in.lineHeightPerPoint = lineHeightPerPoint(lblName[0]->font());
    m_geometry = layoutPanel(in);
    // Pictures are loaded at the screen's scale only when the buttons grow; otherwise the design
    // size of 1 is kept.
    loadPictures(growButtons ? pictureScaleFor(devicePixelRatioF()) : 1);
    apply();
}

void SidePanel::loadPictures(int scale)
{
    // Nothing is reloaded unless the scale or the high-contrast setting changed since the last
    // load, so repeated layouts cost nothing here.
    if (scale == m_pictureScale && m_highContrast == m_picturesHighContrast)
        return;
    m_pictureScale = scale;
    m_picturesHighContrast = m_highContrast;
    m_picture = builtInPixmap(QStringLiteral(":/pictures/panel.png"), scale);
    update();
    imgLogo->setPixmap(builtInPixmap(QStringLiteral(":/pictures/logo.png"), scale));
    for (std::size_t i = 0; i < vbeButton.size(); ++i) {
        QPixmap pm = builtInPixmap(QStringLiteral(":/pictures/button_%1.png").arg(i), scale);
        // In high contrast each button's picture is recoloured white on black and gets a light
        // frame; otherwise the frame colour is an invalid QColor.
        if (m_highContrast)
            pm = QPixmap::fromImage(contrast::whiteOnBlack(pm.toImage()));
        vbeButton[i]->setPicture(pm);
        vbeButton[i]->setFrameColor(m_highContrast ? contrast::Light : QColor());
    }
    for (PictureButton* f : imgLang)
        f->setFrameColor(m_highContrast ? contrast::Light : QColor());
    for (std::size_t k = 0; k < LanguageFlags.size(); ++k) {
        const QPixmap pm = flagPixmap(LanguageFlags[k].index, scale);
        // A flag with no picture shows the first two letters of its tool tip as text.
        if (pm.isNull())
            imgLang[k]->setText(LanguageFlags[k].tooltip.left(2));
        else
            imgLang[k]->setPicture(pm);
    }
}

void SidePanel::setHighContrast(bool on)
{
    if (on == m_highContrast)
        return;
    m_highContrast = on;
    // On plain black no text needs a rim; black on white would only blur with one.
    for (PanelLabel* l : findChildren<PanelLabel*>())
        l->setRim(!on);
    // The scale is unchanged but the contrast has changed, so loadPictures reloads. Every player
    // is then highlighted again from m_onTurn, so the colours follow the new mode.
    loadPictures(m_pictureScale);
    for (int i = 0; i < kMaxPlayers; ++i)
        highlight(i, m_onTurn[static_cast<std::size_t>(i)]);
    update();
}

void SidePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_highContrast) {
        // Black, with a white edge that parts it from the board.
        p.fillRect(rect(), contrast::Panel);
        // A 2-pixel strip at the left edge.
        p.fillRect(QRect(0, 0, 2, height()), contrast::Light);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The panel's picture is stretched to the panel's whole size.
    p.drawPixmap(rect(), m_picture);
}

void SidePanel::apply()
{
    const PanelGeometry& g = m_geometry;
    // Frames and what lies directly on the panel are in pixels; the controls inside frames are in
    // twips, as PanelGeometry records.
    setGeometry(wholePixels(g.picPanel));
    imgLogo->setGeometry(wholePixels(g.imgLogo));
    fraTools->setGeometry(wholePixels(g.fraTools));
    for (std::size_t i = 0; i < vbeButton.size(); ++i)
        vbeButton[i]->setGeometry(twipsToPixels(g.vbeButton[i]));
    for (std::size_t k = 0; k < imgLang.size(); ++k)
        imgLang[k]->setGeometry(twipsToPixels(g.imgLang[k]));
    fraPunkte->setGeometry(wholePixels(g.fraPunkte));
    // The font is set only when its size changes, so a layout at the same size leaves the counters
    // alone.
    for (QLabel* l : {lblTries, lblNumTries, lblTime, lblNumTime})
        if (l->font().pointSizeF() != g.counterFontPt)
            l->setFont(panelFont(g.counterFontPt));
    lblTries->setGeometry(twipsToPixels(g.lblTries));
    lblNumTries->setGeometry(twipsToPixels(g.lblNumTries));
    lblTime->setGeometry(twipsToPixels(g.lblTime));
    lblNumTime->setGeometry(twipsToPixels(g.lblNumTime));
    fraPlayer->setGeometry(wholePixels(g.fraPlayer));
    for (std::size_t i = 0; i < lblName.size(); ++i) {
        // The count in bold, and the name of the player on turn.
        lblFound[i]->setFont(panelFont(g.foundFontPt, true));
        lblFound[i]->setGeometry(twipsToPixels(g.lblFound[i]));
        // placeMarks sets the name's font and geometry and places its marks, since the name's room
        // depends on them.
        placeMarks(i);
    }
}

void SidePanel::placeMarks(std::size_t i)
{
    // The name on turn is bold; its width, and so where the marks go, depends on this.
    lblName[i]->setFont(panelFont(m_geometry.nameFontPt, m_onTurn[i]));
    lblName[i]->setGeometry(twipsToPixels(m_geometry.lblName[i]));
    const bool picture = !m_pictures[i].isNull();
    if (const int marks = int(picture) + int(m_computer[i]); marks > 0) {
        // The marks follow the name; a name too long for them is cut before them.
        QRect name = lblName[i]->geometry();
        // Example: a name label 200x24 with both marks gives side 24 and gap 3. The marks start
        // after the name's text plus 6 pixels, but no further than 200 - 48 - 3 = 149 from the
        // left, so both always fit inside the label's old width.
        const int side = std::max(8, name.height());
        const int gap = side / 8;
        const int text =
            lblName[i]->turnMarkWidth() + lblName[i]->fontMetrics().horizontalAdvance(lblName[i]->text()) + side / 4;
        QRect mark(name.left() + std::min(text, name.width() - marks * side - (marks - 1) * gap),
                   name.top() + (name.height() - side) / 2, side, side);
        // The name is cut to end one pixel before the first mark.
        name.setRight(mark.left() - 1);
        lblName[i]->setGeometry(name);
        if (picture) {
            imgPicture[i]->setGeometry(mark);
            imgPicture[i]->setPixmap(pictureMark(m_pictures[i], side, devicePixelRatioF()));
            // The computer mark, if any, follows the picture one side and one gap to the right.
            mark.translate(side + gap, 0);
        }
        if (m_computer[i]) {
            imgComputer[i]->setGeometry(mark);
            imgComputer[i]->setPixmap(computerMark(side, devicePixelRatioF(), m_highContrast));
        }
    }
    // With no marks the old geometry stays, but the marks hide. They are also hidden whenever the
    // player's name is hidden in fraPlayer.
    imgComputer[i]->setVisible(m_computer[i] && lblName[i]->isVisibleTo(fraPlayer));
    imgPicture[i]->setVisible(picture && lblName[i]->isVisibleTo(fraPlayer));
}

void SidePanel::setPicture(int player, const QImage& picture)
{
    label(lblName, player); // the subscript check
    m_pictures[static_cast<std::size_t>(player)] = picture;
    placeMarks(static_cast<std::size_t>(player));
}

void SidePanel::markComputer(int player, bool computer)
{
    label(lblName, player); // the subscript check
    m_computer[static_cast<std::size_t>(player)] = computer;
    // Unlike setPicture, this lays out the whole panel through apply(), which places every
    // player's marks.
    apply();
}

bool SidePanel::computerMarked(int player) const
{
    label(lblName, player);
    return m_computer[static_cast<std::size_t>(player)];
}

void SidePanel::setCaptions(const QString& tries, const QString& time)
{
    lblTries->setText(tries);
    lblTime->setText(time);
}

void SidePanel::describeControls(const std::function<QKeySequence(Command)>& shortcut)
{
    for (std::size_t i = 0; i < vbeButton.size(); ++i) {
        const QString caption = GetLang(CommandCaptions[i]);
        const QKeySequence keys = shortcut(Command(i));
        // A missing text leaves no tool tip rather than a bare shortcut.
        QString tip = caption;
        // The tip reads "caption (shortcut)" only when both exist; with a caption alone it is the
        // caption, and with no caption it is empty.
        if (!caption.isEmpty() && !keys.isEmpty())
            tip += QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
        vbeButton[i]->setToolTip(tip);
        vbeButton[i]->setAccessibleName(caption);
        vbeButton[i]->setAccessibleDescription(GetLang(commandDescription(Command(i))));
    }
    for (PictureButton* f : imgLang)
        f->setAccessibleDescription(GetLang(text::SwitchesLanguage));
    setAccessibleName(GetLang(text::SidePanelName));
    fraTools->setAccessibleName(GetLang(text::CommandsGroup));
    fraPlayer->setAccessibleName(GetLang(text::PlayersGroup));
    fraPunkte->setAccessibleName(GetLang(text::ScoreGroup));
}

void SidePanel::setTries(long tries) { lblNumTries->setText(counterText(tries)); }

void SidePanel::setTime(long seconds)
{
    lblNumTime->setText(counterText(seconds));
    // A screen reader reads the clock with its caption, as it shows now.
    lblNumTime->setAccessibleName(timeName());
}

// Every label is hidden first, so players beyond `players` disappear. A count above kMaxPlayers
// throws in label(). One player shows the tries and time counters; any other count shows the
// player list.
void SidePanel::showPlayers(int players, const std::array<QString, 4>& names, const std::function<int(int)>& score)
{
    for (int i = 0; i < kMaxPlayers; ++i) {
        lblName[static_cast<std::size_t>(i)]->hide();
        lblFound[static_cast<std::size_t>(i)]->hide();
    }
    for (int i = 0; i < players; ++i) {
        label(lblName, i)->setText(names[static_cast<std::size_t>(i)]);
        label(lblName, i)->show();
        label(lblFound, i)->setText(QString::number(score(i)));
        label(lblFound, i)->show();
    }
    fraPunkte->setVisible(players == 1);
    fraPlayer->setVisible(players != 1);
}

void SidePanel::setScore(int player, int score) { label(lblFound, player)->setText(QString::number(score)); }

void SidePanel::highlight(int player, bool onTurn)
{
    // In high contrast the turn is white: the count black on white, the name white.
    const QColor turn = m_highContrast ? contrast::Light : OnTurn;
    // On turn: black count on orange, or on white in high contrast, with an orange name; off turn:
    // white count on black and a white name.
    setColour(label(lblFound, player), QPalette::Window, onTurn ? turn : CountBackground);
    setColour(label(lblFound, player), QPalette::WindowText, onTurn ? OnTurnCount : NameColour);
    PanelLabel* name = label(lblName, player);
    setColour(name, QPalette::WindowText, onTurn && !m_highContrast ? OnTurn : NameColour);
    name->setTurnMark(onTurn);
    // Stored before placeMarks, which reads it to make the name bold.
    m_onTurn[static_cast<std::size_t>(player)] = onTurn;
    placeMarks(static_cast<std::size_t>(player));
}

QString SidePanel::triesName() const { return lblTries->text() + lblNumTries->text(); }
QString SidePanel::timeName() const { return lblTime->text() + lblNumTime->text(); }

QString SidePanel::resultName() const
{
    // With the clock hidden the result is the tries alone, such as "Tries: 7".
    return lblNumTime->isHidden() ? triesName() : triesName() + QStringLiteral(", ") + timeName();
}

void SidePanel::setClockShown(bool shown)
{
    lblTime->setHidden(!shown);
    lblNumTime->setHidden(!shown);
}

QString pairsText(int count)
{
    // Languages differ in the form for none (French counts it as one).
    const int word = count == 1 ? text::PairOne : count == 0 ? text::PairsNone : text::Pairs;
    return QString::number(count) + QLatin1Char(' ') + GetLang(word);
}

QString SidePanel::foundName(int player, const QString& name) const
{
    // The count is read back from the label's text, so it is whatever setScore or showPlayers last
    // showed; text that is not a number reads as 0.
    return name + QStringLiteral(": ") + pairsText(label(lblFound, player)->text().toInt());
}

void SidePanel::describeScores(const std::array<QString, 4>& names)
{
    // The counters are read with their captions ("Tries: 7").
    lblNumTries->setAccessibleName(triesName());
    lblNumTime->setAccessibleName(timeName());
    for (int k = 0; k < kMaxPlayers; ++k)
        lblFound[static_cast<std::size_t>(k)]->setAccessibleName(foundName(k, names[static_cast<std::size_t>(k)]));
}

void SidePanel::announceTries() { announceName(lblNumTries, triesName()); }

void SidePanel::announceFound(int player, const QString& name)
{
    // Out of range is ignored here, whereas label() would throw.
    if (player < 0 || player >= kMaxPlayers)
        return;
    announceName(lblFound[static_cast<std::size_t>(player)], foundName(player, name));
}

void SidePanel::describeTurn(int player, const QString& onTurnWord)
{
    // Only the player on turn keeps a description; a player outside 0..3 clears every name's.
    for (int i = 0; i < kMaxPlayers; ++i)
        lblName[static_cast<std::size_t>(i)]->setAccessibleDescription(i == player ? onTurnWord : QString());
}

PictureButton* SidePanel::button(Command c) const
{
    const int i = static_cast<int>(c);
    // A command outside the button range gives a null pointer instead of throwing.
    return i >= 0 && i < kCommandCount ? vbeButton[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace quendo

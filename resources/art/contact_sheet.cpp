// SPDX-License-Identifier: GPL-3.0-or-later
// The overview of all card sets: every strip scaled to the smallest cell size
// the game shows it at, next to its background, one theme per row.
// usage: quendo_contact_sheet_tool <pictures folder> <output png>
#include "game/Themes.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    // The application object is created before the argument check because font rendering through
    // QPainter needs a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quendo_contact_sheet_tool <pictures folder> <output png>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Fixed layout: a 230 px label column, 12 px gaps, and a background preview 200 px wide and
    // 120 px tall.
    const int label = 230, gap = 12, bgWidth = 200;
    int width = 0, height = gap;
    // The first pass only sizes the sheet. The width is the widest row; each row adds the larger
    // of the strip height and 120, plus a gap. For example, a 240 px tall strip adds 252 px.
    for (const quendo::ThemeInfo& t : quendo::builtInThemes()) {
        const QSize s = t.scaleWide; // the smallest the game shows on a wide window
        width = std::max(width, label + s.width() + gap + bgWidth + gap);
        height += std::max(s.height(), 120) + gap;
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    int y = gap;
    for (const quendo::ThemeInfo& t : quendo::builtInThemes()) {
        const QSize s = t.scaleWide;
        // The file names follow the generator's strip_N.png and bg_N.png pattern inside the given
        // folder.
        const QImage strip(dir + QStringLiteral("/strip_%1.png").arg(t.number));
        const QImage bg(dir + QStringLiteral("/bg_%1.png").arg(t.number));
        if (strip.isNull() || bg.isNull()) {
            std::fprintf(stderr, "contact sheet: pictures of theme %d are missing\n", t.number);
            return 1;
        }
        p.setPen(Qt::white);
        p.drawText(QRect(gap, y, label - gap, 40), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1  %2").arg(t.number).arg(t.name()));
        // The strip is stretched to exactly scaleWide, ignoring its aspect ratio, so it shows at
        // the size the game uses.
        p.drawImage(QRect(label, y, s.width(), s.height()),
                    strip.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const QRect bgRect(label + s.width() + gap, y, bgWidth, 120);
        // Tiled backgrounds repeat from the preview's top-left corner, and the clip cuts off the
        // partial tiles. Other backgrounds are stretched to fill the preview.
        if (t.fill == quendo::BackgroundFill::Tiled) {
            p.save();
            p.setClipRect(bgRect);
            for (int ty = bgRect.top(); ty < bgRect.bottom(); ty += bg.height())
                for (int tx = bgRect.left(); tx < bgRect.right(); tx += bg.width())
                    p.drawImage(tx, ty, bg);
            p.restore();
        } else {
            p.drawImage(bgRect, bg);
        }
        y += std::max(s.height(), 120) + gap;
    }
    // The painter is ended before the image is saved.
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "contact sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture generator: draws every built-in picture of the game into the
// folder given as its argument. Run it on the offscreen platform, which has
// the fonts; the same fonts give the same bytes on every run.
#include "Art.h"
#include "Makers.h"
#include "game/Themes.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quendo_art <output folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "art: cannot create %s\n", argv[1]);
        return 1;
    }

#ifdef QUENDO_MOTIF_NAMES
    // Screen readers name the motifs from this table: it must follow the lists.
    if (const QString fault = art::checkMotifNames(QStringLiteral(QUENDO_MOTIF_NAMES)); !fault.isEmpty()) {
        std::fprintf(stderr, "art: motif_names.tsv: %s\n", qPrintable(fault));
        return 1;
    }
#endif

    std::vector<QImage> backgrounds;
    for (int n = 1; n <= quendo::kThemeCount; ++n) {
        const QImage strip = art::makeStrip(n);
        const QImage bg = art::makeBackground(n);
        backgrounds.push_back(bg);
        art::save(strip, dir, QStringLiteral("strip_%1.png").arg(n));
        art::save(bg, dir, QStringLiteral("bg_%1.png").arg(n));
        art::save(art::makeThumbnail(n, strip, bg), dir, QStringLiteral("thumb_%1.png").arg(n));
    }
    art::save(art::makeUserThumbnail(), dir, QStringLiteral("thumb_%1.png").arg(quendo::kUserTheme));
    art::save(art::makeLogo(), dir, QStringLiteral("logo.png"));
    art::save(art::makePanel(), dir, QStringLiteral("panel.png"));
    for (int i = 0; i < 9; ++i)
        art::save(art::makeButton(i), dir, QStringLiteral("button_%1.png").arg(i));
    for (int lang : {0, 1, 3, 5, 6})
        art::save(art::makeFlag(lang), dir, QStringLiteral("flag_%1.png").arg(lang));
    art::save(art::makeInfoPicture(1), dir, QStringLiteral("info_1.png"));
    art::save(art::makeInfoPicture(2), dir, QStringLiteral("info_2.png"));
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        art::save(art::makeAppIcon(size), dir, QStringLiteral("icon_%1.png").arg(size));

    // Twice the pixels for screens of twice the density: the cards, the
    // chooser's thumbnails, the backgrounds, the panel's picture, logo,
    // buttons and flags. Theme 10's background is nine pixels meant to be
    // stretched soft, so it has no denser copy.
    art::setPictureScale(2);
    for (int n = 1; n <= quendo::kThemeCount; ++n)
        if (n != 10)
            art::save(art::makeBackground(n), dir, QStringLiteral("bg_%1@2x.png").arg(n));
    art::save(art::makePanel(), dir, QStringLiteral("panel@2x.png"));
    for (int n = 1; n <= quendo::kThemeCount; ++n) {
        const QImage strip = art::makeStrip(n);
        art::save(strip, dir, QStringLiteral("strip_%1@2x.png").arg(n));
        art::save(art::makeThumbnail(n, strip, backgrounds[std::size_t(n - 1)]), dir,
                  QStringLiteral("thumb_%1@2x.png").arg(n));
    }
    art::save(art::makeUserThumbnail(), dir, QStringLiteral("thumb_%1@2x.png").arg(quendo::kUserTheme));
    art::save(art::makeLogo(), dir, QStringLiteral("logo@2x.png"));
    for (int i = 0; i < 9; ++i)
        art::save(art::makeButton(i), dir, QStringLiteral("button_%1@2x.png").arg(i));
    for (int lang : {0, 1, 3, 5, 6})
        art::save(art::makeFlag(lang), dir, QStringLiteral("flag_%1@2x.png").arg(lang));
    return 0;
}

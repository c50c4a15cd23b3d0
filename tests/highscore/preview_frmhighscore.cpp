// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the highscore window for a look or a screenshot, with a list of its
// own in a temporary data folder (never the user's):
//   preview_frmhighscore [filled|empty|enter] [language index] [kind of pairs 0..3]
// "enter" asks for a name as after a one-player game.

#include "app/Startup.h"
#include "game/GameState.h"
#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreList.h"
#include "highscore/frmHighscore.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

using namespace quendo;
using namespace quendo::highscore;

int main(int argc, char* argv[])
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("filled");

    ProgramState& s = program();
    s.LangFiles = languageFileTable(QStringLiteral(QUENDO_LANG_DIR));
    s.LangIndex = static_cast<std::int16_t>(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0);
    s.BoardSize = 3;
    s.SwapWrong = false;
    s.PairKindDealt = static_cast<std::int16_t>(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
    if (mode == QLatin1String("filled")) {
        const QStringList names{
            "Marie", "Анастасия", "Jörg Müller", "Chen Wei", "Sophie-Charlotte M", "Łukasz", "O'Brien <b>x</b>",
            "",      "Zoë",       "Kim"};
        QList<QPair<QString, QString>> places;
        for (int i = 0; i < names.size(); ++i)
            places.append({QString::number(i + 1), Conv(QStringLiteral("%1%2")
                                                            .arg(18 + 2 * i, 5, 10, QLatin1Char('0'))
                                                            .arg(47 + 13 * i, 5, 10, QLatin1Char('0')) +
                                                        names[i])});
        HighscoreFile(highscoreFileName(), sectionName(s.BoardSize, s.SwapWrong, s.PairKindDealt)).SaveHS(places);
    }
    showHighscoreWindow(nullptr, mode == QLatin1String("enter") ? std::optional<QString>(QStringLiteral("0002000055"))
                                                               : std::nullopt);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the options dialog, the theme chooser, the user-files dialog or the
// board for a look or a screenshot, with the settings of $XDG_CONFIG_HOME and
// the pictures of $XDG_DATA_HOME (point both at a scratch folder):
//   preview_dialogs opt|thema|user|game [--grab out.png] [--act]
//                   [--cardset NAME] [--background NAME] [--theme N] [--menu] [--page N]
//   preview_dialogs bomb PATH          (writes a decompression-bomb PNG)
// --grab saves the open window after a moment and closes it; --act makes the
// changes a user would (options: 2 players, size 2, "0.1", swap on, a name;
// chooser: the tile of --theme N, 17 when not given, 99 the user tile) and
// confirms them; --cardset/--background select those files in the
// user-files dialog, also when the user tile opens it; --menu grabs the
// whole screen with the menu of the add button open; --page N shows the
// options' page N (0 the first). After the chooser the theme is stored as
// the game's theme, so that "game" deals with it.

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "mainwindow/frmQuendo.h"
#include "options/frmOpt.h"
#include "pictures/frmThema.h"
#include "pictures/frmUser.h"
#include "support/BombPng.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace quendo;

namespace {

QString option(const QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

void grabAndClose(QWidget* w, const QString& file)
{
    if (!w)
        return;
    if (!file.isEmpty())
        w->grab().save(file);
    w->close();
}

void selectFile(QWidget* dlg, const char* list, const QString& name)
{
    auto* l = dlg->findChild<QListWidget*>(QString::fromLatin1(list));
    if (l && !name.isEmpty())
        for (QListWidgetItem* item : l->findItems(name, Qt::MatchExactly))
            l->setCurrentItem(item);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendo"));
    const QStringList args = app.arguments();
    const QString what = args.value(1, QStringLiteral("opt"));
    if (what == QLatin1String("bomb"))
        return test::writeBombPng(args.value(2)) ? 0 : 1;
    const QString grab = option(args, QStringLiteral("--grab"));
    const bool act = args.contains(QStringLiteral("--act"));

    IniSettingsStore store(paths::settingsFile());
    setSettingsStore(&store);
    ProgramState& s = program();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    s.LangFiles = languageFileTable(QStringLiteral(QUENDO_LANG_DIR));
    s.LangIndex = readInteger(keys::Sprache);
    s.MaxBoardSize = maxBoardSizeFor(screenWidth);
    Procedure p{QStringLiteral("preview"), QStringLiteral("load")};
    loadSettings(p, LoadContext{screenWidth, {"Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4"}, {}});

    if (what == QLatin1String("game")) {
        frmQuendo w(screenWidth);
        w.setGeometry(QGuiApplication::primaryScreen()->geometry());
        w.show();
        QTimer::singleShot(1500, &w, [&] {
            // Two pieces face up, as after the first clicks of a try.
            w.imgPiece_Click(0);
            w.imgPiece_Click(1);
        });
        QTimer::singleShot(2000, &w, [&] { grabAndClose(&w, grab); });
        return app.exec();
    }

    QTimer::singleShot(800, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg)
            return;
        if (what == QLatin1String("user")) {
            selectFile(dlg, "filCardset", option(args, QStringLiteral("--cardset")));
            selectFile(dlg, "filBackground", option(args, QStringLiteral("--background")));
            if (args.contains(QStringLiteral("--menu"))) {
                QTimer::singleShot(400, [=] {
                    QGuiApplication::primaryScreen()->grabWindow(0).save(grab);
                    if (QWidget* menu = QApplication::activePopupWidget())
                        menu->close();
                    dlg->close();
                });
                dlg->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->showMenu();
                return;
            }
        }
        if (act && what == QLatin1String("opt")) {
            dlg->findChild<QComboBox*>(QStringLiteral("cmbSpieler"))->setCurrentIndex(1);
            dlg->findChild<QComboBox*>(QStringLiteral("cmbSize"))->setCurrentIndex(1);
            dlg->findChild<QComboBox*>(QStringLiteral("cmbTime"))->setCurrentIndex(0);
            QTest::mouseClick(dlg->findChild<QCheckBox*>(QStringLiteral("chkSwap")), Qt::LeftButton);
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("txtSpieler_1"));
            name->setFocus();
            name->insert(QStringLiteral("  Zoë ")); // typed over the selected name
        }
        // --page N: the options' page N (0 the first) is the one grabbed.
        if (auto* opt = qobject_cast<frmOpt*>(dlg); opt && !option(args, QStringLiteral("--page")).isEmpty())
            opt->showPage(option(args, QStringLiteral("--page")).toInt());
        QTimer::singleShot(300, [=] {
            if (!grab.isEmpty())
                dlg->grab().save(grab);
            if (!act)
                dlg->close();
            else if (what == QLatin1String("opt"))
                dlg->findChild<QPushButton*>(QStringLiteral("OK"))->click();
            else if (what == QLatin1String("thema")) {
                const int theme = option(args, QStringLiteral("--theme")).toInt();
                if (theme == 99)
                    QTimer::singleShot(800, [=] {
                        // The user-files dialog the tile opened.
                        QWidget* user = QApplication::activeModalWidget();
                        selectFile(user, "filCardset", option(args, QStringLiteral("--cardset")));
                        selectFile(user, "filBackground", option(args, QStringLiteral("--background")));
                        user->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                    });
                const QString tile = theme == 99 ? QStringLiteral("imgUser")
                                                 : QStringLiteral("imgThema_%1").arg((theme > 0 ? theme : 17) - 1);
                QTest::mouseClick(dlg->findChild<QWidget*>(tile), Qt::LeftButton);
            } else if (what == QLatin1String("user"))
                dlg->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    });
    if (what == QLatin1String("opt")) {
        showOptionsDialog(nullptr);
    } else if (what == QLatin1String("thema")) {
        showThemeChooser(nullptr);
        // What the main window does once the chooser has closed.
        writeSetting(keys::GameIndex, integerText(s.ThemeNo));
    } else if (what == QLatin1String("user")) {
        showUserFilesDialog(nullptr);
    }
    setSettingsStore(nullptr);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the dialog "Play with others…" and an invitation side by side, for a
// look or a screenshot (not part of the test run):
//   preview_play_with [LANGUAGE_INDEX]   0 German, 1 English, 3 Italian, 5 Spanish, 6 French
// The dialog shows an account, three relatives and the message of an
// Invite without a password.

#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "game/GameState.h"
#include "playwith/dlgInvitation.h"
#include "playwith/dlgPlayWith.h"

#include <QApplication>
#include <QListWidget>

using namespace quendo;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    program().LangFiles = languageFileTable(QStringLiteral(QUENDO_LANG_DIR));
    program().LangIndex = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1;
    MemorySettingsStore store;
    store.values.insert(QStringLiteral("PlayAccount"), QStringLiteral("anna@example.org"));
    store.values.insert(QStringLiteral("PlayWith"),
                        QStringLiteral("oma@example.org,opa.karl@jabber.example.net,cleo@example.org"));
    setSettingsStore(&store);
    dlgPlayWith dlg;
    dlg.findChild<QListWidget*>(QStringLiteral("lstRelatives"))->item(2)->setCheckState(Qt::Unchecked);
    dlg.cmdInvite_Click(); // no password yet: its message
    dlg.move(40, 40);
    dlg.show();
    dlgInvitation* invitation = showInvitation(nullptr, QStringLiteral("anna@example.org"), [](bool) {});
    invitation->move(dlg.frameGeometry().right() + 40, 40);
    return app.exec();
}

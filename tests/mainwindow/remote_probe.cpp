// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started with the game's own command line (--play-with,
// --account, --password-file, --server, --accept-from), with a driver that
// only watches and answers: what the game with others does goes to standard
// output, one line each; at the end of the game it answers the messages
// (the host "play again" with No, which ends it; a guest closes its window).
// With QUENDO_PROBE_HOLD set to a file's path, the messages of the end stay
// unanswered until that file exists, as when nobody sits at the screen.
// test_remote_programs starts two of them through its own Prosody.

#include "app/CommandLine.h"
#include "game/GameState.h"
#include "mainwindow/Main.h"
#include "mainwindow/frmQuendo.h"
#include "remote/RemoteSession.h"
#include "support/ProbeSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using namespace quendo;
using namespace quendo::test;

namespace {

class Driver : public ProbeDriver {
public:
    Driver()
    {
        connect(&m_tick, &QTimer::timeout, this, &Driver::tick);
        m_tick.start(40);
    }

private:
    void watch(frmQuendo* w)
    {
        remote::RemoteSession* session = w->remoteSession();
        if (!session || m_watched == session)
            return;
        m_watched = session;
        say(QStringLiteral("stage %1").arg(int(session->stage())));
        connect(session, &remote::RemoteSession::stageChanged, this,
                [](remote::RemoteSession::Stage s) { say(QStringLiteral("stage %1").arg(int(s))); });
        connect(session, &remote::RemoteSession::failed, this,
                [](const QString& why) { say(QStringLiteral("failed %1").arg(why)); });
        connect(session, &remote::RemoteSession::dealArrived, this, [] { say(QStringLiteral("deal arrived")); });
        connect(session, &remote::RemoteSession::ended, this, [this] {
            m_endHeard = true;
            say(QStringLiteral("end of the game"));
        });
        connect(session, &remote::RemoteSession::ignored, this,
                [](const QString& why) { say(QStringLiteral("ignored %1").arg(why)); });
        connect(&w->table(), &Table::happened, this, [this, w](const TableEvent& e) {
            // A computer seat may play a game alone while the other home is not there yet.
            if (e.kind == TableEvent::Kind::PieceTurned && w->remoteGame()) {
                const int motif = w->game().piece(e.piece).motif;
                say(QStringLiteral("turned %1 by %2 motif %3").arg(e.piece).arg(e.seat).arg(motif));
                // The face it shows must be there to show.
                if (w->cardSet().cell(motif - 1).isNull())
                    say(QStringLiteral("face missing %1").arg(motif));
            }
            if (e.kind != TableEvent::Kind::GameOver)
                return;
            say(QStringLiteral("board %1 pieces, %2 seats, remote %3")
                    .arg(w->game().pieceCount())
                    .arg(program().NumPlayers)
                    .arg(w->remoteGame()));
            QStringList scores;
            for (int i = 0; i < program().NumPlayers; ++i)
                scores << QStringLiteral("%1=%2").arg(program().PlayerNames[std::size_t(i)]).arg(w->game().score(i));
            say(QStringLiteral("result %1 tries %2 %3")
                    .arg(scores.join(QLatin1Char(' ')))
                    .arg(w->game().tries())
                    .arg(e.result.outcome.tie ? QStringLiteral("tie")
                                              : QStringLiteral("winner ") + program().PlayerNames[std::size_t(e.result.outcome.winner)]));
            m_over = true;
        });
    }

    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_answered && m_over && !m_hold.isEmpty() && !QFile::exists(m_hold)) {
            if (modal != m_held) {
                m_held = modal;
                say(QStringLiteral("holding %1").arg(modal->objectName()));
            }
            return;
        }
        if (modal && modal != m_answered) {
            m_answered = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                frmQuendo* w = shownMainWindow();
                QAbstractButton* no = box->button(QMessageBox::No);
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                // Only the game with others ends the program; a game alone before it goes on.
                if (no && yes && !(w && w->remoteGame())) {
                    say(QStringLiteral("play again? yes"));
                    later([yes] { click(yes); });
                } else if (no) {
                    say(QStringLiteral("play again? no"));
                    later([no] { click(no); });
                } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    QString text = box->text();
                    say(QStringLiteral("message %1").arg(text.replace(QLatin1Char('\r'), QLatin1Char(' '))));
                    later([ok] { click(ok); });
                }
            } else {
                say(QStringLiteral("window %1").arg(modal->objectName()));
            }
            return;
        }
        // Watched from the start: the first deal may come before the window shows.
        frmQuendo* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmQuendo*>(top))
                w = f;
        if (!w)
            return;
        watch(w);
        // What screen readers were told last (the window's description).
        if (w->accessibleDescription() != m_lastSaid) {
            m_lastSaid = w->accessibleDescription();
            if (!m_lastSaid.isEmpty())
                say(QStringLiteral("said %1").arg(m_lastSaid));
        }
        if (w->remoteNote() != m_lastNote) {
            m_lastNote = w->remoteNote();
            if (!m_lastNote.isEmpty())
                say(QStringLiteral("note %1").arg(m_lastNote));
        }
        // A guest's game ends with the host's: it leaves once its messages are answered.
        if (m_over && m_endHeard && !modal && !busy() && w->remoteSession()
            && w->remoteSession()->role() == remote::RemoteSession::Role::Guest && !m_closing) {
            m_closing = true;
            QTimer::singleShot(500, w, [w] { w->close(); });
        }
    }

    QTimer m_tick;
    const QString m_hold = qEnvironmentVariable("QUENDO_PROBE_HOLD");
    QPointer<QWidget> m_held;
    QPointer<QWidget> m_answered;
    QPointer<remote::RemoteSession> m_watched;
    QString m_lastNote;
    QString m_lastSaid;
    bool m_over = false;
    bool m_endHeard = false; // a guest leaves once the host's end has come
    bool m_closing = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(args);
    if (cl.action != CommandLine::Action::Play) {
        say(QStringLiteral("refused %1").arg(cl.problem));
        return ExitUsage;
    }
    QString why;
    const std::optional<RemoteStart> remote = remoteStartOf(cl, &why);
    if (!remote) {
        say(QStringLiteral("refused %1").arg(why));
        return ExitUsage;
    }
    QApplication app(argc, argv);
    configureApplication();
    Driver driver;
    const int rc = Main(app, *remote);
    say(QStringLiteral("ended %1").arg(rc));
    return rc;
}

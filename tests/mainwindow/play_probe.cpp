// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a driver that plays it as a user would, through the
// widgets' object names, in a real window (test_whole_program starts it on
// its own X server). What the driver sees and does goes to standard output,
// one line each; the test reads it and the files the program wrote.
//
// Plays: "one"  the options set to one player on the smallest board through
//               the panel, a game to the end, a name in the prompt, the
//               highscore list, "play again" No;
//        "two"  a theme picked through the panel, the options set to two
//               players, a miss, then the pairs to the end, the winner's
//               message, "play again" No.
// With QUENDO_PROBE_SHOTS set to a folder, the screen is saved at each step.

#include "game/GameState.h"
#include "mainwindow/Main.h"
#include "mainwindow/PieceImage.h"
#include "mainwindow/frmQuendo.h"
#include "support/ProbeSupport.h"
#include "pictures/PictureButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>

using namespace quendo;
using namespace quendo::test;

namespace {

class Driver : public ProbeDriver {
public:
    explicit Driver(QString scenario) : m_scenario(std::move(scenario))
    {
        m_shots = qEnvironmentVariable("QUENDO_PROBE_SHOTS");
        connect(&m_tick, &QTimer::timeout, this, &Driver::tick);
        m_tick.start(40);
    }

private:
    // Clicks that open a modal window or start a wait run queued, so this
    // timer keeps ticking inside their event loops.
    void shot(const QString& name)
    {
        if (m_shots.isEmpty())
            return;
        if (QScreen* s = QGuiApplication::primaryScreen())
            s->grabWindow(0).save(m_shots + QLatin1Char('/') + m_scenario + QLatin1Char('_') + name
                                  + QStringLiteral(".png"));
    }

    void firstWindow()
    {
        if (m_firstSeen)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty()) {
                m_firstSeen = true;
                say(QStringLiteral("first window %1").arg(w->objectName()));
                QTimer::singleShot(300, this, [this] { shot(QStringLiteral("splash")); });
                return;
            }
    }

    // A line on standard output, once per window: a window answered again
    // (its click was lost) says nothing new.
    void tell(const QString& line)
    {
        if (!m_again)
            say(line);
    }

    void handleModal(QWidget* modal)
    {
        if (modal->objectName() == QLatin1String("frmOpt")) {
            auto* players = modal->findChild<QComboBox*>(QStringLiteral("cmbSpieler"));
            auto* size = modal->findChild<QComboBox*>(QStringLiteral("cmbSize"));
            auto* time = modal->findChild<QComboBox*>(QStringLiteral("cmbTime"));
            auto* name1 = modal->findChild<QLineEdit*>(QStringLiteral("txtSpieler_1"));
            auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("OK"));
            if (!players || !size || !time || !ok || !name1) {
                tell(QStringLiteral("options dialog without its controls"));
                QApplication::exit(2);
                return;
            }
            const bool one = m_scenario == QLatin1String("one");
            players->setCurrentIndex(one ? 0 : 1);
            size->setCurrentIndex(0);
            time->setCurrentIndex(0);
            if (!one)
                name1->setText(QStringLiteral("Zweite"));
            shot(QStringLiteral("options"));
            tell(QStringLiteral("options set"));
            later([ok] { click(ok); });
            m_optionsDone = true;
            return;
        }
        if (modal->objectName() == QLatin1String("frmThema")) {
            auto* tile = modal->findChild<QLabel*>(QStringLiteral("imgThema_6"));
            if (!tile) {
                tell(QStringLiteral("theme chooser without its tiles"));
                QApplication::exit(2);
                return;
            }
            shot(QStringLiteral("themes"));
            tell(QStringLiteral("theme picked"));
            later([tile] { click(tile); });
            m_themeDone = true;
            return;
        }
        if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
            tell(QStringLiteral("name prompt"));
            prompt->setTextValue(QStringLiteral("Tester"));
            later([prompt] { prompt->accept(); });
            return;
        }
        if (modal->objectName() == QLatin1String("frmHighscore")) {
            auto* first = modal->findChild<QLabel*>(QStringLiteral("lblHName_1"));
            tell(QStringLiteral("highscore list %1").arg(first ? first->text() : QString()));
            shot(QStringLiteral("highscores"));
            for (auto* b : modal->findChildren<PictureButton*>())
                if (b->text() == QLatin1String("OK")) {
                    later([b] { click(b); });
                    return;
                }
            tell(QStringLiteral("highscore window without OK"));
            QApplication::exit(2);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                tell(QStringLiteral("play again?"));
                shot(QStringLiteral("again"));
                later([no] { click(no); });
            } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                QString text = box->text();
                text.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\r'), QLatin1Char('|'));
                tell(QStringLiteral("message %1").arg(text.replace(QLatin1Char('\n'), QLatin1Char('|'))));
                shot(QStringLiteral("winner"));
                later([ok] { click(ok); });
            }
            return;
        }
        tell(QStringLiteral("unexpected window %1").arg(modal->objectName()));
        QApplication::exit(2);
    }

    void tick()
    {
        firstWindow();
        // A modal window runs its own event loop inside a queued click, so it
        // is answered whatever is busy; each one once.
        QWidget* modal = QApplication::activeModalWidget();
        // Answered once it is on the screen; on a loaded machine a click on a
        // window not yet mapped can be lost, so one still there after three
        // seconds is answered again.
        if (modal && modal->windowHandle() && !modal->windowHandle()->isExposed())
            return;
        if (modal && (modal != m_answered || m_answeredAt.elapsed() > 3000)) {
            m_again = modal == m_answered;
            m_answered = modal;
            m_answeredAt.start();
            handleModal(modal);
            m_again = false;
            return;
        }
        frmQuendo* w = shownMainWindow();
        if (!w || modal || busy())
            return;
        if (!m_boardSeen) {
            m_boardSeen = true;
            say(QStringLiteral("main window %1 pieces").arg(w->game().pieceCount()));
            shot(QStringLiteral("board"));
        }
        auto* themes = w->findChild<QAbstractButton*>(QStringLiteral("vbeButton_2"));
        auto* options = w->findChild<QAbstractButton*>(QStringLiteral("vbeButton_3"));
        if (!themes || !options) {
            say(QStringLiteral("panel without its buttons"));
            QApplication::exit(2);
            return;
        }
        if (m_scenario == QLatin1String("two") && !m_themeDone) {
            later([themes] { click(themes); });
            return;
        }
        if (!m_optionsDone) {
            if (m_themeDone)
                say(QStringLiteral("theme %1").arg(program().ThemeNo));
            later([options] { click(options); });
            return;
        }
        if (!m_dealSeen) {
            m_dealSeen = true;
            say(QStringLiteral("dealt %1 pieces for %2 players").arg(w->game().pieceCount()).arg(program().NumPlayers));
        }
        // The miss stays on display for its time; the turn passes when it is covered.
        if (m_missDone && !m_turnSeen && !w->table().waiting()) {
            m_turnSeen = true;
            say(QStringLiteral("turn %1").arg(program().PlayerNames[std::size_t(w->game().currentPlayer())]));
        }
        const auto open = openPieces(w);
        if (open.isEmpty())
            return;
        if (m_scenario == QLatin1String("two") && !m_missDone && open.size() >= 2) {
            // A miss passes the turn, so the second player wins.
            m_missDone = true;
            const auto [a, b] = missingPair(open);
            say(QStringLiteral("turn %1").arg(program().PlayerNames[std::size_t(w->game().currentPlayer())]));
            say(QStringLiteral("miss"));
            tryPieces(a, b);
            return;
        }
        if (const auto [a, b] = matchingPair(open); a)
            tryPieces(a, b);
    }

    QString m_scenario;
    QString m_shots;
    QTimer m_tick;
    QPointer<QWidget> m_answered;
    QElapsedTimer m_answeredAt;
    bool m_again = false;
    bool m_firstSeen = false;
    bool m_boardSeen = false;
    bool m_themeDone = false;
    bool m_optionsDone = false;
    bool m_dealSeen = false;
    bool m_missDone = false;
    bool m_turnSeen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication();
    Driver driver(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const int rc = Main(app);
    say(QStringLiteral("ended %1").arg(rc));
    return rc;
}

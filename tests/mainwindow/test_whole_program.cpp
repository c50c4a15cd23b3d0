// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in a real window: play_probe (the program with a driver
// that clicks through the widgets) runs on an X server of this test's own,
// with empty settings, data and runtime folders, and plays two runs after
// each other: the options set through the panel and a one-player game on the
// smallest board to its highscore entry; then a theme and two players through
// the panel and a game to its winner. Each run ends by answering "play again"
// with No. The settings file and the highscore file are then read back.

#include "highscore/HighscoreEntry.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreList.h"

#include "support/ProcessSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo::highscore;

using namespace quendo::test;

class TestWholeProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/deps installs it)");
        // Xvfb picks a free display itself and names it on the descriptor given.
        m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(10000))
            QSKIP("Xvfb does not start");
        const QByteArray number = readOutputUntil(m_server, "\n", 20000);
        if (!number.contains('\n'))
            QSKIP(qPrintable("Xvfb does not start: " + m_server.readAllStandardError()));
        m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        QVERIFY(m_home.isValid());
        QVERIFY(makeUserFolders(m_home.path()));
    }

    void cleanupTestCase()
    {
        if (m_server.state() == QProcess::Running) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    // Fresh folders: the options through the panel, then one player to the end.
    void onePlayerToHighscore()
    {
        const QStringList lines = play(QStringLiteral("one"));
        expectInOrder(lines, {"first window frmInfo", "main window", "options set",
                              "dealt 12 pieces for 1 players", "name prompt", "highscore list Tester",
                              "play again?"});

        QSettings ini(settingsFile(), QSettings::IniFormat);
        QCOMPARE(ini.value("Optionen/numPlayers").toString(), QString("1"));
        QCOMPARE(ini.value("Optionen/numSize").toString(), QString("0"));
        QCOMPARE(ini.value("Optionen/wTime").toString(), QString("0"));

        // Six pairs without a miss: six tries, then the name.
        const QString hsc = m_home.filePath("data/Quendo/Quendo.hsc");
        QVERIFY2(QFileInfo::exists(hsc), qPrintable(hsc));
        const HighscoreFile file(hsc, sectionName(0, false));
        const QString entry = file.GetHSVal("1", EmptySlot);
        QVERIFY2(entry.startsWith("00006") && entry.endsWith("Tester") && entry.size() == 16, qPrintable(entry));
        QCOMPARE(file.GetHSVal("2", EmptySlot), EmptySlot);
    }

    // The same folders again: a theme and two players through the panel.
    void twoPlayersToWinner()
    {
        const QString hsc = m_home.filePath("data/Quendo/Quendo.hsc");
        QFile before(hsc);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray hscBefore = before.readAll();
        before.close();

        const QStringList lines = play(QStringLiteral("two"));
        expectInOrder(lines, {"first window frmInfo", "main window", "theme picked", "theme 7", "options set",
                              "dealt 12 pieces for 2 players", "turn ", "miss", "turn ", "message ",
                              "play again?"});
        QVERIFY(!lines.contains("name prompt"));
        // The miss passes the turn; the other player then finds every pair.
        const qsizetype miss = lines.indexOf("miss");
        const QString first = lines.value(miss - 1).mid(5);
        const QString second = lines.value(miss + 1).mid(5);
        QVERIFY2((first == "Anna" && second == "Zweite") || (first == "Zweite" && second == "Anna"),
                 qPrintable(first + " then " + second));
        QVERIFY2(!lines.filter(QRegularExpression("^message " + QRegularExpression::escape(second) + "\\|.")).isEmpty(),
                 qPrintable(lines.join('\n')));

        QSettings ini(settingsFile(), QSettings::IniFormat);
        QCOMPARE(ini.value("Optionen/Thema").toString(), QString("7"));
        QCOMPARE(ini.value("Optionen/GameIndex").toString(), QString("7"));
        QCOMPARE(ini.value("Optionen/numPlayers").toString(), QString("2"));
        QCOMPARE(ini.value("Optionen/Spieler2").toString(), QString("Zweite"));
        QCOMPARE(ini.value("Optionen/numSize").toString(), QString("0"));

        // Games of several players leave the highscores alone.
        QFile after(hsc);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), hscBefore);
    }

private:
    QString settingsFile() const { return m_home.filePath("config/Quendo/Quendo.ini"); }

    QStringList play(const QString& scenario)
    {
        if (m_display.isEmpty())
            return {};
        QProcessEnvironment env = userEnvironment(m_home.path(), "xcb");
        env.insert("DISPLAY", m_display);
        env.remove("WAYLAND_DISPLAY");
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QUENDO_PLAY_PROBE, {scenario});
        if (!probe.waitForStarted()) {
            QTest::qFail("play_probe does not start", __FILE__, __LINE__);
            return {};
        }
        if (!probe.waitForFinished(120000)) {
            probe.kill();
            probe.waitForFinished();
        }
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        const QString err = QString::fromUtf8(probe.readAllStandardError());
        qInfo().noquote() << scenario << "played:\n" << out;
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            qWarning().noquote() << err;
        [&] {
            QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
            QCOMPARE(probe.exitCode(), 0);
            // The music played from a temporary file; the end removed it.
            QCOMPARE(QDir(m_home.filePath("tmp")).entryList({"~rs*"}, QDir::Files | QDir::Hidden), QStringList{});
        }();
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Each expected line begins a line of the output, in this order.
    static void expectInOrder(const QStringList& lines, const QStringList& expected)
    {
        qsizetype at = 0;
        for (const QString& e : expected) {
            while (at < lines.size() && !lines[at].startsWith(e))
                ++at;
            if (at == lines.size())
                QFAIL(qPrintable(QStringLiteral("missing, or out of order: \"%1\" in\n%2").arg(e, lines.join('\n'))));
            ++at;
        }
    }

    QProcess m_server;
    QString m_display;
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestWholeProgram)
#include "test_whole_program.moc"

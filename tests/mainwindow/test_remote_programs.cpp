// SPDX-License-Identifier: GPL-3.0-or-later
// Two homes, two real programs (remote_probe: the program with a driver that
// only watches and answers its messages), started from the command line
// through a Prosody of the test's own: the host's seat is played by the hard
// computer, the guest's by the medium computer, as each home's options say.
// They finish a 12-piece game, and both show the same result after the same
// moves; screen readers hear the other home's seat as played elsewhere. A password file others may read is refused before anything starts.

#include "ProsodyServer.h"
#include "support/ProcessSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace quendo::test;

namespace {

constexpr int kGameMs = 150000;

// A home: its folders, its options, the account's password file.
struct Home {
    QTemporaryDir dir;
    QProcess program;
    QByteArray out;

    bool prepare(const QString& name, int computer, const QString& password)
    {
        if (!dir.isValid() || !makeUserFolders(QDir(dir.path())))
            return false;
        QDir config(dir.filePath(QStringLiteral("config")));
        if (!config.mkpath(QStringLiteral("Quendo")))
            return false;
        QSettings ini(config.filePath(QStringLiteral("Quendo/Quendo.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Optionen"));
        ini.setValue(QStringLiteral("Sprache"), 1);
        ini.setValue(QStringLiteral("numPlayers"), 1);
        ini.setValue(QStringLiteral("Spieler1"), name);
        ini.setValue(QStringLiteral("Computer1"), computer);
        ini.setValue(QStringLiteral("numSize"), 0);
        ini.setValue(QStringLiteral("GameIndex"), 1);
        ini.setValue(QStringLiteral("wTime"), 0);
        ini.setValue(QStringLiteral("PlaySound"), 1);
        ini.setValue(QStringLiteral("PlayMusic"), 0);
        ini.setValue(QStringLiteral("Animation"), 0);
        ini.setValue(QStringLiteral("FullScreen"), 0);
        ini.endGroup();
        ini.sync();
        QFile f(passwordFile());
        if (!f.open(QIODevice::WriteOnly) || f.write(password.toUtf8() + '\n') < 0)
            return false;
        f.close();
        return QFile::setPermissions(passwordFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

    QString passwordFile() const { return dir.filePath(QStringLiteral("password")); }

    void start(const QStringList& args, const QString& hold = {})
    {
        QProcessEnvironment env = userEnvironment(QDir(dir.path()), QStringLiteral("offscreen"));
        if (!hold.isEmpty())
            env.insert(QStringLiteral("QUENDO_PROBE_HOLD"), hold);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(QUENDO_REMOTE_PROBE), args);
    }

    // Reads what came; true once a line holds `text`.
    bool saw(const QString& text)
    {
        out += program.readAllStandardOutput();
        return QString::fromUtf8(out).contains(text);
    }

    QStringList lines(const QString& prefix)
    {
        saw(QString());
        QStringList l;
        for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n')))
            if (line.startsWith(prefix))
                l << line;
        return l;
    }

    void end()
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(2000);
    }
};

template<typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(50);
    return done();
}

} // namespace

class TestRemotePrograms : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProsodyServer> m_server;

    QStringList accountArgs(const QString& name, const Home& home) const
    {
        return {QStringLiteral("--account"), m_server->jid(name), QStringLiteral("--password-file"),
                home.passwordFile(), QStringLiteral("--server"),
                QStringLiteral("127.0.0.1:%1").arg(m_server->port())};
    }

private slots:
    void initTestCase()
    {
        QString why;
        auto server = std::make_unique<ProsodyServer>();
        if (!server->start({{QStringLiteral("anna"), QStringLiteral("anna-pw")},
                            {QStringLiteral("ben"), QStringLiteral("ben-pw")}},
                           &why))
            QSKIP(qPrintable(why));
        m_server = std::move(server);
    }

    void cleanupTestCase() { m_server.reset(); }

    void aHardAndAMediumComputerFinishTheSameGame()
    {
        Home host, guest;
        QVERIFY(host.prepare(QStringLiteral("Anna"), 3, QStringLiteral("anna-pw")));
        // The guest's player has a name of its own, not its address's.
        QVERIFY(guest.prepare(QStringLiteral("Otto"), 2, QStringLiteral("ben-pw")));
        guest.start(accountArgs(QStringLiteral("ben"), guest)
                    << QStringLiteral("--accept-from") << m_server->jid(QStringLiteral("anna")));
        // Stage 3: logged in and waiting for an invitation.
        QVERIFY2(waitFor([&] { return guest.saw(QStringLiteral("stage 3")); }, 60000), guest.out.constData());
        // Nobody answers the host's end of the game until the guest has had its end.
        const QString release = host.dir.filePath(QStringLiteral("answer now"));
        host.start(accountArgs(QStringLiteral("anna"), host)
                       << QStringLiteral("--play-with") << m_server->jid(QStringLiteral("ben")),
                   release);
        // The guest takes the host's <end> while the host's question is open.
        const bool guestEnded = waitFor([&] { return guest.saw(QStringLiteral("end of the game")); }, kGameMs)
                                && waitFor([&] { return guest.saw(QStringLiteral("ended")); }, 60000);
        const bool hostHeld = host.saw(QStringLiteral("holding"));
        const bool hostDone = host.saw(QStringLiteral("ended"));
        // The host's kept game is gone once the game has ended, answered or not.
        const bool keptGone =
            !QFile::exists(host.dir.filePath(QStringLiteral("data/Quendo/RemoteGame.json")));
        QFile(release).open(QIODevice::WriteOnly);
        const bool done = guestEnded && waitFor([&] { return host.saw(QStringLiteral("ended")); }, 60000);
        host.end();
        guest.end();
        QVERIFY2(done, qPrintable(QStringLiteral("host:\n%1\nguest:\n%2")
                                      .arg(QString::fromUtf8(host.out), QString::fromUtf8(guest.out))));
        QVERIFY2(hostHeld && !hostDone, host.out.constData());
        QVERIFY(keptGone);
        const QStringList hostResult = host.lines(QStringLiteral("result "));
        const QStringList guestResult = guest.lines(QStringLiteral("result "));
        QCOMPARE(hostResult.size(), 1);
        QCOMPARE(guestResult, hostResult);
        QVERIFY2(QRegularExpression(QStringLiteral("^result Anna=\\d+ Otto=\\d+ tries \\d+ (tie|winner (Anna|Otto))$"))
                     .match(hostResult.first())
                     .hasMatch(),
                 qPrintable(hostResult.first()));
        // Both homes dealt 12 pieces for two seats and saw the same moves with the same faces.
        QVERIFY2(host.saw(QStringLiteral("board 12 pieces, 2 seats, remote 1")), host.out.constData());
        QVERIFY2(guest.saw(QStringLiteral("board 12 pieces, 2 seats, remote 1")), guest.out.constData());
        QCOMPARE(guest.lines(QStringLiteral("turned ")).join(QLatin1Char(10)), host.lines(QStringLiteral("turned ")).join(QLatin1Char(10)));
        // Every face turned up had its picture, in both homes.
        QVERIFY2(guest.lines(QStringLiteral("face missing")).isEmpty(), guest.out.constData());
        QVERIFY2(host.lines(QStringLiteral("face missing")).isEmpty(), host.out.constData());
        // Both seats moved.
        QVERIFY(!host.lines(QStringLiteral("turned ")).filter(QStringLiteral(" by 1 ")).isEmpty());
        QVERIFY(!host.lines(QStringLiteral("turned ")).filter(QStringLiteral(" by 0 ")).isEmpty());
        QVERIFY2(guest.lines(QStringLiteral("ignored")).isEmpty(), guest.out.constData());
        // Screen readers hear the other home's seat as played elsewhere.
        QVERIFY2(!guest.lines(QStringLiteral("said Anna (elsewhere) is on turn")).isEmpty(), guest.out.constData());
        QVERIFY2(!host.lines(QStringLiteral("said Otto (elsewhere) is on turn")).isEmpty(), host.out.constData());
    }

    void aPasswordFileOthersMayReadIsRefused()
    {
        Home home;
        QVERIFY(home.prepare(QStringLiteral("Anna"), 0, QStringLiteral("anna-pw")));
        QVERIFY(QFile::setPermissions(home.passwordFile(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // The program itself: refused before any window or connection.
        home.program.setProcessEnvironment(userEnvironment(QDir(home.dir.path()), QStringLiteral("offscreen")));
        home.program.start(QStringLiteral(QUENDO_EXECUTABLE), accountArgs(QStringLiteral("anna"), home));
        QVERIFY(home.program.waitForFinished(20000));
        QCOMPARE(home.program.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(home.program.readAllStandardError());
        QVERIFY2(err.startsWith(QLatin1String("quendo: ")) && err.contains(home.passwordFile()), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestRemotePrograms)
#include "test_remote_programs.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProsodyServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendo::test {

namespace {

// A port of 127.0.0.1 that nobody listens on now.
quint16 freePort()
{
    // Binds a fresh socket to port 0 on loopback so the kernel picks an unused port, reads the
    // chosen number back with getsockname and closes the socket. 0 stands for failure at any step,
    // and start() reports that as no free port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool accepts(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// Writes text as a double-quoted Lua string for the configuration. Backslashes are doubled first,
// so the backslashes added before quotes are not doubled again: a path a\b"c becomes "a\\b\"c".
QString lua(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// The file lies in the certs folder of the temporary directory, so it exists only after
// writeConfig() has run openssl with tls set.
QString ProsodyServer::certificate() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("certs/localhost.crt"));
}

QString ProsodyServer::withWeb(QString config) const
{
    // Without web the text comes back untouched. writeConfig() passes its text through here before
    // withUpload(), which relies on the HTTP listener added here when both are set.
    if (!web)
        return config;
    // Prosody's HTTP serves every host; a request to 127.0.0.1 goes to the
    // default one. Plain HTTP on loopback stands in for a real server's
    // HTTPS, so its WebSocket counts as secure as the loopback c2s port does.
    // The global options come before the first host: anything after a host
    // line is that host's.
    const QString host = QStringLiteral("VirtualHost \"%1\"\n").arg(QLatin1String(Domain));
    const QString rooms = QStringLiteral("Component \"%1\" \"muc\"\n").arg(QLatin1String(Rooms));
    // The domain's host line is replaced by the global HTTP options, then that same host line,
    // then its web modules. The options stay global and the modules belong to the domain. The
    // files folder falls back to the temporary directory when webFolder is empty.
    config.replace(host,
                   QStringLiteral("http_ports = { %1 }\n"
                                  "http_interfaces = { \"127.0.0.1\" }\n"
                                  "https_ports = {}\n"
                                  "https_interfaces = {}\n"
                                  "http_default_host = \"%2\"\n"
                                  "consider_websocket_secure = true\n")
                           .arg(m_httpPort)
                           .arg(QLatin1String(Domain))
                       + host
                       + QStringLiteral("  modules_enabled = { \"websocket\", \"http_files\" }\n"
                                        "  http_files_dir = %1\n"
                                        "  http_paths = { files = \"/quendo\", websocket = \"/xmpp-websocket\" }\n")
                             .arg(lua(webFolder.isEmpty() ? m_dir.path() : webFolder)));
    // Appended right after the component line, the creation limit becomes part of the room
    // service's block only.
    config.replace(rooms, rooms + QStringLiteral("  restrict_room_creation = \"local\"\n"));
    // The anonymous guest host goes at the very end, after the room component, as a block of its
    // own.
    return config
        + QStringLiteral("VirtualHost \"%1\"\n"
                         "  authentication = \"anonymous\"\n"
                         "  modules_enabled = { \"websocket\" }\n")
              .arg(QLatin1String(GuestDomain));
}

QString ProsodyServer::withUpload(QString config) const
{
    if (!upload)
        return config;
    // The HTTP listener of the web set-up, or one of its own on loopback.
    if (!web) {
        // Without web only the listener options are put ahead of the domain's host line, the same
        // global position withWeb() uses; with web that listener is already there.
        const QString host = QStringLiteral("VirtualHost \"%1\"\n").arg(QLatin1String(Domain));
        config.replace(host, QStringLiteral("http_ports = { %1 }\n"
                                            "http_interfaces = { \"127.0.0.1\" }\n"
                                            "https_ports = {}\n"
                                            "https_interfaces = {}\n")
                                     .arg(m_httpPort)
                                 + host);
    }
    // The files' addresses name 127.0.0.1, as the server's HTTP is reached here.
    return config
        + QStringLiteral("Component \"%1\" \"http_file_share\"\n"
                         "  http_host = \"127.0.0.1\"\n"
                         "  http_file_share_size_limit = %2\n"
                         "  http_file_share_daily_quota = %3\n")
              .arg(QLatin1String(Upload))
              .arg(uploadLimit)
              .arg(uploadLimit * 100);
}

// Collects the full path of every *.bin below the data folder, however deep; the list is empty
// before any upload or while the folder is missing.
QStringList ProsodyServer::uploadedFiles() const
{
    QStringList files;
    QDirIterator it(QDir(m_dir.path()).filePath(QStringLiteral("data")), {QStringLiteral("*.bin")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Sets *why and returns false on every failure, so why must point to a string.
bool ProsodyServer::writeConfig(QString* why)
{
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("data"));
    dir.mkpath(QStringLiteral("certs"));
    // openssl makes a key without passphrase and a self-signed localhost certificate valid for two
    // days, within a minute; if it fails, the last 400 characters of its merged output go into
    // *why.
    if (tls) {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) {
            *why = QStringLiteral("openssl is not installed");
            return false;
        }
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(openssl,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=DNS:localhost"), QStringLiteral("-keyout"),
                    dir.filePath(QStringLiteral("certs/localhost.key")), QStringLiteral("-out"), certificate()});
        if (!make.waitForFinished(60000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
            *why = QStringLiteral("openssl made no certificate: %1")
                       .arg(QString::fromLocal8Bit(make.readAll()).right(400));
            return false;
        }
    }
    // The placeholders are filled by chained arg calls, each taking the lowest numbers left: the
    // four paths fill %1 to %4, the port %5, the next four %6 to %9, the last two %10 and %11.
    // modules_disabled turns off tls unless tls is set, and http unless web or upload needs it.
    m_config = dir.filePath(QStringLiteral("prosody.cfg.lua"));
    QFile file(m_config);
    // run_as_root: as root (containers, CI) it would switch to a user that
    // cannot write our folder; posix writes the pid file and ends cleanly
    // on SIGTERM. Nothing but client connections on 127.0.0.1.
    const QString text =
        QStringLiteral("run_as_root = true\n"
                       "pidfile = %1\n"
                       "data_path = %2\n"
                       "certificates = %3\n"
                       "log = { { levels = { min = \"info\" }, to = \"file\", filename = %4 } }\n"
                       "modules_enabled = { \"roster\", \"saslauth\", \"disco\", \"ping\", \"smacks\", \"posix\"%8 }\n"
                       "modules_disabled = { \"s2s\", %10\"admin_telnet\" }\n"
                       "c2s_ports = { %5 }\n"
                       "c2s_interfaces = { \"127.0.0.1\" }\n"
                       "c2s_direct_tls_ports = {}\n"
                       "s2s_ports = {}\n"
                       "s2s_interfaces = {}\n"
                       "c2s_require_encryption = false\n"
                       "allow_registration = %9\n"
                       "authentication = \"internal_hashed\"\n"
                       "storage = \"internal\"\n"
                       "smacks_hibernation_time = 600\n"
                       "VirtualHost \"%6\"\n%11"
                       "Component \"%7\" \"muc\"\n")
            .arg(lua(dir.filePath(QStringLiteral("prosody.pid"))), lua(dir.filePath(QStringLiteral("data"))),
                 lua(dir.filePath(QStringLiteral("certs"))), lua(dir.filePath(QStringLiteral("prosody.log"))))
            .arg(m_port)
            .arg(QLatin1String(Domain), QLatin1String(Rooms),
                 QString(allowRegistration ? QStringLiteral(", \"register\"") : QString())
                     + (tls ? QStringLiteral(", \"tls\"") : QString()),
                 allowRegistration ? QStringLiteral("true") : QStringLiteral("false"))
            .arg((tls ? QString() : QStringLiteral("\"tls\", ")) + (web || upload ? QString() : QStringLiteral("\"http\", ")),
                 tls ? QStringLiteral("  ssl = { certificate = %1, key = %2 }\n")
                           .arg(lua(certificate()), lua(dir.filePath(QStringLiteral("certs/localhost.key"))))
                     : QString());
    // The text passes through withWeb() and then withUpload() before it is written as UTF-8.
    if (!file.open(QIODevice::WriteOnly) || file.write(withUpload(withWeb(text)).toUtf8()) < 0) {
        *why = QStringLiteral("cannot write %1").arg(m_config);
        return false;
    }
    return true;
}

// Order matters: the ports are chosen before writeConfig() writes them into the file, and the
// accounts are registered against that file before the server runs.
bool ProsodyServer::start(const QList<QPair<QString, QString>>& accounts, QString* why)
{
    const QString prosodyctl = QStandardPaths::findExecutable(QStringLiteral("prosodyctl"));
    // Both programs must be on PATH: prosodyctl makes the accounts, prosody runs the server.
    if (QStandardPaths::findExecutable(QStringLiteral("prosody")).isEmpty() || prosodyctl.isEmpty()) {
        *why = QStringLiteral("prosody is not installed");
        return false;
    }
    if (!m_dir.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    m_port = freePort();
    // A second port is taken only when web or upload needs HTTP. It must differ from the client
    // port, since each freePort() call closed its socket before the next one bound.
    m_httpPort = web || upload ? freePort() : 0;
    if (m_port == 0 || ((web || upload) && (m_httpPort == 0 || m_httpPort == m_port))) {
        *why = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    if (!writeConfig(why))
        return false;
    // Each account is registered under Domain with its password, waiting up to 30 seconds. The
    // first failure ends start() with the last output of prosodyctl.
    for (const auto& [name, password] : accounts) {
        QProcess ctl;
        ctl.setProcessChannelMode(QProcess::MergedChannels);
        ctl.start(
            prosodyctl,
            {QStringLiteral("--config"), m_config, QStringLiteral("register"), name, QLatin1String(Domain), password});
        if (!ctl.waitForFinished(30000) || ctl.exitStatus() != QProcess::NormalExit || ctl.exitCode() != 0) {
            *why = QStringLiteral("prosodyctl could not make %1: %2")
                       .arg(name, QString::fromLocal8Bit(ctl.readAll()).right(400));
            return false;
        }
    }
    return launch(why);
}

// -F keeps Prosody in the foreground, so the QProcess holds the server's own process id and stop()
// ends it by that id.
bool ProsodyServer::launch(QString* why)
{
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Should the test die, the server goes with it.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("prosody")),
                   {QStringLiteral("--config"), m_config, QStringLiteral("-F")});
    if (!m_server.waitForStarted(10000)) {
        *why = QStringLiteral("prosody did not start: %1").arg(m_server.errorString());
        return false;
    }
    // Polls up to 300 times, 50 ms apart, about 15 seconds, until the client port and, when set,
    // the HTTP port accept connections. A server that exits early ends the wait at once.
    for (int k = 0; k < 300; ++k) {
        if (m_server.state() != QProcess::Running)
            break;
        if (accepts(m_port) && (m_httpPort == 0 || accepts(m_httpPort)))
            return true;
        QThread::msleep(50);
    }
    *why = QStringLiteral("prosody did not come up: %1 %2")
               .arg(QString::fromLocal8Bit(m_server.readAll()).trimmed().right(400), log().right(400));
    // On timeout the message carries the last 400 characters of both the process output and the
    // log file. The server is then stopped so no half-started process stays behind.
    stop();
    return false;
}

// Reuses m_config, m_port and m_httpPort without writing anything again, so the server returns on
// the same ports with the same data folder. It needs a start() that got as far as writing the
// configuration.
bool ProsodyServer::restart(QString* why)
{
    stop();
    return launch(why);
}

void ProsodyServer::stop()
{
    // Nothing happens when no server runs, which also keeps the destructor's call harmless.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate(); // SIGTERM to its own process id
    // SIGTERM gets ten seconds to end it cleanly; after that the process is killed and given five
    // more.
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

// Reads the whole log from the temporary directory; the result is empty until Prosody has written
// the file.
QString ProsodyServer::log() const
{
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("prosody.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace quendo::test

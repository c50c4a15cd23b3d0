// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Prosody of the test's own: a throwaway configuration, data and pid file
// in a temporary folder, client connections without TLS on a free port of
// 127.0.0.1, a room service, the accounts made with prosodyctl against that
// configuration. Never the machine's own Prosody; ended by its process id.
// With web, also what a browser's guest needs, as docs/SERVER.md sets it up
// (without TLS, on loopback): XMPP over WebSocket and a folder of files over
// HTTP on a second port, and an anonymous host whose guests may not make rooms.
// With upload, an HTTP upload service (XEP-0363, http_file_share) on that port.

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quendo::test {

class ProsodyServer {
public:
    static constexpr const char* Domain = "localhost";
    static constexpr const char* Rooms = "rooms.localhost";
    static constexpr const char* GuestDomain = "guest.localhost"; // anonymous, with web
    static constexpr const char* Upload = "upload.localhost"; // with upload

    ~ProsodyServer() { stop(); }
    // Lets clients create accounts by in-band registration; set before start.
    bool allowRegistration = false;
    // Offers STARTTLS with a self-signed certificate for the domain, made by
    // openssl at start; set before start. certificate() is its file.
    bool tls = false;
    QString certificate() const;
    // Serves webFolder at /quendo/ and XMPP over WebSocket at /xmpp-websocket
    // over HTTP on httpPort(), and opens the anonymous GuestDomain; set before start.
    bool web = false;
    QString webFolder;
    // Offers the upload service Upload over HTTP on httpPort() (its files'
    // addresses on 127.0.0.1), taking files up to uploadLimit bytes; set before start.
    bool upload = false;
    qint64 uploadLimit = 1 << 20;
    // The files the upload service keeps, each as the server stores it.
    QStringList uploadedFiles() const;
    quint16 httpPort() const { return m_httpPort; }
    QString pageUrl() const { return QStringLiteral("http://127.0.0.1:%1/quendo/").arg(m_httpPort); }
    QString webSocketUrl() const { return QStringLiteral("ws://127.0.0.1:%1/xmpp-websocket").arg(m_httpPort); }
    // Makes the accounts (name, password) and starts the server; on failure
    // why says what went wrong (a missing prosody among it).
    bool start(const QList<QPair<QString, QString>>& accounts, QString* why);
    // Ends the server by its process id and waits for it.
    void stop();
    // Starts it again on the same port with the same data.
    bool restart(QString* why);
    quint16 port() const { return m_port; }
    QString jid(const QString& name) const { return name + QLatin1Char('@') + QLatin1String(Domain); }
    qint64 pid() const { return m_server.processId(); }
    QString log() const;

private:
    bool writeConfig(QString* why);
    QString withWeb(QString config) const;
    QString withUpload(QString config) const;
    bool launch(QString* why);

    QTemporaryDir m_dir;
    QString m_config;
    quint16 m_port = 0;
    quint16 m_httpPort = 0;
    QProcess m_server;
};

} // namespace quendo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each one asks for (playing with others among it),
// and the real program's output and exit status for help, version, a wrong
// option and a card set from photos.

#include "app/CommandLine.h"
#include "support/ProcessSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using namespace quendo;
using namespace quendo::test;
using Action = CommandLine::Action;

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void playOptions_data();
    void playOptions();
    void linkOptions_data();
    void linkOptions();
    void leftovers_data();
    void leftovers();
    void program_data();
    void program();
    void cardSetFromPhotos();
    void importSetOptions_data();
    void importSetOptions();
    void importSetWithoutWindow();
    void exportHistory();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<QString>("problem");
    QTest::newRow("nothing: the game") << QStringList{} << Action::Play << "" << QStringList{} << "";
    QTest::newRow("Qt's own options go to Qt")
        << QStringList{"-platform", "offscreen"} << Action::Play << "" << QStringList{} << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << "" << QStringList{} << "";
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << "" << QStringList{} << "";
    QTest::newRow("help wins over the rest")
        << QStringList{"-style", "fusion", "--help"} << Action::Help << "" << QStringList{} << "";
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version << "" << QStringList{} << "";
    QTest::newRow("help wins over a bad play option")
        << QStringList{"--play-with", "oma", "--help"} << Action::Help << "" << QStringList{} << "";
    QTest::newRow("unknown option") << QStringList{"--fullscreen"} << Action::Refused << "" << QStringList{}
                                    << "unrecognized option '--fullscreen'";
    QTest::newRow("unknown before help") << QStringList{"--frobnicate", "--help"} << Action::Refused << ""
                                         << QStringList{} << "unrecognized option '--frobnicate'";
    QTest::newRow("card set") << QStringList{"--cardset-from-photos", "Summer", "/a/b.jpg", "/c"}
                              << Action::CardSetFromPhotos << "Summer" << QStringList{"/a/b.jpg", "/c"} << "";
    QTest::newRow("card set: a photo named like an option")
        << QStringList{"--cardset-from-photos", "S", "--help"} << Action::CardSetFromPhotos << "S"
        << QStringList{"--help"} << "";
    QTest::newRow("card set without photos")
        << QStringList{"--cardset-from-photos", "Summer"} << Action::Refused << "" << QStringList{}
        << "option '--cardset-from-photos' needs a NAME and at least one FILE_OR_FOLDER";
    QTest::newRow("history") << QStringList{"--export-history", "Anna", "out.csv"} << Action::ExportHistory << ""
                             << QStringList{} << "";
    QTest::newRow("history without a file")
        << QStringList{"--export-history", "Anna"} << Action::Refused << "" << QStringList{}
        << "option '--export-history' needs a PLAYER and a FILE, and nothing after them";
    QTest::newRow("history and more")
        << QStringList{"--export-history", "Anna", "a.csv", "b.csv"} << Action::Refused << "" << QStringList{}
        << "option '--export-history' needs a PLAYER and a FILE, and nothing after them";
    QTest::newRow("a play option before the history")
        << QStringList{"--server", "example.org", "--export-history", "Anna", "a.csv"} << Action::Refused << ""
        << QStringList{} << "option '--server' cannot be combined with '--export-history'";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, name);
    QFETCH(QStringList, photos);
    QFETCH(QString, problem);
    const CommandLine cl = parseCommandLine(args);
    QCOMPARE(cl.action, action);
    QCOMPARE(cl.cardSetName, name);
    QCOMPARE(cl.photos, photos);
    QCOMPARE(cl.problem, problem);
}

void TestCommandLine::playOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("playWith");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("passwordFile");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("acceptFrom");
    QTest::addColumn<QString>("problem"); // empty: the game is played with these values
    const QStringList none;
    QTest::newRow("host, one guest") << QStringList{"--play-with", "oma@example.org"} << QStringList{"oma@example.org"}
                                     << "" << "" << "" << "" << "";
    QTest::newRow("three guests, blanks around commas")
        << QStringList{"--play-with", "a@x.org, b@y.org ,c@z.org"} << QStringList{"a@x.org", "b@y.org", "c@z.org"}
        << "" << "" << "" << "" << "";
    QTest::newRow("a guest twice, in another case, counts once")
        << QStringList{"--play-with=Oma@Example.org,oma@example.org"} << QStringList{"Oma@Example.org"} << ""
        << "" << "" << "" << "";
    QTest::newRow("everything, with = and with a separate value")
        << QStringList{"--account=anna@localhost", "--password-file", "/run/pw", "--server", "127.0.0.1:15222",
                       "--play-with", "ben@localhost", "--accept-from=opa@example.org"}
        << QStringList{"ben@localhost"} << "anna@localhost" << "/run/pw" << "127.0.0.1:15222" << "opa@example.org"
        << "";
    QTest::newRow("a server without port") << QStringList{"--server", "xmpp.example.org"} << none << "" << ""
                                           << "xmpp.example.org" << "" << "";
    QTest::newRow("a bracketed IPv6 server")
        << QStringList{"--server=[::1]:5223"} << none << "" << "" << "[::1]:5223" << "" << "";
    QTest::newRow("mixed with Qt's options")
        << QStringList{"-platform", "offscreen", "--accept-from", "oma@example.org"} << none << "" << "" << ""
        << "oma@example.org" << "";

    auto refused = [&](const char* row, const QStringList& args, const QString& problem) {
        QTest::newRow(row) << args << none << "" << "" << "" << "" << problem;
    };
    refused("a resource is no bare address", {"--play-with", "oma@example.org/home"},
            "option '--play-with': 'oma@example.org/home' is not an address of the form user@server");
    refused("no domain", {"--play-with", "oma"}, "option '--play-with': 'oma' is not an address of the form user@server");
    refused("no local part", {"--accept-from", "@example.org"},
            "option '--accept-from': '@example.org' is not an address of the form user@server");
    refused("two @", {"--account", "a@b@c", "--password-file", "f"},
            "option '--account': 'a@b@c' is not an address of the form user@server");
    refused("a blank inside", {"--play-with", "o ma@example.org"},
            "option '--play-with': 'o ma@example.org' is not an address of the form user@server");
    refused("markup", {"--play-with", "a<b>@example.org"},
            "option '--play-with': 'a<b>@example.org' is not an address of the form user@server");
    refused("an empty domain label", {"--play-with", "oma@example..org"},
            "option '--play-with': 'oma@example..org' is not an address of the form user@server");
    refused("a control character is shown harmless", {"--play-with", "oma@ex[2Jample.org"},
            "option '--play-with': 'oma@ex?[2Jample.org' is not an address of the form user@server");
    const QString longest = QString(96 - 12, QLatin1Char('a')) + QStringLiteral("@example.org");
    QTest::newRow("96 characters are taken") << QStringList{"--play-with", longest} << QStringList{longest} << ""
                                             << "" << "" << "" << "";
    refused("97 characters are too many", {"--play-with", QLatin1Char('a') + longest},
            QStringLiteral("option '--play-with': '%1' is not an address of the form user@server")
                .arg(QLatin1Char('a') + longest));
    refused("an empty list", {"--play-with", ""}, "option '--play-with' needs ADDRESS[,ADDRESS...] without empty entries");
    refused("an empty entry", {"--play-with=a@x.org,,b@x.org"},
            "option '--play-with' needs ADDRESS[,ADDRESS...] without empty entries");
    refused("four guests", {"--play-with", "a@x.org,b@x.org,c@x.org,d@x.org"},
            "option '--play-with' takes at most 3 addresses (four seats in all)");
    refused("inviting oneself", {"--account", "anna@x.org", "--password-file", "f", "--play-with", "ANNA@x.org"},
            "option '--play-with': 'ANNA@x.org' is the account itself");
    refused("a value missing at the end", {"--play-with"}, "option '--play-with' needs ADDRESS[,ADDRESS...]");
    refused("the server's value missing", {"--account", "a@x.org", "--server"}, "option '--server' needs HOST:PORT");
    refused("an option twice", {"--server", "a", "--server=b"}, "option '--server' given twice");
    refused("an account without its password", {"--account", "anna@x.org"},
            "option '--account' needs '--password-file'");
    refused("a password without its account", {"--password-file", "/run/pw"},
            "option '--password-file' needs '--account'");
    refused("an empty password file name", {"--account", "anna@x.org", "--password-file="},
            "option '--password-file' needs a FILE");
    for (const char* server : {"host:0", "host:65536", "host:abc", ":5222", "host:", "::1", "ho st", "host/x",
                               "[::1", "[::1]x", "-host"})
        QTest::newRow(qPrintable(QStringLiteral("server '%1'").arg(QLatin1String(server))))
            << QStringList{"--server", server} << none << "" << "" << "" << ""
            << QStringLiteral("option '--server': '%1' is not HOST or HOST:PORT (port 1 to 65535)")
                   .arg(QLatin1String(server));
    refused("play options before a card set", {"--play-with", "a@x.org", "--cardset-from-photos", "S", "/p"},
            "option '--play-with' cannot be combined with '--cardset-from-photos'");
    refused("an unknown option among them", {"--play-with", "a@x.org", "--play"}, "unrecognized option '--play'");
}

void TestCommandLine::playOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    const CommandLine cl = parseCommandLine(args);
    QCOMPARE(cl.problem, problem);
    QCOMPARE(cl.action, problem.isEmpty() ? Action::Play : Action::Refused);
    QTEST(cl.playWith, "playWith");
    QTEST(cl.account, "account");
    QTEST(cl.passwordFile, "passwordFile");
    QTEST(cl.server, "server");
    QTEST(cl.acceptFrom, "acceptFrom");
    // A card set's photos may look like them.
    const CommandLine set = parseCommandLine(QStringList{"--cardset-from-photos", "S"} + args);
    QCOMPARE(set.action, Action::CardSetFromPhotos);
    QCOMPARE(set.photos, args);
}

void TestCommandLine::linkOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("pageUrl");
    QTest::addColumn<QString>("webSocketUrl");
    QTest::addColumn<QString>("guestDomain");
    QTest::addColumn<QString>("problem"); // empty: hosting with a link

    QTest::newRow("alone") << QStringList{"--play-with-link"} << "" << "" << "" << "";
    QTest::newRow("with an account and a desktop guest")
        << QStringList{"--account", "anna@x.org", "--password-file", "f", "--play-with", "ben@x.org", "--play-with-link"}
        << "" << "" << "" << "";
    QTest::newRow("the tests' loopback")
        << QStringList{"--play-with-link", "--page-url", "http://127.0.0.1:16180/quendo/",
                       "--websocket-url=ws://127.0.0.1:16180/xmpp-websocket", "--guest-domain", "guest.localhost"}
        << "http://127.0.0.1:16180/quendo/" << "ws://127.0.0.1:16180/xmpp-websocket" << "guest.localhost" << "";
    QTest::newRow("a page with a query") << QStringList{"--play-with-link", "--page-url", "https://x.org/q/?lang=de"}
                                         << "https://x.org/q/?lang=de" << "" << "" << "";

    auto refused = [](const char* row, const QStringList& args, const QString& problem) {
        QTest::newRow(row) << args << "" << "" << "" << problem;
    };
    refused("twice", {"--play-with-link", "--play-with-link"}, "option '--play-with-link' given twice");
    refused("no seat left", {"--play-with", "a@x.org,b@x.org,c@x.org", "--play-with-link"},
            "option '--play-with-link' needs a free seat: at most 2 addresses with '--play-with'");
    refused("with --accept-from", {"--play-with-link", "--accept-from", "a@x.org"},
            "option '--play-with-link' hosts a game; it cannot be combined with '--accept-from'");
    refused("a page without the link", {"--page-url", "https://x.org/"},
            "option '--page-url' needs '--play-with-link'");
    refused("a page with a fragment", {"--play-with-link", "--page-url", "https://x.org/#a"},
            "option '--page-url': 'https://x.org/#a' is not an http or https address without a '#' part");
    refused("a page of another scheme", {"--play-with-link", "--page-url", "javascript:alert(1)"},
            "option '--page-url': 'javascript:alert(1)' is not an http or https address without a '#' part");
    refused("a page without host", {"--play-with-link", "--page-url", "https:///quendo/"},
            "option '--page-url': 'https:///quendo/' is not an http or https address without a '#' part");
    refused("a page with a user", {"--play-with-link", "--page-url", "https://me@x.org/"},
            "option '--page-url': 'https://me@x.org/' is not an http or https address without a '#' part");
    refused("a WebSocket over http", {"--play-with-link", "--websocket-url", "https://x.org/ws"},
            "option '--websocket-url': 'https://x.org/ws' is not a ws or wss address");
    refused("a guest domain with a blank", {"--play-with-link", "--guest-domain", "guest x.org"},
            "option '--guest-domain': 'guest x.org' is not a domain name");
    refused("a guest domain as an address", {"--play-with-link", "--guest-domain", "a@guest.x.org"},
            "option '--guest-domain': 'a@guest.x.org' is not a domain name");
}

void TestCommandLine::linkOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    const CommandLine cl = parseCommandLine(args);
    QCOMPARE(cl.problem, problem);
    QCOMPARE(cl.action, problem.isEmpty() ? Action::Play : Action::Refused);
    QCOMPARE(cl.playWithLink, problem.isEmpty());
    QTEST(cl.pageUrl, "pageUrl");
    QTEST(cl.webSocketUrl, "webSocketUrl");
    QTEST(cl.guestDomain, "guestDomain");
    // What Qt leaves of them is no leftover.
    if (problem.isEmpty())
        QCOMPARE(leftoverArguments(args), QString());
}

void TestCommandLine::leftovers_data()
{
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("problem");
    QTest::newRow("nothing") << QStringList{} << "";
    QTest::newRow("a short option") << QStringList{"-x"} << "unrecognized option '-x'";
    QTest::newRow("a word") << QStringList{"photos"} << "unexpected argument 'photos'";
    QTest::newRow("our play options and their values")
        << QStringList{"--play-with", "a@x.org", "--server=h:1", "--account", "b@x.org", "--password-file", "-f"}
        << "";
    QTest::newRow("a word after our options") << QStringList{"--accept-from", "a@x.org", "more"}
                                              << "unexpected argument 'more'";
}

void TestCommandLine::leftovers()
{
    QFETCH(QStringList, remaining);
    QTEST(leftoverArguments(remaining), "problem");
}

void TestCommandLine::program_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // standard output begins with it
    QTest::addColumn<QString>("err"); // standard error begins with it
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quendo [OPTION]..."
                            << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "quendo " QUENDO_VERSION "\n"
                               << "";
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << 2 << ""
        << "quendo: unrecognized option '--bogus'\nTry 'quendo --help' for more information.\n";
    QTest::newRow("unknown short option, after Qt took its own")
        << QStringList{"-platform", "offscreen", "-q"} << 2 << ""
        << "quendo: unrecognized option '-q'\nTry 'quendo --help' for more information.\n";
    QTest::newRow("a word") << QStringList{"photos"} << 2 << ""
                            << "quendo: unexpected argument 'photos'\n";
    QTest::newRow("card set without photos") << QStringList{"--cardset-from-photos", "x"} << 2 << ""
                                             << "quendo: option '--cardset-from-photos' needs";
    QTest::newRow("import without a name") << QStringList{"--import-set", "words.csv"} << 2 << ""
                                           << "quendo: option '--import-set' needs '--name'\n";
    QTest::newRow("a play option's bad address")
        << QStringList{"--play-with", "oma"} << 2 << ""
        << "quendo: option '--play-with': 'oma' is not an address of the form user@server\n"
           "Try 'quendo --help' for more information.\n";
    QTest::newRow("an account without a password file")
        << QStringList{"-platform", "offscreen", "--account=anna@localhost"} << 2 << ""
        << "quendo: option '--account' needs '--password-file'\n";
}

void TestCommandLine::program()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir home;
    QVERIFY(makeUserFolders(QDir(home.path())));
    QProcess p;
    p.setProcessEnvironment(userEnvironment(QDir(home.path()), QStringLiteral("offscreen")));
    p.start(QStringLiteral(QUENDO_EXECUTABLE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    // (A null text does not start with an empty one.)
    QCOMPARE(stdOut.left(out.size()), out.isEmpty() ? stdOut.left(0) : out);
    QCOMPARE(stdErr.left(err.size()), err.isEmpty() ? stdErr.left(0) : err);
    if (exitCode == 0)
        QVERIFY(stdErr.isEmpty());
    else
        QVERIFY(stdOut.isEmpty());
}

void TestCommandLine::cardSetFromPhotos()
{
    QTemporaryDir home, photos;
    QVERIFY(makeUserFolders(QDir(home.path())));
    for (int i = 0; i < 7; ++i) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 50, 200, 200));
        QVERIFY(img.save(photos.filePath(QStringLiteral("p%1.jpg").arg(i))));
    }
    // A display the program must not need: it writes the set without a window.
    QProcessEnvironment env = userEnvironment(QDir(home.path()), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    const QString pics = QDir(home.path()).filePath(QStringLiteral("data/Quendo/Pics"));
    auto run = [&](const QStringList& args, int& code, QString& out, QString& err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUENDO_EXECUTABLE), args);
        QVERIFY(p.waitForFinished(60000));
        code = p.exitCode();
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
    };
    int code = -1;
    QString out, err;
    const QString odd = photos.filePath(QStringLiteral("notes\x1b[2J.jpg"));
    QFile text(odd);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a photo") > 0);
    text.close();
    run({"--cardset-from-photos", "Beach", photos.path()}, code, out, err);
    QCOMPARE(code, 0);
    QCOMPARE(out, pics + QStringLiteral("/cardset_Beach.png\n"));
    // The bad file is named, its control character shown harmless.
    QCOMPARE(err, QStringLiteral("quendo: skipped '%1': not a picture\n").arg(photos.filePath("notes?[2J.jpg")));
    QVERIFY(QFileInfo(pics + QStringLiteral("/cardset_Beach.txt")).isFile());

    // Not over an existing set; too few photos; a name that is a path.
    for (const auto& [args, message] : QList<std::pair<QStringList, QString>>{
             {{"--cardset-from-photos", "Beach", photos.path()}, "already exists"},
             {{"--cardset-from-photos", "Few", photos.filePath("p0.jpg"), photos.filePath("p1.jpg")},
              "2 photos could be read, a card set needs at least 6; nothing was written"},
             {{"--cardset-from-photos", "../up", photos.path()}, "cannot name a card set"}}) {
        run(args, code, out, err);
        QCOMPARE(code, 1);
        QVERIFY(out.isEmpty());
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.last().contains(message), qPrintable(err));
        QVERIFY(lines.last().startsWith(QStringLiteral("quendo: ")));
    }
    QCOMPARE(QDir(pics).entryList(QDir::Files), QStringList({"cardset_Beach.png", "cardset_Beach.txt"}));
}

void TestCommandLine::importSetOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // empty: the set is imported
    QTest::newRow("file, then name") << QStringList{"--import-set", "w.csv", "--name", "Tiere"} << "w.csv" << "Tiere"
                                     << "";
    QTest::newRow("name first, with =") << QStringList{"--name=Tiere", "--import-set=/p/Fotos"} << "/p/Fotos"
                                        << "Tiere" << "";
    QTest::newRow("a file named like an option")
        << QStringList{"--import-set", "--name", "--name", "x"} << "--name" << "x" << "";
    QTest::newRow("help wins") << QStringList{"--import-set", "w.csv", "--help"} << "" << "" << "";
    QTest::newRow("no name") << QStringList{"--import-set", "w.csv"} << "" << ""
                             << "option '--import-set' needs '--name'";
    QTest::newRow("a name only") << QStringList{"--name", "x"} << "" << "" << "option '--name' needs '--import-set'";
    QTest::newRow("the file's value missing") << QStringList{"--name", "x", "--import-set"} << "" << ""
                                              << "option '--import-set' needs FILE";
    QTest::newRow("twice") << QStringList{"--import-set", "a", "--import-set", "b", "--name", "x"} << "" << ""
                           << "option '--import-set' given twice";
    QTest::newRow("with a play option")
        << QStringList{"--import-set", "a", "--name", "x", "--server", "h"} << "" << ""
        << "option '--server' cannot be combined with '--import-set'";
    QTest::newRow("a word more") << QStringList{"--import-set", "a", "b", "--name", "x"} << "" << ""
                                 << "unexpected argument 'b'";
}

void TestCommandLine::importSetOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    const CommandLine cl = parseCommandLine(args);
    QCOMPARE(cl.problem, problem);
    const bool help = args.contains(QStringLiteral("--help"));
    QCOMPARE(cl.action, help ? Action::Help : problem.isEmpty() ? Action::ImportSet : Action::Refused);
    if (cl.action == Action::ImportSet) {
        QTEST(cl.importFile, "file");
        QTEST(cl.cardSetName, "name");
    }
}

void TestCommandLine::importSetWithoutWindow()
{
    QTemporaryDir home, lists;
    QVERIFY(makeUserFolders(QDir(home.path())));
    QProcessEnvironment env = userEnvironment(QDir(home.path()), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(lists.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    write(QStringLiteral("words.csv"), "Wort;Translation\nHund;dog\nKatze;cat\n;nothing\nBär;bear\nIgel;hedgehog\n"
                                       "Maus;mouse\nEnte;duck\n");
    write(QStringLiteral("few.tsv"), "Hund\tdog\nKatze\tcat\n");
    auto run = [&](const QStringList& args, int& code, QString& out, QString& err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUENDO_EXECUTABLE), args);
        QVERIFY(p.waitForFinished(60000));
        code = p.exitCode();
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
    };
    const QString sets = QDir(home.path()).filePath(QStringLiteral("data/Quendo/Sets"));
    int code = -1;
    QString out, err;
    run({"--import-set", lists.filePath("words.csv"), "--name", "Tiere"}, code, out, err);
    QCOMPARE(code, 0);
    QCOMPARE(out, sets + QStringLiteral("/Tiere.quendoset\n"));
    QCOMPARE(err, QStringLiteral("quendo: skipped line 4: no word in the first column\n"));

    for (const auto& [args, exit, message] : QList<std::tuple<QStringList, int, QString>>{
             {{"--import-set", lists.filePath("words.csv"), "--name", "Tiere"}, 1, "already exists"},
             {{"--import-set", lists.filePath("few.tsv"), "--name", "Few"}, 1,
              "2 usable cards found, a set needs at least 6; nothing was written"},
             {{"--import-set", lists.filePath("gone.csv"), "--name", "Gone"}, 1, "a set needs at least 6"},
             {{"--import-set", lists.filePath("words.csv"), "--name", "../up"}, 2, "cannot name a set"}}) {
        run(args, code, out, err);
        QCOMPARE(code, exit);
        QVERIFY(out.isEmpty());
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(!lines.isEmpty() && lines.last().contains(message), qPrintable(err));
    }
    QCOMPARE(QDir(sets).entryList(QDir::Files), QStringList({"Tiere.quendoset"}));
}

void TestCommandLine::exportHistory()
{
    QTemporaryDir home, out;
    QVERIFY(makeUserFolders(QDir(home.path())));
    // The history as the game keeps it, under the player's key, with a damaged row among the games.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(QStringLiteral("zoë").toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString folder = QDir(home.path()).filePath(QStringLiteral("data/Quendo/History"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray header = "date,length_s,board_size,pieces,theme,pair_kind,remove_found,swap_wrong,"
                              "display_time_s,until_click,clock_shown,tries,pairs,time_s,result,others\r\n";
    const QByteArray good = "2026-11-02T09:14:05Z,180,0,12,2,0,1,0,1,1,0,11,6,170,alone,\r\n"
                            "2026-11-03T10:00:00Z,240,1,20,\"Family, summer\",1,1,1,2.5,0,1,15,6,200,won,Ben\r\n";
    QFile f(folder + QLatin1Char('/') + key + QStringLiteral(".csv"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(header + good + "2026-11-04T10:00:00Z,1,0,12,2,0,1,0,1,1,0,-4,6,170,alone,\r\n");
    f.close();
    // A display the program must not need.
    QProcessEnvironment env = userEnvironment(QDir(home.path()), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    auto run = [&](const QStringList& args, int& code, QString& stdOut, QString& stdErr) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUENDO_EXECUTABLE), args);
        QVERIFY(p.waitForFinished(60000));
        code = p.exitCode();
        stdOut = QString::fromUtf8(p.readAllStandardOutput());
        stdErr = QString::fromUtf8(p.readAllStandardError());
    };
    int code = -1;
    QString stdOut, stdErr;
    const QString csv = out.filePath(QStringLiteral("zoe.csv"));
    // The name as typed in the options, in any case.
    run({"--export-history", "Zoë", csv}, code, stdOut, stdErr);
    QCOMPARE(code, 0);
    QCOMPARE(stdOut, QStringLiteral("2 games written to %1\n").arg(csv));
    QCOMPARE(stdErr, QStringLiteral("quendo: skipped: Row 4: negative tries\n"));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), header + good);

    run({"--export-history", "Nobody\x1b[2J", csv}, code, stdOut, stdErr);
    QCOMPARE(code, 1);
    QVERIFY(stdOut.isEmpty());
    QCOMPARE(stdErr, QStringLiteral("quendo: no games of 'Nobody?[2J' are kept\n"));
    run({"--export-history", "zoë", out.path()}, code, stdOut, stdErr); // a folder is no file to write
    QCOMPARE(code, 1);
    QVERIFY(stdErr.endsWith(QStringLiteral("nothing was written\n")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"

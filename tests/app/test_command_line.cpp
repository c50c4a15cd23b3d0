// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each one asks for, and the real program's output and
// exit status for help, version, a wrong option and a card set from photos.

#include "app/CommandLine.h"
#include "support/ProcessSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo;
using namespace quendo::test;
using Action = CommandLine::Action;

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void leftovers();
    void program_data();
    void program();
    void cardSetFromPhotos();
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

void TestCommandLine::leftovers()
{
    QCOMPARE(leftoverArguments({}), QString());
    QCOMPARE(leftoverArguments({"-x"}), QString("unrecognized option '-x'"));
    QCOMPARE(leftoverArguments({"photos"}), QString("unexpected argument 'photos'"));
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

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"

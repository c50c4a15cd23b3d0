// SPDX-License-Identifier: GPL-3.0-or-later
// The disk fills under the running program: the settings file lies on a file
// system without a free block while every command and flag of the main window
// and every flag and button of the info window is pressed. A failed write
// reaches the error reporter; no exception leaves a handler through Qt's event
// loop; the program goes on and the settings file keeps what it held.

#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "errors/QuendoError.h"
#include "game/GameState.h"
#include "info/ClickLabel.h"
#include "info/frmInfo.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PictureButton.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

using namespace quendo;
using namespace quendo::test;

namespace {

// Catches what a handler throws at the outermost point of event delivery, so
// an escaped exception fails the test instead of ending it.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override
    {
        try {
            return QApplication::notify(receiver, e);
        } catch (const QuendoError& err) {
            escaped << QStringLiteral("QuendoError %1 (%2)").arg(err.number()).arg(err.description());
        } catch (const std::exception& err) {
            escaped << QString::fromLocal8Bit(err.what());
        } catch (...) {
            escaped << QStringLiteral("an unknown exception");
        }
        return true;
    }
    QStringList escaped;
};

GuardedApplication& guarded() { return static_cast<GuardedApplication&>(*qApp); }

// The full disk is a tmpfs of 64 KiB, filled to the last byte. chmod and
// read-only mounts do not stop root, /dev/full cannot hold a file that
// QSettings replaces through a temporary beside it, and a loop device or a
// mount others see needs privileges. A mount namespace of this process's own
// needs none where user namespaces are allowed, goes away with the process,
// and gives the real ENOSPC that QSettings meets on a full disk.
struct TinyFileSystem {
    QString dir; // the mount point
    QString unavailable; // why there is none
    bool mounted = false;
};

bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Root may make a mount namespace directly; anybody else through a user
// namespace in which they are root. Either must happen before a thread starts.
QString enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return {};
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return systemError("no mount namespace of our own");
    if (!writeProcFile("/proc/self/setgroups", "deny")
        || !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
        || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return systemError("user namespace without an identity");
    return {};
}

TinyFileSystem mountTinyFileSystem()
{
    TinyFileSystem fs;
    QByteArray dir = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quendo-full-XXXXXX"));
    if (!::mkdtemp(dir.data())) {
        fs.unavailable = systemError("no mount point");
        return fs;
    }
    fs.dir = QFile::decodeName(dir);
    fs.unavailable = enterOwnMountNamespace();
    if (!fs.unavailable.isEmpty())
        return fs;
    // Nothing mounted from here on reaches the rest of the machine.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        fs.unavailable = systemError("mounts not private");
        return fs;
    }
    if (::mount("quendo-full", dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
        fs.unavailable = systemError("no tmpfs");
        return fs;
    }
    fs.mounted = true;
    return fs;
}

const QString Flag = QStringLiteral("imgLang_%1");
constexpr int FlagIndexes[] = {0, 1, 3, 5, 6};

} // namespace

class TestDiskFull : public QObject {
    Q_OBJECT
public:
    explicit TestDiskFull(const TinyFileSystem& fs) : m_fs(fs) { }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowGoesOn_data();
    void mainWindowGoesOn();
    void infoWindowGoesOn_data();
    void infoWindowGoesOn();

private:
    void fillDisk();
    QByteArray settingsBytes() const;
    QStringList reported() const;
    void expectTheProgramGoesOn(const QStringList& reports, const QByteArray& settingsBefore);

    const TinyFileSystem& m_fs;
    QTemporaryDir m_pictures; // the board's pictures stay on the ordinary disk
    std::unique_ptr<IniSettingsStore> m_store;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<RecordingWavePlayer> m_waves;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ScriptedReporter> m_reporter;
    QStringList m_calls;
};

void TestDiskFull::initTestCase()
{
    if (!m_fs.mounted)
        QSKIP(qPrintable(QStringLiteral("no file system to fill: %1").arg(m_fs.unavailable)));
    QApplication::setApplicationName(QStringLiteral("Quendo"));
    // The program's own place for its settings, on the tiny file system.
    QVERIFY2(paths::settingsFile().startsWith(m_fs.dir + QLatin1Char('/')), qPrintable(paths::settingsFile()));
    QVERIFY(QDir().mkpath(QFileInfo(paths::settingsFile()).path()));
    m_store = std::make_unique<IniSettingsStore>(paths::settingsFile());
    setSettingsStore(m_store.get());
}

void TestDiskFull::init()
{
    // Room again for the next window's start, which writes settings itself.
    QFile::remove(m_fs.dir + QStringLiteral("/filler"));
    resetProgramState();
    guarded().escaped.clear();
    m_calls.clear();
    m_clock = std::make_unique<FakeClock>();
    m_waves = std::make_unique<RecordingWavePlayer>();
    m_dialogs = std::make_unique<ScriptedDialogs>(); // the quit question is answered No
    m_reporter = std::make_unique<ScriptedReporter>(std::deque<int>{}, Ignore);
}

void TestDiskFull::cleanup()
{
    m_reporter.reset();
    m_dialogs.reset();
    m_waves.reset();
    m_clock.reset();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Writes until the file system refuses, then proves that not one byte more fits.
void TestDiskFull::fillDisk()
{
    QFile filler(m_fs.dir + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    while (filler.write("x", 1) == 1) { }
    filler.close();
    QFile probe(m_fs.dir + QStringLiteral("/probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const bool refused = probe.write("x", 1) != 1;
    probe.close();
    probe.remove();
    QVERIFY2(refused, "the file system did not fill");
}

QByteArray TestDiskFull::settingsBytes() const
{
    QFile f(paths::settingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TestDiskFull::reported() const
{
    QStringList out;
    for (const Report& r : m_reporter->reports)
        out << r.module + QLatin1Char('/') + r.procedure;
    return out;
}

void TestDiskFull::expectTheProgramGoesOn(const QStringList& reports, const QByteArray& settingsBefore)
{
    QVERIFY2(guarded().escaped.isEmpty(), qPrintable(QStringLiteral("escaped: ") + guarded().escaped.join(", ")));
    QCOMPARE(reported(), reports);
    for (const Report& r : m_reporter->reports)
        QCOMPARE(r.number, int(ErrFileAccess));
    // The old settings survive a write that found no room.
    QCOMPARE(settingsBytes(), settingsBefore);
    // The event loop still runs.
    bool delivered = false;
    QTimer::singleShot(0, qApp, [&] { delivered = true; });
    QTRY_VERIFY(delivered);
}

void TestDiskFull::mainWindowGoesOn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("entry"); // the pop-up menu's entry chosen after the button
    QTest::addColumn<QStringList>("reports");
    const QStringList none;
    QTest::newRow("new game") << "vbeButton_0" << QString() << none;
    QTest::newRow("quit, answered No") << "vbeButton_1" << QString() << none;
    QTest::newRow("themes") << "vbeButton_2" << QString() << QStringList{"frmQuendo/vbeButton_Click"};
    QTest::newRow("options") << "vbeButton_3" << QString() << none;
    for (int i = 0; i < 3; ++i)
        QTest::addRow("music menu, entry %d", i)
            << "vbeButton_4" << QStringLiteral("mnuMusic_%1").arg(i) << QStringList{"frmQuendo/mnuMusic_Click"};
    for (int i = 0; i < 2; ++i)
        QTest::addRow("sound menu, entry %d", i)
            << "vbeButton_5" << QStringLiteral("mnuSound_%1").arg(i) << QStringList{"frmQuendo/mnuSound_Click"};
    QTest::newRow("highscores") << "vbeButton_6" << QString() << none;
    QTest::newRow("info") << "vbeButton_7" << QString() << none;
    QTest::newRow("help") << "vbeButton_8" << QString() << none;
    for (int f : FlagIndexes)
        QTest::addRow("flag %d", f) << Flag.arg(f) << QString() << QStringList{"frmQuendo/imgLang_Click"};
}

void TestDiskFull::mainWindowGoesOn()
{
    QFETCH(QString, control);
    QFETCH(QString, entry);
    QFETCH(QStringList, reports);

    auto w = std::make_unique<frmQuendo>(1024);
    useTestGame(m_pictures.path(), 1);
    // The modal windows the commands open stay out; each says it was asked.
    w->callOuts().highscoreWindow = [this](QWidget*, const std::optional<QString>&) {
        m_calls << QStringLiteral("highscores");
    };
    w->callOuts().themeChooser = [this](QWidget*) { m_calls << QStringLiteral("themes"); };
    w->callOuts().optionsDialog = [this](QWidget*) { m_calls << QStringLiteral("options"); };
    w->callOuts().infoWindow = [this](QWidget*) { m_calls << QStringLiteral("info"); };
    w->callOuts().helpWindow = [this](QWidget*) { m_calls << QStringLiteral("help"); };
    w->callOuts().restartMusic = [] {};
    w->callOuts().isMusicPlaying = [] { return false; };
    w->setGeometry(0, 0, 1024, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY2(m_reporter->reports.isEmpty(), "the window did not start cleanly");

    fillDisk();
    const QByteArray before = settingsBytes();
    QVERIFY(!before.isEmpty());

    auto* pressed = w->findChild<PictureButton*>(control);
    QVERIFY(pressed && pressed->isVisible());
    QTest::mouseClick(pressed, Qt::LeftButton);
    if (!entry.isEmpty()) {
        auto* action = w->findChild<QAction*>(entry);
        QVERIFY(action);
        auto* menu = qobject_cast<QMenu*>(action->parent());
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }
    expectTheProgramGoesOn(reports, before);
    QVERIFY(w->isVisible());
    const int button = control.startsWith(QLatin1String("vbeButton_")) ? control.mid(10).toInt() : -1;
    const QMap<int, QString> opened{{2, "themes"}, {3, "options"}, {6, "highscores"}, {7, "info"}, {8, "help"}};
    QCOMPARE(m_calls, opened.contains(button) ? QStringList{opened[button]} : QStringList{});
}

void TestDiskFull::infoWindowGoesOn_data()
{
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("reports");
    for (int f : FlagIndexes)
        QTest::addRow("splash, flag %d", f) << true << Flag.arg(f) << QStringList{"frmInfo/imgLang_Click"};
    QTest::newRow("splash, home page") << true << "lblHomepage" << QStringList{};
    QTest::newRow("dialog, OK") << false << "cmdOK" << QStringList{};
}

void TestDiskFull::infoWindowGoesOn()
{
    QFETCH(bool, splash);
    QFETCH(QString, control);
    QFETCH(QStringList, reports);
    m_store->write(QStringLiteral("Sprache"), QStringLiteral("1"));
    fillDisk();
    const QByteArray before = settingsBytes();
    QVERIFY(!before.isEmpty());

    QPointer<frmInfo> w = new frmInfo(splash ? InfoRole::Splash : InfoRole::Dialog);
    w->timer()->stop(); // the splash stays while it is pressed
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.data()));
    auto* pressed = w->findChild<QWidget*>(control);
    QVERIFY(pressed && pressed->isVisible());
    QTest::mouseClick(pressed, Qt::LeftButton);

    expectTheProgramGoesOn(reports, before);
    if (control == QLatin1String("cmdOK")) {
        QTRY_VERIFY(w.isNull()); // closed and discarded, as always
    } else {
        QVERIFY(w->isVisible());
        delete w.data();
    }
}

int main(int argc, char* argv[])
{
    // Before any thread exists: a new namespace needs a single-threaded process.
    const TinyFileSystem fs = mountTinyFileSystem();
    if (fs.mounted)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fs.dir + QStringLiteral("/config")));
    int rc = 0;
    {
        GuardedApplication app(argc, argv);
        TestDiskFull test(fs);
        rc = QTest::qExec(&test, argc, argv);
        setSettingsStore(nullptr);
    }
    if (fs.mounted)
        ::umount2(QFile::encodeName(fs.dir).constData(), MNT_DETACH);
    if (!fs.dir.isEmpty())
        ::rmdir(QFile::encodeName(fs.dir).constData());
    return rc;
}

#include "test_disk_full.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Play with others…" driven like a user: its fields from the
// settings (damaged ones empty), the relatives added and removed, Invite's
// request and its refusals, the password in no file, the account created
// through a real Prosody; and the invitation's Join and Decline.

#include "app/PlayAddress.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "playwith/dlgInvitation.h"
#include "playwith/dlgPlayWith.h"
#include "remote/BuiltNetworkModule.h"
#include "remote/ProsodyServer.h"
#include "remote/XmppLink.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace quendo;

namespace {

constexpr int English = 1;
constexpr int German = 0;

// Builds the language folder path from QUENDO_TEST_SOURCE_DIR, two levels up and then into lang,
// so the test reads the same language files wherever the build tree lies.
QString langDir()
{
    return QDir::cleanPath(qEnvironmentVariable("QUENDO_TEST_SOURCE_DIR") + QStringLiteral("/../../lang"));
}

// Looks the control up by object name among all descendants and aborts the whole run with qFatal
// when it is missing, so a renamed control fails loudly instead of giving a null pointer to the
// test.
template <typename T> T* child(const QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QStringList listed(const dlgPlayWith& dlg)
{
    QStringList items;
    const auto* list = child<QListWidget>(dlg, "lstRelatives");
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "-");
    return items;
}

// Types the address into the relative box and presses Return, the way a user adds one without the
// Add button.
void addRelative(dlgPlayWith& dlg, const QString& address)
{
    auto* box = child<QLineEdit>(dlg, "txtRelative");
    box->setText(address);
    // Enter in the box adds; it must not invite.
    QTest::keyClick(box, Qt::Key_Return);
}

// Sets all three account fields at once; the server defaults to empty, so a call without it clears
// any server shown before.
void fillAccount(dlgPlayWith& dlg, const QString& address, const QString& password, const QString& server = {})
{
    child<QLineEdit>(dlg, "txtAddress")->setText(address);
    child<QLineEdit>(dlg, "txtPassword")->setText(password);
    child<QLineEdit>(dlg, "txtServer")->setText(server);
}

} // namespace

// Registers PasswordStore::Outcome with Qt's metatype system so values of it can be held in a
// QVariant.
Q_DECLARE_METATYPE(remote::PasswordStore::Outcome)

class TestPlayWith : public QObject {
    Q_OBJECT
    MemorySettingsStore memory;

private slots:
    // Runs once before all tests; any non-empty text from loadBuiltNetworkModule fails the case
    // with that text as the message.
    void initTestCase()
    {
        // No session bus: no secret store answers here, as in CI.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // Runs before each test function: fresh program state, English, and an emptied in-memory
    // settings store installed, so a test sees only the settings it inserts itself.
    void init()
    {
        resetProgramState();
        program().LangFiles = languageFileTable(langDir());
        program().LangIndex = English;
        memory.values.clear();
        setSettingsStore(&memory);
    }
    // Detaches the store after each test so nothing later writes into this object's map.
    void cleanup() { setSettingsStore(nullptr); }

    void fieldsFromSettings_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("relatives");
        QTest::addColumn<QString>("shownAccount");
        QTest::addColumn<QString>("shownServer");
        QTest::addColumn<QStringList>("shownRelatives");
        auto row = [](const char* name, const QString& account, const QString& server, const QString& relatives,
                      const char* shownAccount, const char* shownServer, const QStringList& shownRelatives) {
            QTest::newRow(name) << account << server << relatives << QString::fromUtf8(shownAccount)
                                << QString::fromUtf8(shownServer) << shownRelatives;
        };
        row("as written", "anna@example.org", "xmpp.example.org:5223", "oma@example.org,opa@example.net",
            "anna@example.org", "xmpp.example.org:5223", {"oma@example.org+", "opa@example.net+"});
        row("nothing stored", "", "", "", "", "", {});
        row("a resource, a bad port, junk among the relatives", "anna@example.org/home", "example.org:99999",
            " oma@example.org,,<b>@x, OMA@example.org,x", "", "", {"oma@example.org+"});
        // Control characters in the account and 20000-character texts must leave every field and
        // the list empty.
        row("control characters and a huge text", "an\x01na@example.org", QString(20000, QLatin1Char('a')),
            QString(20000, QLatin1Char(',')), "", "", {});
    }
    // The settings are inserted before the dialog is built, since the expected fields show that it
    // reads them when constructed.
    void fieldsFromSettings()
    {
        QFETCH(QString, account);
        QFETCH(QString, server);
        QFETCH(QString, relatives);
        memory.values.insert("PlayAccount", account);
        memory.values.insert("PlayServer", server);
        memory.values.insert("PlayWith", relatives);
        dlgPlayWith dlg;
        QTEST(child<QLineEdit>(dlg, "txtAddress")->text(), "shownAccount");
        QTEST(child<QLineEdit>(dlg, "txtServer")->text(), "shownServer");
        // The password is never filled from the settings, and the field masks what is typed.
        QVERIFY(child<QLineEdit>(dlg, "txtPassword")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(dlg, "txtPassword")->echoMode(), QLineEdit::Password);
        QTEST(listed(dlg), "shownRelatives");
    }

    // Relatives added (Enter or the button), checked, unchecked and removed;
    // Invite asks with the checked ones and remembers them all.
    void inviteGivesRequest()
    {
        memory.values.insert("PlayWith", "opa@example.net");
        dlgPlayWith dlg;
        dlg.show(); // the default button only takes Enter when shown
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The spaces around the address must be trimmed: the request and the saved PlayAccount
        // hold it without them.
        fillAccount(dlg, " anna@example.org ", "s3cret", "127.0.0.1:15222");
        addRelative(dlg, "oma@example.org");
        // After Return in the relative box the dialog is still open, not accepted, and has no
        // request: Return added a relative rather than triggering Invite as default button.
        QVERIFY(dlg.isVisible() && dlg.result() == QDialog::Rejected && !dlg.request());
        child<QLineEdit>(dlg, "txtRelative")->setText("cleo@example.org");
        child<QPushButton>(dlg, "cmdAddRelative")->click();
        addRelative(dlg, "Oma@Example.org"); // once only
        QCOMPARE(listed(dlg), QStringList({"opa@example.net+", "oma@example.org+", "cleo@example.org+"}));
        // A successful add empties the box for the next address.
        QVERIFY(child<QLineEdit>(dlg, "txtRelative")->text().isEmpty());
        auto* list = child<QListWidget>(dlg, "lstRelatives");
        // Unchecks opa (row 0) and removes cleo (row 2), leaving oma checked in between.
        list->item(0)->setCheckState(Qt::Unchecked);
        list->setCurrentRow(2);
        child<QPushButton>(dlg, "cmdRemoveRelative")->click();
        QCOMPARE(listed(dlg), QStringList({"opa@example.net-", "oma@example.org+"}));

        // Invite must give only the checked relatives as guests, yet PlayWith keeps every listed
        // relative, checked or not, comma-joined in list order.
        child<QPushButton>(dlg, "cmdInvite")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.request());
        const PlayWithRequest r = *dlg.request();
        QCOMPARE(r.account, QStringLiteral("anna@example.org"));
        QCOMPARE(r.password, QStringLiteral("s3cret"));
        QCOMPARE(r.server, QStringLiteral("127.0.0.1:15222"));
        QCOMPARE(r.guests, QStringList{"oma@example.org"});
        QCOMPARE(memory.values.value("PlayAccount"), QStringLiteral("anna@example.org"));
        QCOMPARE(memory.values.value("PlayServer"), QStringLiteral("127.0.0.1:15222"));
        QCOMPARE(memory.values.value("PlayWith"), QStringLiteral("opa@example.net,oma@example.org"));
        // No stored value may hold the password; it travels only inside the request.
        for (const QString& value : memory.values)
            QVERIFY(!value.contains("s3cret"));
    }

    // Invite by link: a seat for someone with a link, with the checked
    // relatives (none is fine), three seats at most for them.
    void inviteByLink_data()
    {
        // Each row stores relatives, all checked, and expects either the guests of the request or
        // the refusal text id.
        QTest::addColumn<QString>("relatives"); // all checked
        QTest::addColumn<QStringList>("guests");
        QTest::addColumn<int>("problem"); // 0: accepted
        QTest::newRow("nobody else") << "" << QStringList{} << 0;
        QTest::newRow("two relatives too")
            << "oma@x.org,opa@x.org" << QStringList{"oma@x.org", "opa@x.org"} << 0;
        // Three relatives plus the link seat are refused as too many, while inviteRefused accepts
        // three and refuses four without a link.
        QTest::newRow("three relatives leave no seat")
            << "a@x.org,b@x.org,c@x.org" << QStringList{} << int(text::PlayTooMany);
        // The account itself among the relatives is found despite different capitals and refused.
        QTest::newRow("oneself among them") << "Anna@Example.org" << QStringList{} << int(text::PlayNotYourself);
    }
    // The server is left empty here and the invite is still accepted, so an empty server passes
    // the checks.
    void inviteByLink()
    {
        QFETCH(QString, relatives);
        QFETCH(int, problem);
        memory.values.insert("PlayWith", relatives);
        dlgPlayWith dlg;
        fillAccount(dlg, "anna@example.org", "s3cret");
        child<QPushButton>(dlg, "cmdInviteLink")->click();
        // A refusal leaves the dialog rejected with the text in its status; an acceptance gives a
        // request with exactly one link seat.
        QCOMPARE(dlg.result(), int(problem ? QDialog::Rejected : QDialog::Accepted));
        if (problem) {
            QCOMPARE(dlg.status(), GetLang(problem));
            QVERIFY(!dlg.request());
            return;
        }
        QVERIFY(dlg.request());
        QCOMPARE(dlg.request()->linkSeats, 1);
        QTEST(dlg.request()->guests, "guests");
        // The account is saved on acceptance as with plain Invite.
        QCOMPARE(memory.values.value("PlayAccount"), QStringLiteral("anna@example.org"));
    }

    // Each row breaks one rule; field names the control expected to hold the focus afterwards, so
    // the user lands where the mistake can be mended.
    void inviteRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("relatives");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("field"); // where the focus goes to mend it
        auto row = [](const char* name, const char* address, const char* password, const char* server,
                      const char* relatives, int problem, const char* field) {
            QTest::newRow(name) << QString::fromUtf8(address) << QString::fromUtf8(password)
                                << QString::fromUtf8(server) << QString::fromUtf8(relatives) << problem
                                << QString::fromLatin1(field);
        };
        const char* ok = "anna@example.org";
        row("no address", "", "pw", "", "oma@x.org", text::PlayBadAddress, "txtAddress");
        row("an address with a resource", "anna@x.org/pc", "pw", "", "oma@x.org", text::PlayBadAddress, "txtAddress");
        row("no password", ok, "", "", "oma@x.org", text::PlayNoPassword, "txtPassword");
        row("a bad server", ok, "pw", "x.org:0", "oma@x.org", text::PlayBadServer, "txtServer");
        row("nobody to play with", ok, "pw", "", "", text::PlayNoneChecked, "lstRelatives");
        row("four relatives", ok, "pw", "", "a@x.org,b@x.org,c@x.org,d@x.org", text::PlayTooMany, "lstRelatives");
        // Oneself among the relatives has no field to mend, so the focus stays on Invite.
        row("oneself among them", ok, "pw", "", "Anna@Example.org", text::PlayNotYourself, "cmdInvite");
    }
    // The dialog is shown and Invite focused before the click, so a focus move to the faulty field
    // is visible; for the oneself row the expected name is cmdInvite itself.
    void inviteRefused()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QString, server);
        QFETCH(QString, relatives);
        QFETCH(int, problem);
        memory.values.insert("PlayWith", relatives);
        dlgPlayWith dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        fillAccount(dlg, address, password, server);
        auto* invite = child<QPushButton>(dlg, "cmdInvite");
        invite->setFocus();
        invite->click();
        QCOMPARE(dlg.status(), GetLang(problem));
        QTEST(dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(), "field");
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.request());
        // A refused invite saves nothing, not even the account.
        QVERIFY(!memory.values.contains("PlayAccount"));
    }

    // Each row is an address the relative box must reject, with the refusal text id expected.
    void badRelativeNotAdded_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("problem");
        QTest::newRow("no address") << "oma" << text::PlayBadAddress;
        QTest::newRow("a resource") << "oma@x.org/tablet" << text::PlayBadAddress;
        // The account's own address is recognised despite capitals.
        QTest::newRow("the account itself") << "ANNA@example.org" << text::PlayNotYourself;
    }
    // A rejected address is not listed and stays in the box so it can be corrected, with the
    // reason in the status.
    void badRelativeNotAdded()
    {
        QFETCH(QString, address);
        QFETCH(int, problem);
        dlgPlayWith dlg;
        fillAccount(dlg, "anna@example.org", "pw");
        addRelative(dlg, address);
        QCOMPARE(dlg.status(), GetLang(problem));
        QVERIFY(listed(dlg).isEmpty());
        QCOMPARE(child<QLineEdit>(dlg, "txtRelative")->text(), address);
    }

    // Only going online (a guest's way): no relative is needed, none is invited.
    void goOnlineInvitesNobody()
    {
        // A stored checked relative is present, yet going online must not invite them.
        memory.values.insert("PlayWith", "oma@example.org");
        dlgPlayWith dlg;
        auto* online = child<QPushButton>(dlg, "cmdOnline");
        // With no account filled the first click is refused with PlayBadAddress and gives no
        // request.
        online->click();
        QCOMPARE(dlg.status(), GetLang(text::PlayBadAddress));
        QVERIFY(!dlg.request());
        fillAccount(dlg, "ben@example.org", "pw", "example.org");
        // Once the account is valid, going online is accepted with an empty guest list and saves
        // the account while leaving the stored relatives as they were.
        online->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.request());
        QCOMPARE(dlg.request()->account, QStringLiteral("ben@example.org"));
        QCOMPARE(dlg.request()->password, QStringLiteral("pw"));
        QCOMPARE(dlg.request()->server, QStringLiteral("example.org"));
        QVERIFY(dlg.request()->guests.isEmpty());
        QCOMPARE(memory.values.value("PlayAccount"), QStringLiteral("ben@example.org"));
        QCOMPARE(memory.values.value("PlayWith"), QStringLiteral("oma@example.org"));
    }

    void cancelGivesNothing()
    {
        // A relative added and then Cancel: the dialog gives no request and writes no setting at
        // all.
        dlgPlayWith dlg;
        fillAccount(dlg, "anna@example.org", "pw");
        addRelative(dlg, "oma@example.org");
        child<QPushButton>(dlg, "cmdCancel")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.request());
        QVERIFY(memory.values.isEmpty());
    }

    // The modal entry point, as the menu calls it.
    void askPlayWithModal()
    {
        // The stored account and relative let the modal dialog invite with only a password typed.
        memory.values.insert("PlayAccount", "anna@example.org");
        memory.values.insert("PlayWith", "oma@example.org");
        // The same flow runs twice, once ending in Invite and once in Cancel.
        for (const bool invite : {true, false}) {
            // askPlayWith runs its own modal loop, so a zero-delay timer fires inside that loop,
            // finds the dialog as the active modal widget, fills the password and presses the
            // button.
            QTimer::singleShot(0, [invite] {
                auto* dlg = qobject_cast<dlgPlayWith*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                child<QLineEdit>(*dlg, "txtPassword")->setText("pw");
                child<QPushButton>(*dlg, invite ? "cmdInvite" : "cmdCancel")->click();
            });
            // Invite gives a request holding the stored relative as guest; Cancel gives an empty
            // optional.
            const std::optional<PlayWithRequest> r = askPlayWith(nullptr);
            QCOMPARE(bool(r), invite);
            if (invite)
                QCOMPARE(r->guests, QStringList{"oma@example.org"});
        }
    }

    // Where no secret store answers the dialog says so and keeps the password
    // nowhere: not in Quendo.ini, not in any file of the config or data folders.
    void passwordInNoFile()
    {
        // The test scans every file under the config and data folders, so it runs only with
        // XDG_CONFIG_HOME and XDG_DATA_HOME set to folders of its own, into which QStandardPaths
        // then resolves.
        if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME") || !qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            QSKIP("needs folders of the test's own (XDG_CONFIG_HOME, XDG_DATA_HOME), as ctest gives");
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // A real ini file replaces the memory store so the password check covers what actually
        // reaches disk.
        IniSettingsStore ini(config + QStringLiteral("/Quendo/Quendo.ini"));
        setSettingsStore(&ini);
        // A distinctive password, so finding its bytes in a file cannot happen by chance.
        const QString password = QStringLiteral("pw-8c1e0d-not-anywhere");
        {
            dlgPlayWith dlg;
            auto* remember = child<QCheckBox>(dlg, "chkRemember");
            // Waits up to 20 seconds for the secret store probe to report no answer; the session
            // bus was unset in initTestCase.
            QTRY_VERIFY_WITH_TIMEOUT(!dlg.secretStoreAnswers(), 20000);
            // Without a store the Remember box is disabled and unchecked, and the store label
            // shows PlayNoSecretStore.
            QVERIFY(!remember->isEnabled());
            QVERIFY(!remember->isChecked());
            QCOMPARE(child<QLabel>(dlg, "lblStore")->text(), GetLang(text::PlayNoSecretStore));
            QVERIFY(!child<QLabel>(dlg, "lblStore")->isHidden());
            fillAccount(dlg, "anna@example.org", password);
            addRelative(dlg, "oma@example.org");
            addRelative(dlg, "opa@example.org");
            // A successful Invite here writes the settings to the ini file before it is searched.
            child<QPushButton>(dlg, "cmdInvite")->click();
            QVERIFY(dlg.request());
        }
        {
            // The relatives come back whole from the file, commas and all.
            dlgPlayWith dlg;
            // A second dialog reading the same ini file gets both relatives back, checked, and no
            // password.
            QCOMPARE(listed(dlg), QStringList({"oma@example.org+", "opa@example.org+"}));
            QVERIFY(child<QLineEdit>(dlg, "txtPassword")->text().isEmpty());
        }
        QTest::qWait(200); // whatever the store would do meanwhile
        int files = 0;
        // Walks every file, hidden ones included, recursively under both folders and looks for the
        // password both raw and base64-encoded.
        for (const QString& folder : {config, data}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray bytes = f.readAll();
                QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(f.fileName()));
                QVERIFY2(!bytes.contains(password.toUtf8().toBase64()), qPrintable(f.fileName()));
                ++files;
            }
        }
        QVERIFY(files > 0); // Quendo.ini at least
        // The account itself is written to the ini file, so the file was used.
        QCOMPARE(ini.read("PlayAccount", {}), QStringLiteral("anna@example.org"));
        // Removes the ini file so a later run starts without this test's settings.
        QFile::remove(config + QStringLiteral("/Quendo/Quendo.ini"));
    }

    // A password the secret store kept fills the field, never over one typed meanwhile.
    void passwordFromStore()
    {
        // The stored account decides which store answer belongs to this dialog.
        memory.values.insert("PlayAccount", "anna@example.org");
        using Outcome = remote::PasswordStore::Outcome;
        dlgPlayWith dlg;
        auto* password = child<QLineEdit>(dlg, "txtPassword");
        // passwordRead is called directly, as if the store answered; an answer for another account
        // leaves the field empty.
        dlg.passwordRead("someone@example.org", Outcome::Done, "theirs");
        QVERIFY(password->text().isEmpty());
        // An answer for the current account fills the field, checks Remember and shows
        // PlayPasswordKept.
        dlg.passwordRead("anna@example.org", Outcome::Done, "kept");
        QCOMPARE(password->text(), QStringLiteral("kept"));
        QVERIFY(child<QCheckBox>(dlg, "chkRemember")->isChecked());
        QCOMPARE(child<QLabel>(dlg, "lblStore")->text(), GetLang(text::PlayPasswordKept));
        password->setText("typed");
        // An answer arriving after the user typed leaves the typed password in place.
        dlg.passwordRead("anna@example.org", Outcome::Done, "kept");
        QCOMPARE(password->text(), QStringLiteral("typed"));
    }

    // The account made on a real Prosody that allows it; the same name again is taken.
    void createAccount()
    {
        // Starts a real Prosody with registration allowed; when it cannot start the test is
        // skipped with the reason it gave.
        test::ProsodyServer server;
        server.allowRegistration = true;
        QString why;
        if (!server.start({}, &why))
            QSKIP(qPrintable(why));
        dlgPlayWith dlg;
        // The address comes from the server's jid helper and the server field points at its local
        // port.
        fillAccount(dlg, server.jid("gina"), "gina-pw", QStringLiteral("127.0.0.1:%1").arg(server.port()));
        // accountCreationDone carries success as its first argument.
        QSignalSpy done(&dlg, &dlgPlayWith::accountCreationDone);
        auto* create = child<QPushButton>(dlg, "cmdCreateAccount");
        create->click();
        // While the request runs the status shows PlayCreating and the button is disabled; it is
        // enabled again once done.
        QCOMPARE(dlg.status(), GetLang(text::PlayCreating));
        QVERIFY(!create->isEnabled());
        QVERIFY(done.wait(15000));
        // The first creation succeeds; the same name again comes back false with PlayTaken.
        QCOMPARE(done.takeFirst().first().toBool(), true);
        QCOMPARE(dlg.status(), GetLang(text::PlayCreated));
        QVERIFY(create->isEnabled());
        create->click();
        QVERIFY(done.wait(15000));
        QCOMPARE(done.takeFirst().first().toBool(), false);
        QCOMPARE(dlg.status(), GetLang(text::PlayTaken));
        // A wrong field is said at once, without the network.
        child<QLineEdit>(dlg, "txtServer")->setText("127.0.0.1:0");
        create->click();
        QCOMPARE(dlg.status(), GetLang(text::PlayBadServer));
        // The bad server is refused before any request, so the spy records no signal.
        QVERIFY(done.isEmpty());
    }

    // Columns: language index, how the invitation is answered, the expected answer and the
    // expected invitation text in that language.
    void invitation_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("how"); // join, decline, escape, close
        QTest::addColumn<bool>("join");
        QTest::addColumn<QString>("shown");
        QTest::newRow("join") << English << "join" << true << "Anna invites you to a game of Quendo";
        QTest::newRow("decline") << English << "decline" << false << "Anna invites you to a game of Quendo";
        QTest::newRow("escape declines") << English << "escape" << false << "Anna invites you to a game of Quendo";
        // The German row also checks that closing the window counts as declining.
        QTest::newRow("closing declines") << German << "close" << false << "Anna lädt dich zu einer Partie Quendo ein";
    }
    void invitation()
    {
        QFETCH(int, language);
        QFETCH(QString, how);
        QFETCH(bool, join);
        // The language is switched before the dialog is built, so its text comes from that
        // language file.
        program().LangIndex = language;
        QList<bool> answers;
        // showInvitation returns at once with a non-modal dialog; the callback collects each
        // answer, and the QPointer turns null once the dialog is deleted.
        QPointer<dlgInvitation> dlg = showInvitation(nullptr, "anna@example.org", [&](bool j) { answers << j; });
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QTEST(child<QLabel>(*dlg, "lblInvitation")->text(), "shown");
        QCOMPARE(child<QLabel>(*dlg, "lblFrom")->text(), QStringLiteral("anna@example.org"));
        // It waits without a loop of its own: the caller's code goes on.
        QVERIFY(answers.isEmpty());
        // Join, Decline, Escape or closing the window; only Join answers true.
        if (how == "join")
            child<QPushButton>(*dlg, "cmdJoin")->click();
        else if (how == "decline")
            child<QPushButton>(*dlg, "cmdDecline")->click();
        else if (how == "escape")
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            dlg->close();
        // Exactly one answer is given whichever way the dialog ends.
        QCOMPARE(answers, QList<bool>{join});
        // Waits for the deferred deletion of the dialog.
        QTRY_VERIFY(!dlg); // gone once answered
        QCOMPARE(answers.size(), 1);
    }

    // The inviter's name is the part before "@" with the first letter made a capital, capitals
    // already there kept, and a 60-character local part cut to 40: "X" plus 39 "x".
    void inviterName_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("a plain name") << "anna@example.org"
                                      << "Anna";
        QTest::newRow("already in capitals") << "Opa.Karl@example.org"
                                             << "Opa.Karl";
        QTest::newRow("a long local part is cut") << QString(60, QLatin1Char('x')) + "@x.org"
                                                  << "X" + QString(39, QLatin1Char('x'));
    }
    void inviterName()
    {
        QFETCH(QString, address);
        QTEST(quendo::inviterName(address), "name");
    }

    // What the dialog and the command line take as a server, the network layer reads alike.
    void serverTextAsTheLinkReadsIt_data()
    {
        // Server texts with and without a port, IPv6 in brackets and the highest port.
        QTest::addColumn<QString>("text");
        for (const char* t : {"example.org", "example.org:5223", "127.0.0.1:15222", "[::1]:5222", "[::1]",
                              "localhost:1", "x.org:65535"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    // Each text the dialog accepts must also parse in the network layer with a host and a non-zero
    // port; "example.org" and "[::1]" carry no port, so parseServer supplies one.
    void serverTextAsTheLinkReadsIt()
    {
        QFETCH(QString, text);
        QVERIFY(isServerText(text));
        QString host;
        quint16 port = 0;
        QVERIFY(remote::parseServer(text, &host, &port));
        QVERIFY(!host.isEmpty() && port > 0);
    }
};

// QTEST_MAIN builds the application object the dialogs need.
QTEST_MAIN(TestPlayWith)
#include "test_play_with.moc"

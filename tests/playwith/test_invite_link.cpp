// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation's link and its QR code: the link's parts through its text
// and back, and the code as libqrencode makes it drawn whole (every module
// where it belongs, whole device pixels, the quiet zone) at several device
// pixel ratios, without decoding a picture; the window shows it and copies
// the link.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "../remote/BuiltNetworkModule.h"
#include "app/Startup.h"
#include "game/GameState.h"
#include "playwith/QrPicture.h"
#include "playwith/dlgInviteLink.h"
#include "remote/InviteLink.h"
#include "remote/QrCode.h"

using namespace quendo;
using namespace quendo::remote;

namespace {

// Every part of this link is set, including the guest domain, so the round trips cover each field.
// The drawing tests use its text as the code's payload.
InviteLink sampleLink()
{
    return {QStringLiteral("https://family.example.org:5281/quendo/"),
            QStringLiteral("quendo-0a1b2c3d4e5f6a7b@rooms.family.example.org"),
            QStringLiteral("anna@family.example.org"),
            QStringLiteral("wss://family.example.org:5281/xmpp-websocket"),
            QStringLiteral("q3v-9Zx_A1b2C3d4E5f6Gw"),
            QStringLiteral("guest.family.example.org")};
}

} // namespace

class TestInviteLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A non-empty message here fails initTestCase, and the test functions are then not run.
        // Language index 1 gives the window its texts from the language files.
        const QString problem = loadBuiltNetworkModule();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        program().LangFiles = languageFileTable(QStringLiteral(QUENDO_LANG_DIR));
        program().LangIndex = 1;
    }

    void linkText()
    {
        InviteLink link = sampleLink();
        // Characters a fragment must not carry as they are.
        link.room = QStringLiteral("a&b=c#d%e f@rooms.x.org");
        // The room holds &, =, #, %, a space and @, which must appear percent-encoded: & as %26, =
        // as %3D, # as %23, % as %25, a space as %20 and @ as %40. Only the '#' that opens the
        // fragment remains, and parsing gives back the equal link.
        const QString text = inviteLinkText(link);
        QVERIFY(text.startsWith(link.pageUrl + QStringLiteral("#room=a%26b%3Dc%23d%25e%20f%40rooms.x.org&host=")));
        QCOMPARE(text.count(QLatin1Char('#')), 1);
        QVERIFY(parseInviteLink(text) == link);
        // With no guest domain the anon= part is left out, and the link still round-trips.
        link.guestDomain.clear();
        QVERIFY(!inviteLinkText(link).contains(QStringLiteral("anon=")));
        QVERIFY(parseInviteLink(inviteLinkText(link)) == link);
        // Cutting the text at "&token=" drops the token and every later part, and parseInviteLink
        // then gives no link.
        QVERIFY(!parseInviteLink(text.section(QStringLiteral("&token="), 0, 0)));
    }

    void defaultPlaces_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("ws");
        // With no server given, the page and web socket use the address's domain on port 5281. A
        // given server's host replaces the domain, while its own port is replaced by 5281. An IPv6
        // host keeps its brackets.
        QTest::newRow("the address's domain") << "anna@family.example.org" << ""
                                              << "https://family.example.org:5281/quendo/"
                                              << "wss://family.example.org:5281/xmpp-websocket";
        QTest::newRow("the server's host") << "anna@example.org" << "xmpp.example.org:5223"
                                           << "https://xmpp.example.org:5281/quendo/"
                                           << "wss://xmpp.example.org:5281/xmpp-websocket";
        QTest::newRow("an IPv6 server") << "anna@example.org" << "[2001:db8::1]:5222"
                                        << "https://[2001:db8::1]:5281/quendo/"
                                        << "wss://[2001:db8::1]:5281/xmpp-websocket";
    }
    void defaultPlaces()
    {
        QFETCH(QString, jid);
        QFETCH(QString, server);
        // Empty given places mean all are derived; the guest domain is never derived, so it stays
        // empty.
        const LinkPlaces p = linkPlacesFor(jid, server, {});
        QTEST(p.pageUrl, "page");
        QTEST(p.webSocketUrl, "ws");
        QVERIFY(p.guestDomain.isEmpty());
        // What is given stays.
        const LinkPlaces given{QStringLiteral("http://127.0.0.1:1/q/"), QStringLiteral("ws://127.0.0.1:1/ws"),
                               QStringLiteral("guest.localhost")};
        const LinkPlaces kept = linkPlacesFor(jid, server, given);
        QCOMPARE(kept.pageUrl, given.pageUrl);
        QCOMPARE(kept.webSocketUrl, given.webSocketUrl);
        QCOMPARE(kept.guestDomain, given.guestDomain);
    }

    void codeOfLink()
    {
        // Version v has a side of 17 + 4v modules. Version 3, for example, gives 29, and (29 - 21)
        // % 4 is 0.
        const QrCode code = qrCodeOf(inviteLinkText(sampleLink()));
        // A code's side is 21 modules and 4 more for each version.
        QVERIFY(code.width >= 21);
        QCOMPARE((code.width - 21) % 4, 0);
        QCOMPARE(code.modules.size(), qsizetype(code.width) * code.width);
        // The three finder patterns, whose rings tell dark from light and rows from columns.
        const std::pair<int, int> corners[] = {{0, 0}, {code.width - 7, 0}, {0, code.width - 7}};
        for (const auto& [ox, oy] : corners)
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x) {
                    // Each finder is a 7 x 7 block: a dark outer ring, then a light ring, then a
                    // dark 3 x 3 centre. Cell (1,1) is neither, so light; (3,3) is the centre, so
                    // dark. The finders sit at three corners only, which tells rows from columns.
                    const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                    const bool centre = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                    QCOMPARE(code.dark(ox + x, oy + y), ring || centre);
                }
        // The timing pattern between the top finders alternates.
        for (int x = 8; x < code.width - 8; ++x)
            QCOMPARE(code.dark(x, 6), x % 2 == 0);

        QString why;
        // 5000 characters exceed what a code can hold. qrCodeOf then returns width 0 and fills
        // why.
        QCOMPARE(qrCodeOf(QString(5000, QLatin1Char('x')), &why).width, 0);
        QVERIFY(!why.isEmpty());
    }

    void drawn_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 280 << 1.0;
        QTest::newRow("1.25x") << 280 << 1.25;
        QTest::newRow("2x") << 280 << 2.0;
        // At 20 pixels the code and its quiet zone do not fit one pixel per module. The image must
        // still use at least one device pixel a module, and the fit check below is skipped.
        QTest::newRow("smaller than a pixel a module") << 20 << 1.0;
    }
    void drawn()
    {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        const QrCode code = qrCodeOf(inviteLinkText(sampleLink()));
        QVERIFY(code.width > 0);
        const QImage image = drawQrCode(code, side, ratio);
        // Side counted in modules, with the quiet zone on both sides. The image side is m device
        // pixels for each of them. Say all is 37 at 280 x 1.25 = 350 device pixels: m is 9 and the
        // image is 333, because 10 x 37 = 370 exceeds 350.
        const int all = code.width + 2 * kQrQuietModules;
        QCOMPARE(image.width(), image.height());
        QCOMPARE(image.width() % all, 0);
        const int m = image.width() / all;
        QVERIFY(m >= 1);
        QCOMPARE(image.devicePixelRatio(), ratio);
        // As large as fits: one device pixel more a module would not.
        if (side * ratio >= all)
            QVERIFY(image.width() <= side * ratio && (m + 1) * all > side * ratio);
        // Every device pixel is the module's colour: the quiet zone white,
        // each module a whole square of its own shade.
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                // Divides each device pixel back to its module and subtracts the quiet zone.
                // Results below zero or at width and beyond lie in the quiet zone and must be
                // white. Only the RGB bits are compared, so alpha cannot fail the check.
                const int x = px / m - kQrQuietModules;
                const int y = py / m - kQrQuietModules;
                const bool inside = x >= 0 && y >= 0 && x < code.width && y < code.width;
                const QRgb want = inside && code.dark(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                if ((image.pixel(px, py) & 0xffffff) != (want & 0xffffff))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(px).arg(py)));
            }
        // A default QrCode, with no modules, draws as a null image.
        QVERIFY(drawQrCode(QrCode{}, side, ratio).isNull());
    }

    void window()
    {
        const QString link = inviteLinkText(sampleLink());
        dlgInviteLink dlg(link);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* pic = dlg.findChild<QLabel*>(QStringLiteral("picQr"));
        QVERIFY(pic);
        QVERIFY(!pic->pixmap().isNull());
        // The picture is drawn for the window's own device pixel ratio, and the code shown is that
        // of the link text itself.
        QCOMPARE(pic->pixmap().devicePixelRatio(), dlg.devicePixelRatioF());
        QCOMPARE(dlg.code().width, qrCodeOf(link).width);
        auto* txt = dlg.findChild<QLineEdit*>(QStringLiteral("txtLink"));
        QVERIFY(txt && txt->isReadOnly());
        QCOMPARE(txt->text(), link);
        // The clipboard is cleared first, so the comparison cannot pass on older contents. A click
        // on copy must then put the link there and show a status text.
        QGuiApplication::clipboard()->clear();
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), link);
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("lblStatus"))->text().isEmpty());
    }
};

QTEST_MAIN(TestInviteLink)
#include "test_invite_link.moc"

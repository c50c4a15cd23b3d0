// SPDX-License-Identifier: GPL-3.0-or-later
// The players' pictures: a card of a built-in theme or a picture of one's
// own, and one that cannot be read (missing, damaged, declaring a huge size)
// replaced by a built-in one; beside the listed players' names in the panel,
// drawn at the screen's density (the test runs at 1x and at 2x).

#include "game/GameState.h"
#include "mainwindow/frmQuendo.h"
#include "pictures/PlayerPicture.h"
#include "players/History.h"
#include "players/PlayerList.h"
#include "support/BoardFixtures.h"
#include "support/Fakes.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quendo;
using namespace quendo::test;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return f.fileName();
}

// A GIF whose header declares 65535 x 65535 pixels and holds nothing more.
QByteArray hugeGif() { return QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13); }

} // namespace

class TestPlayerPictures : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void picturesAndTheirFallback_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("shows"); // "none", "fallback", "own", "card"
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        const QString good = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(good));
        QTest::newRow("no picture") << QString() << "none";
        QTest::newRow("a built-in card") << players::motifPicture(3, 7) << "card";
        QTest::newRow("a card no strip has") << QStringLiteral("motif:8:99") << "fallback";
        QTest::newRow("one's own") << good << "own";
        QTest::newRow("gone") << dir.filePath(QStringLiteral("gone.png")) << "fallback";
        QTest::newRow("empty") << writeFile(dir, QStringLiteral("empty.png"), {}) << "fallback";
        QTest::newRow("damaged") << writeFile(dir, QStringLiteral("bad.png"),
                                              QByteArray("\x89PNG\r\n\x1a\nrubbish", 15))
                                 << "fallback";
        QTest::newRow("declaring a huge size") << writeFile(dir, QStringLiteral("huge.gif"), hugeGif()) << "fallback";
        QTest::newRow("a folder") << dir.path() << "fallback";
    }

    void picturesAndTheirFallback()
    {
        QFETCH(QString, picture);
        QFETCH(QString, shows);
        const QImage image = playerPicture(picture, 64, 2);
        const QImage fallback = playerPicture(fallbackPlayerPicture(), 64, 2);
        QVERIFY(!fallback.isNull());
        if (shows == QLatin1String("none")) {
            QVERIFY(image.isNull());
            return;
        }
        QVERIFY(!image.isNull());
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QVERIFY(image.width() <= 128 && image.height() <= 128);
        QCOMPARE(image == fallback, shows == QLatin1String("fallback"));
        if (shows == QLatin1String("own"))
            QCOMPARE(image.size(), QSize(128, 85));
    }

    // Two listed players (one whose own picture is damaged) and one typed:
    // the pictures follow the listed names, at the window's density.
    void besideTheNamesInThePanel()
    {
        const QString bad = writeFile(dir, QStringLiteral("panel-bad.png"), QByteArray("not a picture"));
        const auto listed = [](const QString& name, const QString& picture) {
            players::Player p;
            p.key = players::playerKey(name);
            p.name = name;
            p.picture = picture;
            return p;
        };
        const players::Player ada = listed(QStringLiteral("Ada"), bad);
        const players::Player bo = listed(QStringLiteral("Bo"), players::motifPicture(8, 4));
        players::savePlayers({ada, bo});
        resetProgramState();
        ScriptedDialogs dialogs;
        ScriptedReporter reporter({}, Leave);
        RecordingWavePlayer waves;
        auto w = std::make_unique<frmQuendo>(1024);
        useTestGame(dir.path(), 3);
        program().BoardSize = 0;
        w->callOuts().restartMusic = [] {};
        w->callOuts().isMusicPlaying = [] { return false; };
        w->setGeometry(0, 0, 1024, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(reporter.reports.isEmpty()); // a damaged picture is no error: it is replaced
        const qreal ratio = w->devicePixelRatioF();
        for (int i = 0; i < 3; ++i) {
            auto* picture = w->findChild<QLabel*>(QStringLiteral("imgPicture_%1").arg(i));
            auto* name = w->findChild<QLabel*>(QStringLiteral("lblName_%1").arg(i));
            QVERIFY(picture && name);
            QCOMPARE(picture->isVisible(), i < 2); // Cy is typed, not listed
            if (i == 2)
                continue;
            const QPixmap shown = picture->pixmap();
            QCOMPARE(shown.devicePixelRatio(), ratio);
            QCOMPARE(shown.size(), picture->size() * ratio);
            QVERIFY(name->geometry().right() < picture->geometry().left());
            QCOMPARE(picture->geometry().center().y(), name->geometry().center().y());
        }
        QFile::remove(players::playersFile());
    }
};

QTEST_MAIN(TestPlayerPictures)
#include "test_player_pictures.moc"

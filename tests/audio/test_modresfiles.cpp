// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files of the music: new, private, uniquely named; the raw
// bytes of a built-in resource; and the reports when writing fails.

#include "audio/ModResFiles.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

class TestModResFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // QDir::tempPath follows TMPDIR on Unix. The next line checks that it does, so that an
        // empty folder argument lands in this private folder.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QCOMPARE(QDir::tempPath(), m_tmp.path());
    }

    void makesNewPrivateFilesInTheTemporaryFolder()
    {
        QSet<QString> names;
        for (int k = 0; k < 50; ++k) {
            QString name = QStringLiteral("unchanged");
            // An empty folder means the temporary folder, and the number 0 makes the helper create
            // the file; the placeholder name must be replaced.
            QVERIFY(GetTempFile(QString(), QStringLiteral("~rs"), 0, name));
            const QFileInfo info(name);
            QCOMPARE(info.absolutePath(), m_tmp.path());
            // The name is the prefix, four uppercase hex digits and ".tmp".
            QVERIFY2(QRegularExpression(QStringLiteral("^~rs[0-9A-F]{4}\\.tmp$")).match(info.fileName()).hasMatch(),
                     qPrintable(info.fileName()));
            QVERIFY(info.exists());
            QCOMPARE(info.size(), 0);
            // No group or other permission bits: only the owner may read or write the file.
            QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
            // Across 50 calls the helper must never hand out the same name twice.
            QVERIFY(!names.contains(name));
            names.insert(name);
        }
    }

    void neverTakesOverAnExistingFile()
    {
        // Fill the folder with names the helper could choose; it must pick another one.
        QTemporaryDir dir;
        // Builds names in the pattern checked above, for example n = 0x1A gives "~rs001A.tmp".
        const auto nameOf = [&](int n) {
            return dir.filePath(QStringLiteral("~rs%1.tmp").arg(QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper()));
        };
        // Fills the folder with 512 files, ~rs0001.tmp to ~rs0200.tmp, each holding "keep".
        for (int n = 1; n <= 0x200; ++n) {
            QFile f(nameOf(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
        }
        for (int k = 0; k < 20; ++k) {
            QString name;
            QVERIFY(GetTempFile(dir.path(), QStringLiteral("~rsx"), 0, name));
            // Size 0 shows that each name belongs to a newly made file rather than to one of the
            // prepared ones.
            QCOMPARE(QFileInfo(name).size(), 0);
        }
        // Every prepared file must still hold its bytes: none was emptied or replaced.
        for (int n = 1; n <= 0x200; ++n) {
            QFile f(nameOf(n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("keep"));
        }
    }

    void failsWithoutAFolderAndLeavesTheNameAlone()
    {
        // A reporter with no script: a missing folder is signalled only by the return value, never
        // by a report.
        ScriptedReporter reporter;
        QString name = QStringLiteral("before");
        QVERIFY(!GetTempFile(m_tmp.filePath(QStringLiteral("no/such/folder")), QStringLiteral("~rs"), 0, name));
        QCOMPARE(name, QStringLiteral("before"));
        QVERIFY(reporter.reports.isEmpty());
    }

    void aGivenNumberOnlyMakesTheName()
    {
        QString name;
        // A nonzero number is zero-padded into the name (0x1A2 gives 01A2), and no file is
        // created.
        QVERIFY(GetTempFile(m_tmp.path(), QStringLiteral("~rs"), 0x1A2, name));
        QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("~rs01A2.tmp"));
        QVERIFY(!QFileInfo::exists(name));
    }

    void savesTheResourceBytes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("resource");
        QTest::newRow("music 101") << 101 << "midi" << ":/music/101.mid";
        // The type is matched regardless of case.
        QTest::newRow("music 103, type in capitals") << 103 << "MIDI" << ":/music/103.mid";
        QTest::newRow("wave 122") << 122 << "wav" << ":/sounds/122.wav";
    }
    void savesTheResourceBytes()
    {
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(QString, resource);
        QFile res(resource);
        QVERIFY(res.open(QIODevice::ReadOnly));
        const QByteArray expected = res.readAll();
        QString name;
        QVERIFY(GetTempFile(QString(), QStringLiteral("~rs"), 0, name));
        // The return value is 0 here and in the failure cases below alike, so success shows only
        // in the file's bytes.
        QCOMPARE(SaveResItemToDisk(static_cast<std::int16_t>(id), type, name), 0);
        QFile out(name);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), expected);
    }

    void aLongerOldFileLeavesNoTail()
    {
        const QString name = m_tmp.filePath(QStringLiteral("old.mid"));
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        // The old file is 100000 bytes long; its size must come out equal to the resource's, so
        // the file is truncated, not overwritten in place.
        SaveResItemToDisk(102, QStringLiteral("midi"), name);
        QFile res(QStringLiteral(":/music/102.mid"));
        QVERIFY(res.open(QIODevice::ReadOnly));
        QCOMPARE(QFileInfo(name).size(), res.size());
    }

    void reportsWhatGoesWrong_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<int>("error");
        QTest::newRow("no such music") << 104 << "midi" << "x.mid" << int(ErrFileNotFound);
        // An unknown type is reported as ErrFileNotFound, the same as a missing id.
        QTest::newRow("unknown type") << 101 << "bitmap" << "x.bin" << int(ErrFileNotFound);
        QTest::newRow("folder missing") << 101 << "midi" << "missing/x.mid" << int(ErrFileAccess);
    }
    void reportsWhatGoesWrong()
    {
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(QString, dest);
        QFETCH(int, error);
        // One Leave answer is scripted for the one report each case must make.
        ScriptedReporter reporter({Leave});
        QCOMPARE(SaveResItemToDisk(static_cast<std::int16_t>(id), type, m_tmp.filePath(dest)), 0);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].module, QStringLiteral("ModResFiles"));
        QCOMPARE(reporter.reports[0].procedure, QStringLiteral("SaveResItemToDisk"));
        QCOMPARE(reporter.reports[0].number, error);
    }

    void stripTerminator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no NUL") << QStringLiteral("C:/tmp/~rs1.tmp") << QStringLiteral("C:/tmp/~rs1.tmp");
        // Cuts at the first NUL, so a NUL at the start leaves an empty string; with no NUL the
        // text comes back whole.
        QTest::newRow("NUL first") << QString(QChar(u'\0')) + QStringLiteral("abc") << QString();
        QTest::newRow("NUL inside") << QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd") + QChar(u'\0')
                                    << QStringLiteral("ab");
        QTest::newRow("empty") << QString() << QString();
    }
    void stripTerminator()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripTerminator(text), expected);
    }

private:
    QTemporaryDir m_tmp;
};

QTEST_GUILESS_MAIN(TestModResFiles)
#include "test_modresfiles.moc"

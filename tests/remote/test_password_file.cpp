// SPDX-License-Identifier: GPL-3.0-or-later
// --password-file: a file only its owner may read gives its first line; any
// other is refused with a message that names it.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "remote/PasswordFile.h"

using quendo::remote::readPasswordFile;

// Each data row writes a file in a fresh temporary directory, sets its mode with chmod, reads it
// through readPasswordFile and then checks either the password it gives or the text of the
// refusal.
class TestPasswordFile : public QObject {
    Q_OBJECT

private slots:
    void file_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("password"); // empty: refused
        // The reason is a part that the refusal message must contain; rows that expect a password
        // leave it empty.
        QTest::addColumn<QString>("reason");
        QTest::newRow("owner only") << QByteArray("s3cret\n") << 0600 << "s3cret"
                                    << "";
        QTest::newRow("read-only for the owner") << QByteArray("s3cret") << 0400 << "s3cret"
                                                 << "";
        QTest::newRow("a line end of Windows") << QByteArray("s3cret\r\nsecond line") << 0600 << "s3cret"
                                               << "";
        QTest::newRow("spaces are part of it") << QByteArray(" pass word \n") << 0600 << " pass word "
                                               << "";
        QTest::newRow("UTF-8") << QByteArray("gr\xc3\xbc\xc3\x9f") << 0600 << "gr\u00fc\u00df"
                               << "";
        // 0640, 0644, 0620 and 0601 are all refused, so a single bit for the group or others, even
        // write or execute alone, is enough; 0400 passes, so only the owner's bits may be set.
        QTest::newRow("readable by the group") << QByteArray("s3cret") << 0640 << ""
                                               << "readable by you only";
        QTest::newRow("readable by everybody") << QByteArray("s3cret") << 0644 << ""
                                               << "readable by you only";
        QTest::newRow("writable by the group") << QByteArray("s3cret") << 0620 << ""
                                               << "readable by you only";
        QTest::newRow("others may run it") << QByteArray("s3cret") << 0601 << ""
                                           << "readable by you only";
        QTest::newRow("empty") << QByteArray() << 0600 << ""
                               << "no password";
        QTest::newRow("an empty first line") << QByteArray("\nlater") << 0600 << ""
                                             << "no password";
        // 2000 bytes of 'x' with no line end are refused as too large, not read as one long first
        // line.
        QTest::newRow("too large") << QByteArray(2000, 'x') << 0600 << ""
                                   << "too large";
    }
    void file()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pw"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // chmod after writing, so the mode under test does not depend on the umask the file was
        // created with; the mode column holds octal permission bits.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QString why;
        const auto got = readPasswordFile(path, &why);
        // An empty expected password marks a refusal row, and its message must name both the
        // reason and the path.
        if (password.isEmpty()) {
            QVERIFY(!got);
            QVERIFY2(why.contains(reason), qPrintable(why));
            QVERIFY(why.contains(path));
        } else {
            QVERIFY2(got, qPrintable(why));
            QCOMPARE(*got, password);
        }
    }

    void notAFile()
    {
        QTemporaryDir dir;
        QString why;
        // A directory is refused as not a file, a missing path as unreadable; the same why is
        // passed to both calls.
        QVERIFY(!readPasswordFile(dir.path(), &why));
        QVERIFY(why.contains(QStringLiteral("not a file")));
        QVERIFY(!readPasswordFile(dir.filePath(QStringLiteral("missing")), &why));
        QVERIFY(why.contains(QStringLiteral("cannot be read")));
    }
};

// QTEST_GUILESS_MAIN runs these slots under a core application without a GUI.
QTEST_GUILESS_MAIN(TestPasswordFile)
#include "test_password_file.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Text lookup: the current language's file, its fallbacks and a wrong index.

#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "support/Fakes.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;
using namespace quendo::test;

class TestGetLang : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Truncates any earlier content and returns the path, so a test can also rewrite a file that
    // is already in use.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

private slots:
    void init()
    {
        resetProgramState();
        // Text 0121 holds only blanks, and text 0122 holds 300 'z' characters to test the cut.
        program().LangFiles[0] = write("deutsch.lng", "[Lang]\n0102=Hinweis\n0110=Neues Spiel\n0121=  \n"
                                                      "0122=" + QByteArray(300, 'z') + "\n");
        program().LangFiles[1] = write("english.lng", "[Lang]\n0110=New game\n");
        // The file of slot 3 never exists, and slots 2 and 10 are left without any file.
        program().LangFiles[3] = dir.filePath("italiano.lng"); // missing file
    }

    void lookups_data()
    {
        QTest::addColumn<int>("langIndex");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("german") << 0 << 110 << "Neues Spiel";
        QTest::newRow("four-digit key") << 0 << 102 << "Hinweis";
        QTest::newRow("english") << 1 << 110 << "New game";
        QTest::newRow("missing key") << 1 << 102 << "";
        QTest::newRow("blank text") << 0 << 121 << "";
        // The 300 characters come back cut to 254.
        QTest::newRow("cut to 254") << 0 << 122 << QString(254, 'z');
        QTest::newRow("missing file") << 3 << 110 << "";
        QTest::newRow("empty slot 2") << 2 << 110 << "";
        QTest::newRow("empty slot 10") << 10 << 110 << "";
    }
    void lookups()
    {
        QFETCH(int, langIndex);
        QFETCH(int, key);
        QFETCH(QString, text);
        ScriptedReporter reporter;
        program().LangIndex = static_cast<std::int16_t>(langIndex);
        QCOMPARE(GetLang(key), text);
        // None of these rows, not even a missing file or an empty slot, may be reported as an
        // error.
        QVERIFY(reporter.reports.isEmpty());
    }

    void editedFileIsSeenAtTheNextLookup()
    {
        program().LangIndex = 1;
        QCOMPARE(GetLang(text::NewGame), QString("New game"));
        // The lookup after the rewrite sees the new text, so the file is read again at each
        // lookup.
        write("english.lng", "[Lang]\n0110=Fresh game\n");
        QCOMPARE(GetLang(text::NewGame), QString("Fresh game"));
    }

    void wrongIndexIsReported_data()
    {
        QTest::addColumn<int>("langIndex");
        QTest::newRow("11") << 11;
        QTest::newRow("-1") << -1;
    }
    void wrongIndexIsReported()
    {
        QFETCH(int, langIndex);
        program().LangIndex = static_cast<std::int16_t>(langIndex);
        // Two Retry answers and one Ignore give three reports, and after the Ignore the lookup
        // returns an empty string.
        ScriptedReporter reporter({Retry, Retry, Ignore});
        QCOMPARE(GetLang(text::NewGame), QString());
        QCOMPARE(reporter.reports.size(), 3); // each retry fails again
        QCOMPARE(reporter.reports[0].module, QString("Allgemein"));
        QCOMPARE(reporter.reports[0].procedure, QString("GetLang"));
        QCOMPARE(reporter.reports[0].number, int(ErrSubscript));
    }

    void keys()
    {
        // Keys are zero-padded to four digits, and a longer number is kept whole.
        QCOMPARE(langKey(1), QString("0001"));
        QCOMPARE(langKey(110), QString("0110"));
        QCOMPARE(langKey(12345), QString("12345"));
    }
};

QTEST_GUILESS_MAIN(TestGetLang)
#include "test_getlang.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Which look the windows take: the stored choice of high contrast against the
// desktop's own setting, asked through the real gsettings tool with schemas of
// the test's own (none, the key true or false, a schema without the key) and
// no tool at all.
#include "app/HighContrast.h"
#include "game/GameState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendo;

namespace {

// A compiled schema of the desktop's id in `dir`; key: "true", "false", or empty for none.
bool writeSchema(const QString& dir, const QString& key)
{
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/org.gnome.desktop.a11y.interface.gschema.xml"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray xml = "<schemalist><schema id=\"org.gnome.desktop.a11y.interface\" "
                     "path=\"/org/gnome/desktop/a11y/interface/\">";
    if (!key.isEmpty())
        xml += "<key name=\"high-contrast\" type=\"b\"><default>" + key.toLatin1() + "</default></key>";
    else
        xml += "<key name=\"show-status-shapes\" type=\"b\"><default>true</default></key>";
    xml += "</schema></schemalist>";
    f.write(xml);
    f.close();
    return QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas")), {dir}) == 0;
}

} // namespace

class TestHighContrast : public QObject {
    Q_OBJECT
    QByteArray m_path;

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        // The tool reads the schemas' defaults: no desktop's database, none of the machine's schemas.
        qputenv("GSETTINGS_BACKEND", "memory");
    }
    void cleanup() { qputenv("PATH", m_path); }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choice"); // -1 none, 0 off, 1 on
        QTest::newRow("never chosen") << QString() << -1;
        QTest::newRow("on") << QStringLiteral("-1") << 1;
        QTest::newRow("on as 1") << QStringLiteral("1") << 1;
        QTest::newRow("off") << QStringLiteral("0") << 0;
        QTest::newRow("off with blanks") << QStringLiteral(" 0 ") << 0;
        QTest::newRow("damaged") << QStringLiteral("yes") << -1;
    }
    void storedChoice()
    {
        QFETCH(QString, stored);
        QFETCH(int, choice);
        const std::optional<bool> got = highContrastChoice(stored);
        QCOMPARE(got ? int(*got) : -1, choice);
        // What is written reads back as the same choice.
        QCOMPARE(highContrastChoice(highContrastText(got)), got);
    }

    void choiceAndDesktop_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("desktop"); // the key's value, "no key", "no schema" or "no tool"
        QTest::addColumn<int>("desktopSays"); // -1 nothing, 0 off, 1 on
        QTest::addColumn<bool>("shown");
        QTest::newRow("as the desktop, no schema") << QString() << "no schema" << -1 << false;
        QTest::newRow("as the desktop, schema without the key") << QString() << "no key" << -1 << false;
        QTest::newRow("as the desktop, no gsettings") << QString() << "no tool" << -1 << false;
        QTest::newRow("as the desktop, key true") << QString() << "true" << 1 << true;
        QTest::newRow("as the desktop, key false") << QString() << "false" << 0 << false;
        QTest::newRow("damaged choice, key true") << QStringLiteral("x") << "true" << 1 << true;
        QTest::newRow("on, key false") << QStringLiteral("-1") << "false" << 0 << true;
        QTest::newRow("on, no schema") << QStringLiteral("-1") << "no schema" << -1 << true;
        QTest::newRow("off, key true") << QStringLiteral("0") << "true" << 1 << false;
    }
    void choiceAndDesktop()
    {
        QFETCH(QString, stored);
        QFETCH(QString, desktop);
        QFETCH(int, desktopSays);
        QFETCH(bool, shown);
        if (desktop != QLatin1String("no tool")
            && (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()
                || QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas")).isEmpty()))
            QSKIP("gsettings or glib-compile-schemas is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Only the test's schemas are found: its own data folders, nothing of the machine's.
        const QString schemas = dir.filePath(QStringLiteral("schemas"));
        qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("none")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
        qputenv("GSETTINGS_SCHEMA_DIR", schemas.toUtf8());
        if (desktop == QLatin1String("no schema"))
            QDir().mkpath(schemas);
        else if (desktop == QLatin1String("no key"))
            QVERIFY(writeSchema(schemas, QString()));
        else if (desktop != QLatin1String("no tool"))
            QVERIFY(writeSchema(schemas, desktop));
        if (desktop == QLatin1String("no tool"))
            qputenv("PATH", dir.filePath(QStringLiteral("bin")).toUtf8());

        DesktopContrast asked;
        asked.start();
        const std::optional<bool> says = asked.setting();
        QCOMPARE(says ? int(*says) : -1, desktopSays);
        // Asked again without a start, it asks anew and hears the same.
        QCOMPARE(asked.setting(), says);

        ProgramState s;
        s.HighContrast = highContrastChoice(stored);
        s.DesktopHighContrast = says.value_or(false);
        QCOMPARE(highContrastShown(s), shown);
    }

    void gsettingsOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("value");
        QTest::newRow("true") << QByteArray("true\n") << 1;
        QTest::newRow("false") << QByteArray("false\n") << 0;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("another type") << QByteArray("uint32 1\n") << -1;
        QTest::newRow("an error on standard output") << QByteArray("No such schema") << -1;
    }
    void gsettingsOutput()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, value);
        const std::optional<bool> got = gsettingsBoolean(output);
        QCOMPARE(got ? int(*got) : -1, value);
    }
};

QTEST_GUILESS_MAIN(TestHighContrast)
#include "test_high_contrast.moc"

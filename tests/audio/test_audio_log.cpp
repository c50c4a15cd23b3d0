// SPDX-License-Identifier: GPL-3.0-or-later
// Without a sound server the sound libraries complain on every start; the
// filter keeps those lines off the terminal and lets everything else through.

#include "audio/AudioLog.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace quendo;

namespace {
QStringList g_seen;
void capture(QtMsgType, const QMessageLogContext&, const QString& msg) { g_seen << msg; }
Q_LOGGING_CATEGORY(lcPulse, "qt.multimedia.pulseaudio")
Q_LOGGING_CATEGORY(lcOther, "quendo.other")
} // namespace

class TestAudioLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qInstallMessageHandler(capture); // what the filter passes on goes here
        installAudioMessageFilter();
        installAudioMessageFilter(); // a second install changes nothing
    }

    void filter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passed");
        QTest::newRow("multimedia category") << 0 << "pa_context_connect() failed" << false;
        QTest::newRow("pulse service warning") << 1 << "PulseAudioService: pa_context_connect() failed" << false;
        QTest::newRow("other category") << 2 << "something else" << true;
        QTest::newRow("plain warning") << 1 << "QPainter::begin: Paint device returned engine == 0" << true;
        QTest::newRow("critical about pulse") << 3 << "PulseAudio went away" << true;
    }
    void filter()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, passed);
        g_seen.clear();
        switch (kind) {
        case 0: qCWarning(lcPulse).noquote() << text; break;
        case 1: qWarning().noquote() << text; break;
        case 2: qCWarning(lcOther).noquote() << text; break;
        default: qCritical().noquote() << text; break;
        }
        QCOMPARE(g_seen, passed ? QStringList{text} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAudioLog)
#include "test_audio_log.moc"

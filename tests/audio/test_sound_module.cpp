// SPDX-License-Identifier: GPL-3.0-or-later
// The sound modules as the program loads them: the effects are installed where
// the game looks for them, the music's module loads with the first piece, the
// speech's (and espeak-ng with it) only when spoken words are asked about, and
// all leave with the audio system; a module that is missing or is none leaves
// the game silent, never broken.

#include "audio/AudioSystem.h"
#include "audio/Sequencer.h"
#include "game/Sound.h"
#include "game/SoundIds.h"
#include "game/Speech.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>

using namespace quendo;

class TestSoundModule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No sound server, whatever the machine has: the devices are the silent ones.
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::copy(QStringLiteral(":/music/101.mid"), piece()));
        QFile text(m_dir.filePath(QStringLiteral("text.so")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no module at all");
    }

    void installsTheModulesDevices_data()
    {
        QTest::addColumn<QStringList>("dirs");
        QTest::newRow("the first folder") << QStringList{QStringLiteral(QUENDO_MODULE_DIR)};
        QTest::newRow("after one without modules") << QStringList{m_dir.path(), QStringLiteral(QUENDO_MODULE_DIR)};
    }
    void installsTheModulesDevices()
    {
        QFETCH(QStringList, dirs);
        {
            AudioSystem audio(dirs);
            QVERIFY(!audio.effects());
            QVERIFY(!sequencer().open(piece())); // nothing is installed before install()
            audio.install();
            QVERIFY(audio.effects());
            PlayWave(sound::FirstPieceUp); // silent without a device, and at once
            QVERIFY(!sequencer().length());
            QVERIFY(!audio.musicLoaded()); // the music waits for its first piece
            if (!QFile::exists(QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")))
                QSKIP("no soundfont (scripts/deps installs it): the music device opens nothing");
            QVERIFY(sequencer().open(piece()));
            QVERIFY(audio.musicLoaded());
            QCOMPARE(sequencer().length().value_or(0), qint64(149098));
            sequencer().play();
            sequencer().close();
            QVERIFY(!sequencer().length());
        }
        // Gone with the audio system: the silent device again.
        QVERIFY(!sequencer().open(piece()));
    }

    // A folder whose modules are not libraries, or libraries without the
    // entries (Qt's own under the modules' names): silence, and the game goes on.
    void silentWithoutModules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not a library") << "text";
        QTest::newRow("a library without the entry") << "qt";
    }
    void silentWithoutModules()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Dl_info info{};
        QVERIFY(dladdr(reinterpret_cast<void*>(&qVersion), &info));
        for (const char* name : {"quendo_sound.so", "quendo_music.so", "quendo_speech.so"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            if (kind == QLatin1String("text"))
                QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("text.so")), path));
            else if (kind == QLatin1String("qt"))
                QVERIFY(QFile::link(QString::fromLocal8Bit(info.dli_fname), path));
        }
        AudioSystem audio({dir.path()});
        audio.install();
        audio.install(); // a second call changes nothing
        QVERIFY(!audio.effects());
        PlayWave(sound::FirstPieceUp);
        QVERIFY(!sequencer().open(piece()));
        QVERIFY(!audio.musicLoaded());
        sequencer().play();
        sequencer().close();
        QVERIFY(!sequencer().length());
        QVERIFY(!sequencer().position());
        // No voice for any language, as without espeak-ng; asking again changes nothing.
        for (int lang = 0; lang < 11; ++lang)
            QVERIFY(!canSpeak(lang));
        prepareWords({QStringLiteral("Apfel")}, 0);
        sayWord(QStringLiteral("apple"), 1);
        QVERIFY(!canSpeak(1));
    }

    // The program itself does not link espeak-ng: a game that never asks
    // about spoken words never maps it; the first question loads the module,
    // and its words are heard through the program's effects player.
    void speechOnlyWhenAsked()
    {
        QVERIFY2(!dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_NOLOAD), "espeak-ng is linked into the audio library");
        AudioSystem audio({QStringLiteral(QUENDO_MODULE_DIR)});
        audio.install();
        PlayWave(sound::FirstPieceUp);
        QVERIFY(!audio.speechLoaded());
        QVERIFY(!dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_NOLOAD));
        const bool english = canSpeak(1);
        QVERIFY(audio.speechLoaded());
        if (!english)
            QSKIP("no speech synthesizer with an English voice here (espeak-ng and its data)");
        QVERIFY(dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_NOLOAD));
        QVERIFY(!canSpeak(2)); // a language without a voice
        sayWord(QStringLiteral("apple"), 1);
    }

    // Started ahead (the stored pair kind wants words): the answer is the same.
    void speechStartedAhead()
    {
        AudioSystem audio({QStringLiteral(QUENDO_MODULE_DIR)});
        audio.startSpeech();
        audio.startSpeech();
        audio.install();
        QTRY_VERIFY(audio.speechLoaded());
        const bool english = canSpeak(1);
        if (!english)
            QSKIP("no speech synthesizer with an English voice here (espeak-ng and its data)");
        QVERIFY(!canSpeak(2));
    }

    void looksBesideTheExecutableFirst()
    {
        const QStringList dirs = AudioSystem::soundModuleDirs();
        QCOMPARE(dirs.size(), 2);
        QCOMPARE(dirs[0], QCoreApplication::applicationDirPath());
        QVERIFY(dirs[1].endsWith(QStringLiteral("/quendo/sound")));
    }

private:
    QString piece() const { return m_dir.filePath(QStringLiteral("101.mid")); }
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSoundModule)
#include "test_sound_module.moc"

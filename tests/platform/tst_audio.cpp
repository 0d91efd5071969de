// Speech and sound on the real engines. With the PulseAudio null sink of the headless runs,
// what they play is recorded from the sink's monitor and must not be silence; without a sink
// the tests that need one are skipped.
#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>
#include <QTimer>

#include "SinkRecording.h"
#include "TimeBounds.h"
#include "platform/MessagePump.h"
#include "platform/QtVoiceEngine.h"
#include "platform/RealPlatform.h"

namespace {

// Records the null sink's monitor while `action` runs and then for `ms`; returns the peak
// sample (0 to 32767) of the recording, -1 when nothing could be recorded.
int recordPeak(const std::function<void()>& action, int ms) {
    SinkRecording rec(QStringLiteral("monitor.wav"));
    if (!rec.start()) return -1;
    action();
    QTest::qWait(ms);
    return rec.stop() ? rec.peak() : -1;
}

}  // namespace

class TestAudio : public QObject {
    Q_OBJECT
private slots:
    void unknownEngineGivesNoVoice();
    void constructionTimes();
    void backgroundEngineQueuesUntilReady();
    void startUpReportsReadyLate();
    void startUpFallsBackToFlite();
    void startUpFailsLateWithoutEngine();
    void asyncQueuesAndReturnsAtOnce();
    void purgeDropsEverythingAndReturnsQuickly();
    void laterRequestIsNeverOvertaken();
    void releaseDoesNotWaitForAHungEngineBuild();
    void synchronousWaitsForTheQueue();
    void synchronousWaitIsBounded();
    void pauseHoldsTheQueue();
    void spokenTextReachesTheSink();
    void defaultSoundForMissingFile();
    void soundFileReachesTheSinkAndCanBeReplacedAndStopped();
    void unplayableFileFallsBackToDefault();
    void quitDuringSynchronousSpeechEndsPromptly();  // last: it quits the event loop

    void cleanupTestCase();

private:
    // The voice the program would get, made once: speech-dispatcher takes seconds to start.
    QtVoiceEngine* voice();
    std::unique_ptr<VoiceEngine> shared;
    qint64 createMs = 0;
    bool made = false;
};

QtVoiceEngine* TestAudio::voice() {
    if (!made) {
        made = true;
        shared = createQtVoice();
    }
    auto* v = static_cast<QtVoiceEngine*>(shared.get());
    if (v && !MessagePump::pumpUntil([&] { return v->isReady(); }, TimeBounds::SlowNeverMs))
        return nullptr;
    if (v) {
        v->setTimeLimitScale(1.0);
        v->resume();
        v->speak(QStringLiteral(" "), VoiceEngine::PurgeBeforeSpeak);
    }
    return v;
}

void TestAudio::cleanupTestCase() {
    shared.reset();
}

void TestAudio::unknownEngineGivesNoVoice() {
    QVERIFY(!QtVoiceEngine::create(QStringLiteral("no-such-engine")));
    QVERIFY(!QtVoiceEngine::create(QString()));
}

void TestAudio::constructionTimes() {
    // Measured for the record; createQtVoice() takes the first that works.
    QElapsedTimer t;
    t.start();
    auto flite = QtVoiceEngine::create(QStringLiteral("flite"));
    qInfo("flite: %s in %lld ms", flite ? "created" : "not available", t.elapsed());
    flite.reset();
    t.restart();
    made = true;
    shared = createQtVoice();
    createMs = t.elapsed();
    qInfo("createQtVoice: %s in %lld ms",
          shared ? qPrintable(static_cast<QtVoiceEngine*>(shared.get())->engineName()) : "none",
          t.elapsed());
    if (QMediaDevices::audioOutputs().isEmpty()) {
        QVERIFY(!shared);  // nothing could be heard: no voice, and the caller goes on
    } else if (!QTextToSpeech::availableEngines().isEmpty()) {
        QVERIFY(shared);
        QCOMPARE(static_cast<QtVoiceEngine*>(shared.get())->engineName(),
                 QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))
                     ? QStringLiteral("speechd")
                     : QStringLiteral("flite"));
    }
}

void TestAudio::backgroundEngineQueuesUntilReady() {
    // The voice made by createQtVoice() above: speech-dispatcher is built in the background,
    // so creating it returned at once; texts given before it is ready wait and are then spoken.
    auto* v = static_cast<QtVoiceEngine*>(shared.get());
    if (!v || v->engineName() != QLatin1String("speechd"))
        QSKIP("no speech-dispatcher engine or no audio output");
    QVERIFY2(createMs < 1000, "the start-up must not wait for the engine");
    QElapsedTimer t;
    t.start();
    QVERIFY(v->speak(QStringLiteral(" "), VoiceEngine::SpeakPunctuation));  // the start-up test
    QVERIFY(v->speak(QStringLiteral("Queued early."), VoiceEngine::Async));
    QVERIFY(v->isSpeaking());
    const bool ready =
        MessagePump::pumpUntil([&] { return v->isReady(); }, TimeBounds::SlowNeverMs);
    qInfo("speech-dispatcher %s after %lld ms", ready ? "up" : "NOT up", t.elapsed());
    QVERIFY(ready);
    const bool spoken =
        MessagePump::pumpUntil([&] { return !v->isSpeaking(); },
                               QtVoiceEngine::timeLimitMs(QStringLiteral("Queued early.")) +
                                   QtVoiceEngine::timeLimitMs(QStringLiteral(" ")));
    qInfo("the early texts %s %lld ms after creation", spoken ? "spoken" : "NOT spoken",
          t.elapsed());
    QVERIFY(spoken);
}

namespace {

// Starts a voice up as the program does and waits for its report.
struct StartResult {
    bool reported = false;
    bool ok = false;
    bool readyWhenReported = false;
    qint64 returnedMs = 0;  // how long startUp itself took
    qint64 reportedMs = 0;
};

StartResult startUp(QtVoiceEngine* v, int limitMs) {
    StartResult r;
    QElapsedTimer t;
    t.start();
    v->startUp(QStringLiteral(" "), VoiceEngine::SpeakPunctuation, [&](bool ok) {
        r.reported = true;
        r.ok = ok;
        r.readyWhenReported = v->isReady() && !v->isSpeaking();
        r.reportedMs = t.elapsed();
    });
    r.returnedMs = t.elapsed();
    MessagePump::pumpUntil([&] { return r.reported; }, limitMs);
    return r;
}

// speech-dispatcher's client reads the daemon's address from the environment: an address where
// nothing listens makes the engine fail as it does where the daemon cannot be reached.
struct UnreachableSpeechDispatcher {
    UnreachableSpeechDispatcher() {
        qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/corvane-test/speechd.sock");
    }
    ~UnreachableSpeechDispatcher() { qunsetenv("SPEECHD_ADDRESS"); }
};

bool engineInstalled(const char* name) {
    return QTextToSpeech::availableEngines().contains(QLatin1String(name));
}

}  // namespace

void TestAudio::startUpReportsReadyLate() {
    if (QMediaDevices::audioOutputs().isEmpty() || !engineInstalled("speechd"))
        QSKIP("no speech-dispatcher engine or no audio output");
    QElapsedTimer t;
    t.start();
    auto v = QtVoiceEngine::createStarting({QStringLiteral("speechd"), QStringLiteral("flite")});
    QVERIFY(v);
    QVERIFY2(t.elapsed() < 1000, "the start-up must not wait for the engine");
    const StartResult r = startUp(v.get(), 30000);
    qInfo("speech-dispatcher ready and its test text spoken %lld ms after creation", t.elapsed());
    QVERIFY(r.returnedMs < 500);
    QVERIFY(r.reported);
    QVERIFY(r.ok);
    QVERIFY(r.readyWhenReported);
    QCOMPARE(v->engineName(), QStringLiteral("speechd"));
    // It speaks afterwards.
    QVERIFY(v->speak(QStringLiteral("Ready."), VoiceEngine::SpeakPunctuation));
}

void TestAudio::startUpFallsBackToFlite() {
    if (QMediaDevices::audioOutputs().isEmpty() || !engineInstalled("speechd") ||
        !engineInstalled("flite"))
        QSKIP("needs both speech engines and an audio output");
    UnreachableSpeechDispatcher unreachable;
    auto v = QtVoiceEngine::createStarting({QStringLiteral("speechd"), QStringLiteral("flite")});
    QVERIFY(v);
    const StartResult r = startUp(v.get(), 30000);
    qInfo("flite ready %lld ms after speech-dispatcher was tried", r.reportedMs);
    QVERIFY(r.reported);
    QVERIFY(r.ok);
    QCOMPARE(v->engineName(), QStringLiteral("flite"));
    QVERIFY(!v->hasFailed());
}

void TestAudio::startUpFailsLateWithoutEngine() {
    if (!engineInstalled("speechd")) QSKIP("no speech-dispatcher engine");
    // No engine of the list installed: no voice at all.
    QVERIFY(!QtVoiceEngine::createStarting({QStringLiteral("no-such-engine")}));
    UnreachableSpeechDispatcher unreachable;
    QElapsedTimer t;
    t.start();
    auto v = QtVoiceEngine::createStarting({QStringLiteral("speechd")});
    QVERIFY(v);
    QVERIFY(t.elapsed() < 1000);
    const StartResult r = startUp(v.get(), 30000);
    QVERIFY(r.reported);
    QVERIFY(!r.ok);
    QVERIFY(v->hasFailed());
    QVERIFY(!v->speak(QStringLiteral("Nothing."), VoiceEngine::Async));
}

void TestAudio::asyncQueuesAndReturnsAtOnce() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    QElapsedTimer t;
    t.start();
    QVERIFY(v->speak(QStringLiteral("First text to speak."), VoiceEngine::Async));
    QVERIFY(v->speak(QStringLiteral("Second."), VoiceEngine::Async));
    QVERIFY(v->speak(QStringLiteral("Third."), VoiceEngine::Async));
    QVERIFY(t.elapsed() < 1000);
    QVERIFY(v->isSpeaking());
    QCOMPARE(v->queuedCount(), 2);
    // They are spoken one after the other; the queue empties by itself.
    QVERIFY(MessagePump::pumpUntil([&] { return !v->isSpeaking(); }, 10000));
    qInfo("three short texts spoken in %lld ms", t.elapsed());
    QVERIFY(t.elapsed() > 500);
}

void TestAudio::purgeDropsEverythingAndReturnsQuickly() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    v->speak(QStringLiteral("A long text that would take many seconds to speak, on and on and "
                            "on, with more words still to come after these."),
             VoiceEngine::Async);
    v->speak(QStringLiteral("Queued."), VoiceEngine::Async);
    QTest::qWait(200);
    QElapsedTimer t;
    t.start();
    QVERIFY(v->speak(QStringLiteral(" "), VoiceEngine::PurgeBeforeSpeak));  // Stop_Speech
    qInfo("purge returned after %lld ms", t.elapsed());
    QVERIFY(t.elapsed() < 1500);
    QVERIFY(!v->isSpeaking());
    QCOMPARE(v->queuedCount(), 0);
    // The voice goes on working after a purge.
    QVERIFY(v->speak(QStringLiteral("Again."), VoiceEngine::SpeakPunctuation));
    QVERIFY(!v->isSpeaking());
    // A purge with nothing queued, and the start-up test of one blank, return at once.
    t.restart();
    QVERIFY(v->speak(QStringLiteral(" "), VoiceEngine::PurgeBeforeSpeak));
    QVERIFY(v->speak(QStringLiteral(" "), VoiceEngine::SpeakPunctuation));
    QVERIFY(t.elapsed() < 1500);
}

// Each request to speak purges the voice and queues its text. A request that comes in while
// another is being handled (a quick second read-mode key, an alert's signal) must not get its
// text in ahead: the purge lets no event run, so the later text is queued, and heard, last.
void TestAudio::laterRequestIsNeverOvertaken() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    QStringList said;
    auto spy = connect(v, &QtVoiceEngine::saying, this, [&](const QString& text) {
        if (!text.trimmed().isEmpty()) said << text;
    });
    auto request = [v](const QString& text) {  // as the program's speaking procedures do it
        v->speak(QStringLiteral(" "), VoiceEngine::PurgeBeforeSpeak);
        v->speak(text, VoiceEngine::Async);
    };
    const QString first = QStringLiteral("First request, which is spoken for a good while.");
    const QString second = QStringLiteral("Alert, euro dollar.");
    const QString third = QStringLiteral("Third.");
    request(
        QStringLiteral("A text that is being spoken when the requests come in, with more "
                       "words after these ones."));
    QVERIFY(MessagePump::pumpUntil([&] { return !said.isEmpty(); }, TimeBounds::SlowNeverMs));
    QTest::qWait(300);  // well into it

    // The second request is due at once and the third 20 ms later: both before the first
    // request's stop can have settled.
    bool firstReturned = false;
    bool secondRanInsideFirst = false;
    QTimer::singleShot(0, this, [&] {
        secondRanInsideFirst = !firstReturned;
        request(second);
    });
    QTimer::singleShot(20, this, [&] { request(third); });
    QElapsedTimer t;
    t.start();
    request(first);
    firstReturned = true;
    const qint64 firstMs = t.elapsed();
    QCOMPARE(v->queuedCount(), 1);  // its own text, waiting for the stop to settle
    QVERIFY(MessagePump::pumpUntil([&] { return !v->isSpeaking(); },
                                   QtVoiceEngine::timeLimitMs(first) * 3));
    disconnect(spy);
    qInfo("request handled in %lld ms; the engine was given: %s", firstMs,
          qPrintable(said.join(QStringLiteral(" | "))));
    QVERIFY(!secondRanInsideFirst);
    QVERIFY(firstMs < TimeBounds::BusyMarginMs);  // at once, on a busy machine too
    QCOMPARE(said.last(), third);
    // Nothing asked for earlier is started after a later one.
    const qsizetype at2 = said.indexOf(second), at3 = said.indexOf(third);
    QVERIFY(!said.mid(at3 + 1).contains(first) && !said.mid(at3 + 1).contains(second));
    if (at2 >= 0) QVERIFY(!said.mid(at2 + 1).contains(first));
}

// speech-dispatcher can hang while it is set up; the program must still end. The engine
// builder here never returns until the test lets it.
void TestAudio::releaseDoesNotWaitForAHungEngineBuild() {
    if (!engineInstalled("speechd")) QSKIP("no speech-dispatcher engine");
    auto gate = std::make_shared<QSemaphore>();
    auto entered = std::make_shared<QSemaphore>();
    auto dropped = std::make_shared<QSemaphore>();
    auto v = QtVoiceEngine::createStarting(
        {QStringLiteral("speechd")}, [gate, entered, dropped](const QString&) {
            entered->release();
            gate->acquire();
            // What the builder makes once it returns, late, after the voice has gone.
            auto* made = new QTextToSpeech(QStringLiteral("no-such-engine"));
            QObject::connect(made, &QObject::destroyed, [dropped] { dropped->release(); });
            return made;
        });
    QVERIFY(v);
    QVERIFY(entered->tryAcquire(1, 10000));
    bool reported = false;
    v->startUp(QStringLiteral(" "), VoiceEngine::SpeakPunctuation,
               [&reported](bool) { reported = true; });
    QVERIFY(v->speak(QStringLiteral("Waits for the engine."), VoiceEngine::Async));
    QTest::qWait(100);
    QVERIFY(!v->isReady());

    QElapsedTimer t;
    t.start();
    v.reset();
    const qint64 releaseMs = t.elapsed();
    qInfo("released in %lld ms with the engine build hanging", releaseMs);
    // The release's own bound, and a margin for a busy machine.
    QVERIFY(releaseMs < QtVoiceEngine::ReleaseWaitMs + TimeBounds::BusyMarginMs);

    // The build ends later: what it made is dropped on its own thread and reported to no one.
    gate->release();
    QVERIFY(dropped->tryAcquire(1, 10000));
    QTest::qWait(50);
    QVERIFY(!reported);
}

void TestAudio::synchronousWaitsForTheQueue() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    v->speak(QStringLiteral("One."), VoiceEngine::Async);
    QElapsedTimer t;
    t.start();
    QVERIFY(v->speak(QStringLiteral("Two."), VoiceEngine::SpeakPunctuation));
    QVERIFY(t.elapsed() > 300);  // both were spoken before it returned
    QVERIFY(!v->isSpeaking());
}

void TestAudio::synchronousWaitIsBounded() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    v->setTimeLimitScale(0.02);  // 200 ms plus 3 ms a character
    QElapsedTimer t;
    t.start();
    const bool ok = v->speak(QStringLiteral("This sentence is far too long to be spoken within "
                                            "the short time that this test allows for it."),
                             VoiceEngine::SpeakPunctuation);
    QVERIFY(!ok);
    QVERIFY(t.elapsed() < 3000);
    // The text that overran is skipped by the watchdog; the voice stays usable.
    v->setTimeLimitScale(1.0);
    QVERIFY(MessagePump::pumpUntil([&] { return !v->isSpeaking(); }, 3000));
    QVERIFY(v->speak(QStringLiteral("Fine."), VoiceEngine::SpeakPunctuation));
}

void TestAudio::pauseHoldsTheQueue() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    QVERIFY(v->pause());
    QVERIFY(v->speak(QStringLiteral("Held back."), VoiceEngine::Async));
    QTest::qWait(300);
    QCOMPARE(v->queuedCount(), 1);  // not started while paused
    QVERIFY(v->resume());
    QVERIFY(MessagePump::pumpUntil([&] { return !v->isSpeaking(); }, 10000));
    QVERIFY(v->resume());  // not paused: nothing happens
}

void TestAudio::spokenTextReachesTheSink() {
    QString why;
    if (!sinkReachable(&why)) QSKIP(qPrintable(why));
    auto* v = voice();
    if (!v) QSKIP("no speech engine");
    const int peak = recordPeak(
        [&] { v->speak(QStringLiteral("Alert, euro dollar."), VoiceEngine::Async); }, 2000);
    qInfo("speech peak %d", peak);
    QVERIFY(peak > 1000);
}

void TestAudio::defaultSoundForMissingFile() {
    QtSoundPlayer player;
    QVERIFY(!player.isPlaying());
    player.stop();  // nothing playing: nothing happens
    player.play(QStringLiteral("no-such-sound.wav"));
    QVERIFY(player.playingDefault());
    QCOMPARE(player.source().toLocalFile(), QtSoundPlayer::defaultSoundFile());
    QVERIFY(QFile::exists(QtSoundPlayer::defaultSoundFile()));
    QVERIFY(QFile(QtSoundPlayer::defaultSoundFile()).size() > 1000);
    QString why;
    if (!sinkReachable(&why)) QSKIP(qPrintable(why));
    const int peak = recordPeak([&] { player.play(QStringLiteral("also-missing.wav")); }, 800);
    qInfo("default beep peak %d", peak);
    QVERIFY(peak > 1000);
}

void TestAudio::soundFileReachesTheSinkAndCanBeReplacedAndStopped() {
    // A sound file in the current folder, as the alarm sounds are.
    QVERIFY(QFile::copy(QtSoundPlayer::defaultSoundFile(), QStringLiteral("bell.wav")) ||
            QFile::exists(QStringLiteral("bell.wav")));
    QVERIFY(QFile::copy(QtSoundPlayer::defaultSoundFile(), QStringLiteral("synthetic.wav")) ||
            QFile::exists(QStringLiteral("synthetic.wav")));
    QtSoundPlayer player;
    QElapsedTimer t;
    t.start();
    player.play(QStringLiteral("bell.wav"));
    QVERIFY(t.elapsed() < 1000);  // asynchronous
    QVERIFY(!player.playingDefault());
    QVERIFY(player.source().toLocalFile().endsWith(QStringLiteral("/bell.wav")));
    player.play(QStringLiteral("synthetic.wav"));  // replaces
    QVERIFY(player.source().toLocalFile().endsWith(QStringLiteral("/synthetic.wav")));
    player.stop();
    QVERIFY(!player.isPlaying());

    QString why;
    if (!sinkReachable(&why)) QSKIP(qPrintable(why));
    const int peak = recordPeak([&] { player.play(QStringLiteral("bell.wav")); }, 800);
    qInfo("bell.wav peak %d", peak);
    QVERIFY(peak > 1000);
    // Stopped while it plays.
    player.play(QStringLiteral("bell.wav"));
    QVERIFY(MessagePump::pumpUntil([&] { return player.isPlaying(); }, 2000));
    player.stop();
    QVERIFY(!player.isPlaying());
}

void TestAudio::unplayableFileFallsBackToDefault() {
    QFile bad(QStringLiteral("coo-coo.wav"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a wave file");
    bad.close();
    QtSoundPlayer player;
    player.play(QStringLiteral("coo-coo.wav"));
    QVERIFY(MessagePump::pumpUntil([&] { return player.playingDefault(); }, 3000));
    QCOMPARE(player.source().toLocalFile(), QtSoundPlayer::defaultSoundFile());
}

// A synchronous text waits while events run; quitting meanwhile ends the program's event loop at
// once rather than at the end of the text's time limit.
void TestAudio::quitDuringSynchronousSpeechEndsPromptly() {
    auto* v = voice();
    if (!v) QSKIP("no speech engine or no audio output");
    QElapsedTimer t;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        t.start();
        v->speak(QStringLiteral("This is a long sentence that keeps the voice busy for several "
                                "seconds, so that the program can quit while it is spoken."),
                 VoiceEngine::SpeakPunctuation);
        returned = true;
    });
    QTimer::singleShot(300, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    QVERIFY(returned);
    QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
}

QTEST_MAIN(TestAudio)
#include "tst_audio.moc"

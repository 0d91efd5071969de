// The read mode with the real voice: what the keys do is heard on the PulseAudio null sink of
// the headless runs (recorded from its monitor). Skipped when no sink or no speech engine.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../mainwindow/MainWindowFixture.h"
#include "SinkRecording.h"
#include "TimeBounds.h"
#include "member/SorrelDefs1.h"
#include "platform/MessagePump.h"
#include "platform/QtVoiceEngine.h"
#include "platform/RealPlatform.h"
#include "services/SpeechVoice.h"

namespace {

void pressKey(QWindow* window, Qt::Key key) {
    QTest::sendKeyEvent(QTest::Press, window, key, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, QString(), Qt::NoModifier);
}

}  // namespace

class TstReadModeAudio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keysOnTheRealVoice();

private:
    QTemporaryDir runtime;
};

void TstReadModeAudio::initTestCase() {
    // A speech server of this test's own (it is started in the runtime folder), so that its
    // texts never hold up another test's voice.
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

void TstReadModeAudio::keysOnTheRealVoice() {
    QString why;
    if (!sinkReachable(&why)) QSKIP(qPrintable(why));

    TestPlatform tp;
    PlatformServices services = tp.make();
    QtVoiceEngine* engine = nullptr;
    services.createVoice = [&engine]() -> std::unique_ptr<VoiceEngine> {
        auto v = createQtVoice();
        engine = static_cast<QtVoiceEngine*>(v.get());
        return v;
    };
    MainWindowClient::writeSettings(false);
    Application app(std::move(services));
    int loads = 0;
    for (FormId id : {FormId::frmOptions, FormId::frmPPTCalc, FormId::frmPPTCalc_Camarilla,
                      FormId::frmSMSProfile, FormId::frmHelp, FormId::frmVideo_Bet_Forex,
                      FormId::frmVideo_Trade_Forex, FormId::frmSplash})
        app.forms().setFactory(id, [&loads] { return new StubForm(&loads); });
    QPointer<frmMainlayout> w = app.forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
    QVERIFY(w);
    if (!engine) QSKIP("no speech engine");
    // Ready once the engine is up and has said its test text.
    QElapsedTimer startUp;
    startUp.start();
    const bool ready =
        MessagePump::pumpUntil([&] { return app.speech().Speech_OK; }, TimeBounds::SlowNeverMs);
    qInfo("voice %s after %lld ms", ready ? "ready" : "NOT ready", startUp.elapsed());
    QVERIFY(ready);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWindow* win = w->windowHandle();

    // A current signal long enough to be still speaking when it is paused and resumed, in
    // short sentences: speech-dispatcher pauses only where it can resume exactly, at the end of
    // a sentence.
    app.connection().state().CB_Text = QStringLiteral(
        "frxEURUSD buy now. Stop at one point zero eight. First target one point zero nine. "
        "Second target one point zero nine five. Valid until two in the afternoon. Review the "
        "position at noon. Review it again before the close of the session.");
    w->Display_CB();

    SinkRecording rec(QStringLiteral("readmode-monitor.wav"));
    QVERIFY(rec.start());
    QElapsedTimer handler;
    handler.start();
    pressKey(win, Qt::Key_F2);
    const qint64 f2Ms = handler.elapsed();
    const qint64 tSpeak = rec.now();
    QTest::qWait(1500);
    const qint64 tPause = rec.now();
    pressKey(win, Qt::Key_F8);
    QTest::qWait(3000);  // the pause must hold: the recording is checked for silence here
    const qint64 tResume = rec.now();
    pressKey(win, Qt::Key_F8);
    QTest::qWait(2000);

    // Paused again, a speaking key purges and queues at once: no event runs inside the key,
    // so nothing asked for meanwhile can get ahead of its text.
    const qint64 tPause2 = rec.now();
    pressKey(win, Qt::Key_F8);
    QTest::qWait(3000);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    handler.restart();
    pressKey(win, Qt::Key_F2);
    const qint64 pausedF2Ms = handler.elapsed();
    const int ticksDuringKey = ticks;
    ticker.stop();
    QTest::qWait(1000);
    const qint64 tLastResume = rec.now();
    pressKey(win, Qt::Key_F8);  // resumes: what was queued on the paused voice is heard
    QTest::qWait(2000);
    const qint64 tEnd = rec.now();
    QVERIFY(rec.stop());

    // How long the voice went on after F8: the first 100 ms step from which it stays silent
    // until the resume.
    auto silentAfter = [&](qint64 from, qint64 to) {
        qint64 t = to - 100;
        while (t >= from && rec.peak(t, t + 100) < 200) t -= 100;
        return t + 100 - from;
    };
    const qint64 pauseDelay = silentAfter(tPause, tResume);
    const qint64 pauseDelay2 = silentAfter(tPause2, tPause2 + 3000);
    qInfo(
        "engine %s; F2 handled in %lld ms; F2 on the paused voice in %lld ms (%d timer ticks "
        "ran meanwhile); F8 silenced the voice after %lld ms and %lld ms",
        qPrintable(engine->engineName()), f2Ms, pausedF2Ms, ticksDuringKey, pauseDelay,
        pauseDelay2);
    qInfo("loudness /1000 per 100 ms from F2: %s", qPrintable(rec.envelope(tSpeak, tEnd)));
    const int resumed = rec.peak(tResume + 300, tResume + 1800);
    const int afterLastResume = rec.peak(tLastResume + 300, tEnd);
    qInfo("peaks: resumed %d, after the last resume %d", resumed, afterLastResume);

    QVERIFY(rec.peak(tSpeak, tPause) > 1000);  // F2 is heard
    QVERIFY(f2Ms < 1000);
    QVERIFY(pausedF2Ms < 2000);
    QCOMPARE(ticksDuringKey, 0);
    // F8 silences within half a second, F8 again is heard again, and a purge while paused
    // leaves nothing held on the speech server.
    QVERIFY(pauseDelay <= 500);
    QVERIFY(resumed > 1000);
    QVERIFY(afterLastResume > 1000);

    // F12 writes the settings file.
    pressKey(win, Qt::Key_F12);
    QFile ini(QStringLiteral("corvane.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("#Talking Alerts=1\r\n"));
    // Leave the shared speech server unpaused and quiet for whatever runs next.
    app.speech().Pause();
    app.speech().Resume();
    app.speech().Stop_Speech();
}

QTEST_MAIN(TstReadModeAudio)
#include "tst_readmode_audio.moc"

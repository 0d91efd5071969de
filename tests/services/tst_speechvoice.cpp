// The speech voice: creation and its test utterance, purge, release, and what the guarded
// operations do without a voice, after a failure and after the release.
#include <QTest>

#include "TestPlatform.h"
#include "services/SpeechVoice.h"

namespace {

using Call = QPair<QString, int>;

QList<Call> callsOf(const RecordingVoice* v) {
    QList<Call> out;
    if (v)
        for (const auto& c : v->calls) out.append({c.text, c.flags});
    return out;
}

// A voice whose test utterance or later calls fail on demand.
class FailingVoice : public RecordingVoice {
public:
    bool failPause = false;
    bool pause() override {
        RecordingVoice::pause();
        return !failPause;
    }
};

}  // namespace

class TstSpeechVoice : public QObject {
    Q_OBJECT
private slots:
    void startAndSpeak();
    void noEngine();
    void noFactory();
    void failingTestUtterance();
    void failingCallsAfterGoodStart();
    void pauseResume();
    void releaseThenSpeakDoesNothing();
    void releaseWithoutSpeechKeepsVoice();

    // Engines that come up in the background.
    void voiceReadyLate();
    void voiceFailsLate();
    void whenReadyWithoutVoice_data();
    void whenReadyWithoutVoice();
    void whenReadyBeforeInit();
    void destroyedWhileStarting();
};

void TstSpeechVoice::startAndSpeak() {
    TestPlatform tp;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    QVERIFY(!s.Speech_OK);
    s.Init_Speech();
    QVERIFY(s.Speech_OK);
    QVERIFY(tp.voice);
    QCOMPARE(s.Voice.get(), static_cast<VoiceEngine*>(tp.voice));

    s.Stop_Speech();
    s.speakText("EUR/USD buy");
    s.queue("and more");
    // Test utterance (64), purge (2), then speaking: purge and queue (1), then a plain queue.
    QCOMPARE(callsOf(tp.voice),
             (QList<Call>{{" ", 64}, {" ", 2}, {" ", 2}, {"EUR/USD buy", 1}, {"and more", 1}}));
    QCOMPARE(tp.voice->spoken(), (QStringList{"EUR/USD buy", "and more"}));
    QCOMPARE(s.failedCalls(), 0);
}

void TstSpeechVoice::noEngine() {
    TestPlatform tp;
    tp.voiceAvailable = false;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    s.Init_Speech();
    QVERIFY(!s.Speech_OK);
    QVERIFY(!s.Voice);
    s.Stop_Speech();
    s.speakText("nothing");
    s.Pause();
    s.Resume();
    s.Release_Voice();
    QVERIFY(!tp.voice);
    QVERIFY(!s.Speech_OK);
}

void TstSpeechVoice::noFactory() {
    SpeechVoice s{VoiceEngineFactory()};
    s.Init_Speech();
    QVERIFY(!s.Speech_OK);
    s.speakText("nothing");
}

void TstSpeechVoice::failingTestUtterance() {
    RecordingVoice* made = nullptr;
    SpeechVoice s([&made]() -> std::unique_ptr<VoiceEngine> {
        auto v = std::make_unique<RecordingVoice>();
        v->failSpeak = true;
        made = v.get();
        return v;
    });
    s.Init_Speech();
    // The voice is kept but unused: nothing after the test utterance reaches it.
    QVERIFY(!s.Speech_OK);
    QCOMPARE(s.Voice.get(), static_cast<VoiceEngine*>(made));
    s.Stop_Speech();
    s.speakText("nothing");
    s.Pause();
    s.Resume();
    QCOMPARE(callsOf(made), (QList<Call>{{" ", 64}}));
    QCOMPARE(made->pauses + made->resumes, 0);
    s.Release_Voice();  // Speech_OK false: the release does nothing either
    QVERIFY(s.Voice);
}

void TstSpeechVoice::failingCallsAfterGoodStart() {
    FailingVoice* made = nullptr;
    SpeechVoice s([&made]() -> std::unique_ptr<VoiceEngine> {
        auto v = std::make_unique<FailingVoice>();
        made = v.get();
        return v;
    });
    s.Init_Speech();
    QVERIFY(s.Speech_OK);
    made->failSpeak = true;
    made->failPause = true;
    s.speakText("lost");
    s.Pause();
    QCOMPARE(s.failedCalls(), 3);
    // Speech stays on and the next text is tried again once the voice works.
    QVERIFY(s.Speech_OK);
    made->failSpeak = false;
    s.speakText("back");
    QCOMPARE(made->spoken(), (QStringList{"lost", "back"}));
    QCOMPARE(s.failedCalls(), 3);
}

void TstSpeechVoice::pauseResume() {
    TestPlatform tp;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    s.Init_Speech();
    s.Pause();
    s.Resume();
    s.Resume();
    QCOMPARE(tp.voice->pauses, 1);
    QCOMPARE(tp.voice->resumes, 2);
}

void TstSpeechVoice::releaseThenSpeakDoesNothing() {
    int made = 0;
    SpeechVoice s([&made]() -> std::unique_ptr<VoiceEngine> {
        ++made;
        return std::make_unique<RecordingVoice>();
    });
    s.Init_Speech();
    QVERIFY(s.Speech_OK);
    s.Release_Voice();
    QVERIFY(!s.Voice);
    QVERIFY(s.Speech_OK);  // unchanged by the release
    // Nothing reaches a voice, none is created again, nothing crashes.
    s.Stop_Speech();
    s.speakText("after release");
    s.queue("after release");
    s.Pause();
    s.Resume();
    s.Release_Voice();
    QCOMPARE(made, 1);
    QCOMPARE(s.failedCalls(), 0);
}

void TstSpeechVoice::releaseWithoutSpeechKeepsVoice() {
    TestPlatform tp;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    s.Release_Voice();  // before Init_Speech: nothing to release
    QVERIFY(!s.Voice);
    s.Init_Speech();
    QVERIFY(s.Voice);
}

void TstSpeechVoice::voiceReadyLate() {
    TestPlatform tp;
    tp.voiceStartsLate = true;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    s.Init_Speech();
    // Init_Speech returns at once; the voice does not count until it has spoken its test text.
    QVERIFY(tp.voice && tp.voice->isStarting());
    QVERIFY(!s.Speech_OK);
    QCOMPARE(s.startState(), SpeechVoice::StartState::Starting);

    int early = 0, late = 0, orphan = 0;
    s.whenReady(nullptr, [&] { ++early; });
    auto* owner = new QObject;
    s.whenReady(owner, [&] { ++orphan; });
    delete owner;  // its work goes with it
    QObject keeper;
    s.whenReady(&keeper, [&] { ++late; });
    // Texts before readiness are dropped, as whenever Speech_OK is false.
    s.speakText("too early");
    s.Pause();
    QVERIFY(tp.voice->calls.isEmpty());
    QCOMPARE(tp.voice->pauses, 0);

    tp.voice->finishStartUp(true);
    QVERIFY(s.Speech_OK);
    QCOMPARE(s.startState(), SpeechVoice::StartState::Ready);
    QCOMPARE(early, 1);
    QCOMPARE(late, 1);
    QCOMPARE(orphan, 0);
    // Once ready, whenReady runs at once, and each waiter ran only once.
    int now = 0;
    s.whenReady(&keeper, [&] { ++now; });
    QCOMPARE(now, 1);
    QCOMPARE(early + late, 2);
    s.speakText("EUR/USD buy");
    QCOMPARE(callsOf(tp.voice), (QList<Call>{{" ", 64}, {" ", 2}, {"EUR/USD buy", 1}}));
}

void TstSpeechVoice::voiceFailsLate() {
    TestPlatform tp;
    tp.voiceStartsLate = true;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    s.Init_Speech();
    int ran = 0;
    QObject keeper;
    s.whenReady(&keeper, [&] { ++ran; });
    tp.voice->finishStartUp(false);
    QVERIFY(!s.Speech_OK);
    QCOMPARE(s.startState(), SpeechVoice::StartState::Failed);
    s.whenReady(&keeper, [&] { ++ran; });
    s.speakText("nothing");
    s.Stop_Speech();
    s.Resume();
    QCOMPARE(ran, 0);
    QVERIFY(tp.voice->calls.isEmpty());
    QCOMPARE(tp.voice->resumes, 0);
    s.Release_Voice();  // Speech_OK false: nothing to release
    QVERIFY(s.Voice);
}

void TstSpeechVoice::whenReadyWithoutVoice_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("failTest");
    QTest::newRow("no engine") << false << false;
    QTest::newRow("test text fails") << true << true;
}

void TstSpeechVoice::whenReadyWithoutVoice() {
    QFETCH(bool, available);
    QFETCH(bool, failTest);
    SpeechVoice s([&]() -> std::unique_ptr<VoiceEngine> {
        if (!available) return nullptr;
        auto v = std::make_unique<RecordingVoice>();
        v->failSpeak = failTest;
        return v;
    });
    int ran = 0;
    s.whenReady(nullptr, [&] { ++ran; });
    s.Init_Speech();
    s.whenReady(nullptr, [&] { ++ran; });
    QCOMPARE(s.startState(), SpeechVoice::StartState::Failed);
    QVERIFY(!s.Speech_OK);
    QCOMPARE(ran, 0);
}

void TstSpeechVoice::whenReadyBeforeInit() {
    TestPlatform tp;
    PlatformServices ps = tp.make();
    SpeechVoice s(ps.createVoice);
    int ran = 0;
    s.whenReady(nullptr, [&] { ++ran; });
    QCOMPARE(ran, 0);
    s.Init_Speech();  // this voice is ready at once
    QCOMPARE(ran, 1);
    QVERIFY(s.Speech_OK);
}

void TstSpeechVoice::destroyedWhileStarting() {
    TestPlatform tp;
    tp.voiceStartsLate = true;
    PlatformServices ps = tp.make();
    int ran = 0;
    {
        SpeechVoice s(ps.createVoice);
        s.Init_Speech();
        s.whenReady(nullptr, [&] { ++ran; });
    }
    QCOMPARE(ran, 0);
}

QTEST_GUILESS_MAIN(TstSpeechVoice)
#include "tst_speechvoice.moc"

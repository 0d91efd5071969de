// The speech voice: creation with its test utterance, purge, release, and the guarded calls.
#include "services/SpeechVoice.h"

#include "services/ServicesLog.h"

SpeechVoice::SpeechVoice(VoiceEngineFactory f) : factory(std::move(f)) {}

SpeechVoice::~SpeechVoice() {
    // The engine goes before the waiters it could still report to.
    Voice.reset();
}

void SpeechVoice::Init_Speech() {
    // Any failure ends here silently: the program goes on without speech.
    Speech_OK = false;
    state = StartState::Starting;
    // A voice made earlier goes first, and with it any start-up it still had under way.
    Voice.reset();
    Voice = factory ? factory() : nullptr;
    if (!Voice) {
        qCInfo(lcServices) << "no speech engine; speech is off";
        started(false);
        return;
    }
    // The engine may come up in the background; the caller does not wait for it.
    Voice->startUp(QStringLiteral(" "), VoiceEngine::SpeakPunctuation,
                   [this](bool ok) { started(ok); });
}

void SpeechVoice::started(bool ok) {
    if (state != StartState::Starting) return;
    state = ok ? StartState::Ready : StartState::Failed;
    Speech_OK = ok;
    std::vector<Waiter> waiters;
    waiters.swap(readyWaiters);
    if (!ok) {
        qCInfo(lcServices) << "the speech voice did not come up; speech is off";
        return;
    }
    qCInfo(lcServices) << "the speech voice is ready";
    for (Waiter& w : waiters) {
        if (w.guarded && !w.context) continue;  // its owner is gone
        w.fn();
    }
}

void SpeechVoice::Stop_Speech() {
    if (!usable()) return;
    noteResult(Voice->speak(QStringLiteral(" "), VoiceEngine::PurgeBeforeSpeak), "purge");
}

void SpeechVoice::Release_Voice() {
    if (!Speech_OK) return;
    Voice.reset();
}

void SpeechVoice::speakText(const QString& text) {
    Stop_Speech();
    queue(text);
}

void SpeechVoice::queue(const QString& text) {
    if (!usable()) return;
    noteResult(Voice->speak(text, VoiceEngine::Async), "speak");
}

void SpeechVoice::Pause() {
    if (!usable()) return;
    noteResult(Voice->pause(), "pause");
}

void SpeechVoice::Resume() {
    if (!usable()) return;
    noteResult(Voice->resume(), "resume");
}

void SpeechVoice::noteResult(bool ok, const char* operation) {
    if (ok) return;
    // Logged on the first failure and then sparingly: a dead audio output fails every call.
    if (failures < 5 || failures % 100 == 0)
        qCWarning(lcServices) << "speech" << operation << "failed; speech stays on";
    ++failures;
}

void SpeechVoice::whenReady(QObject* context, std::function<void()> fn) {
    if (!fn) return;
    if (Speech_OK) {
        fn();
        return;
    }
    switch (state) {
        case StartState::Ready:  // released or switched off since
        case StartState::Failed:
            return;
        case StartState::NotStarted:
        case StartState::Starting:
            readyWaiters.push_back({QPointer<QObject>(context), context != nullptr, std::move(fn)});
            return;
    }
}

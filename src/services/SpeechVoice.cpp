// The speech voice: creation with its test utterance, purge, release, and the guarded calls.
#include "services/SpeechVoice.h"

#include "services/ServicesLog.h"

SpeechVoice::SpeechVoice(VoiceEngineFactory f) : factory(std::move(f)) {}

void SpeechVoice::Init_Speech() {
    // Any failure ends here silently: the program goes on without speech.
    Speech_OK = false;
    Voice = factory ? factory() : nullptr;
    if (!Voice) {
        qCInfo(lcServices) << "no speech engine; speech is off";
        return;
    }
    if (!Voice->speak(QStringLiteral(" "), VoiceEngine::SpeakPunctuation)) {
        qCInfo(lcServices) << "the speech test utterance failed; speech is off";
        return;
    }
    Speech_OK = true;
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
    if (Speech_OK) {
        fn();
        return;
    }
    readyWaiters.emplace_back(context, std::move(fn));
}

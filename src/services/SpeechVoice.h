#pragma once
// The one text-to-speech voice: created and tested at start-up, purged, released at shut-down.
//
// Engines take up to seconds to come up, so Init_Speech only starts the voice: Speech_OK turns
// true later, once the engine is ready and has spoken its test text, and stays false when no
// engine comes up. Texts asked for before then are dropped, as for any time Speech_OK is false;
// work that needs the voice at start-up waits for it through whenReady.
//
// Once the start-up test passed, a failing Speak, Pause or Resume is logged and otherwise
// ignored: the voice stays in use, so a passing fault of the audio output does not silence the
// program for the rest of the run. After Release_Voice every operation does nothing.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/VoiceEngine.h"

class SpeechVoice {
public:
    explicit SpeechVoice(VoiceEngineFactory factory);
    ~SpeechVoice();
    SpeechVoice(const SpeechVoice&) = delete;
    SpeechVoice& operator=(const SpeechVoice&) = delete;

    std::unique_ptr<VoiceEngine> Voice;
    bool Speech_OK = false;

    void Init_Speech();
    void Stop_Speech();
    void Release_Voice();

    // Speaking a text: Stop_Speech, then queue the text asynchronously. Nothing while
    // Speech_OK is false or after the release.
    void speakText(const QString& text);
    // The voice's own operations, guarded the same way.
    void queue(const QString& text);  // Speak with flag 1
    void Pause();
    void Resume();

    // Runs fn once the voice works (Speech_OK true): at once when it already does, never when it
    // does not come up. Dropped when context is destroyed first.
    void whenReady(QObject* context, std::function<void()> fn);

    enum class StartState { NotStarted, Starting, Ready, Failed };
    StartState startState() const { return state; }

    // How many voice calls failed after a good start (for diagnostics and tests).
    int failedCalls() const { return failures; }

private:
    bool usable() const { return Speech_OK && Voice; }
    void noteResult(bool ok, const char* operation);
    void started(bool ok);

    struct Waiter {
        QPointer<QObject> context;
        bool guarded;  // false: no context was given, nothing can drop it
        std::function<void()> fn;
    };

    VoiceEngineFactory factory;
    std::vector<Waiter> readyWaiters;
    StartState state = StartState::NotStarted;
    int failures = 0;
};

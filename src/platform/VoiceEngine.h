#pragma once
// A text-to-speech voice as the program uses it: speak with the engine's flags, pause, resume.
#include <QString>
#include <functional>
#include <memory>

class VoiceEngine {
public:
    // The speak flags the program passes; they combine as bits.
    enum SpeakFlag {
        Async = 1,             // queue behind what is speaking and return at once
        PurgeBeforeSpeak = 2,  // drop everything queued or speaking, then speak
        SpeakPunctuation = 64  // synchronous, punctuation read as words
    };

    virtual ~VoiceEngine() = default;
    // Speaks text. Without Async the call returns when the utterance is done (bounded in time).
    // Returns false when the engine failed.
    virtual bool speak(const QString& text, int flags) = 0;
    virtual bool pause() = 0;
    virtual bool resume() = 0;

    // Brings the voice into use: once the engine is up, it speaks the test text with the given
    // flags, then calls done(true); done(false) when no engine can be made or the test text
    // fails. Called once, right after creation. Engines that are set up in the background call
    // done later, on the thread that called startUp; the rest may call it before returning.
    // done is never called after the engine is destroyed.
    virtual void startUp(const QString& testText, int testFlags, std::function<void(bool)> done) {
        done(speak(testText, testFlags));
    }
};

// Creates the voice; returns nullptr when no speech engine is installed. The voice may still
// be starting (see startUp).
using VoiceEngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

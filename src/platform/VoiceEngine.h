#pragma once
// A text-to-speech voice as the program uses it: speak with the engine's flags, pause, resume.
#include <QString>
#include <functional>
#include <memory>

class VoiceEngine {
public:
    // The speak flags the program passes; they combine as bits.
    enum SpeakFlag {
        Async = 1,            // queue behind what is speaking and return at once
        PurgeBeforeSpeak = 2, // drop everything queued or speaking, then speak
        SpeakPunctuation = 64 // synchronous, punctuation read as words
    };

    virtual ~VoiceEngine() = default;
    // Speaks text. Without Async the call returns when the utterance is done (bounded in time).
    // Returns false when the engine failed.
    virtual bool speak(const QString& text, int flags) = 0;
    virtual bool pause() = 0;
    virtual bool resume() = 0;
};

// Creates the voice; returns nullptr when no speech engine is installed.
using VoiceEngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

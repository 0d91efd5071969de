#pragma once
// The one text-to-speech voice: created and tested at start-up, purged, released at shut-down.
#include <memory>

#include "platform/VoiceEngine.h"

class SpeechVoice {
public:
    explicit SpeechVoice(VoiceEngineFactory factory);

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

private:
    VoiceEngineFactory factory;
};

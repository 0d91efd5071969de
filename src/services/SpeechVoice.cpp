#include "services/SpeechVoice.h"

SpeechVoice::SpeechVoice(VoiceEngineFactory f) : factory(std::move(f)) {}
void SpeechVoice::Init_Speech() {}
void SpeechVoice::Stop_Speech() {}
void SpeechVoice::Release_Voice() {}
void SpeechVoice::speakText(const QString&) {}
void SpeechVoice::queue(const QString&) {}
void SpeechVoice::Pause() {}
void SpeechVoice::Resume() {}

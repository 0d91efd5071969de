#pragma once
// Spoken forms of signals and admin messages: the two normalisers that rewrite texts written
// for the eye into texts a speech engine reads well, and the procedures that speak the current
// signal and admin messages or give the read mode the spoken form of a listed signal.
#include <QString>
#include <array>

class SpeechVoice;

namespace SignalSpeech {

// For the current signal: currency codes in words, "frx" dropped.
QString DTS_Check_CB_Text(const QString& text);
// For active and expired signals: underscores dropped, directions and numbers set apart.
QString DTS_Check_Text(const QString& text);

// Speaks an admin message ("USD" spelled out) when a voice exists.
void Speak_AdminMsg(SpeechVoice& speech, const QString& message);
// Speaks the current signal as the signal box shows it (the text of txtCB) when a voice exists.
void Speak_CB(SpeechVoice& speech, const QString& shownSignal);
// The spoken form of entry index of the read-mode copy of the active (or expired) signals; the
// empty text for an empty entry or an index outside 0 to 145.
QString Speak_AB(const std::array<QString, 146>& AB_Read, int RM_AB_Idx);
QString Speak_EB(const std::array<QString, 146>& EB_Read, int RM_EB_Idx);

}  // namespace SignalSpeech

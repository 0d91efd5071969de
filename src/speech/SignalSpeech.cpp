/*
 * Turns signal texts written for the eye into text a speech engine reads well. Each text has the
 * blanks at both ends trimmed, then an ordered replacement table is run over it: a short table for
 * the current signal, and a longer one for the read-mode signal lists that is built once, on first
 * use. The speaking procedures return at once when there is no voice. Speak_AB and Speak_EB only
 * return text for the read mode to speak, and give the empty text for an index outside the 146
 * entries.
 */
#include "speech/SignalSpeech.h"

#include "services/SpeechVoice.h"
#include "services/TextUtil.h"

using TextUtil::Replacements;

namespace SignalSpeech {
namespace {

// The rules run in list order, so "frx" is removed first and "USD" is expanded before "EUR". For
// example, "EURUSD" becomes "EUR(U,S,D)" and then "(Euro)(U,S,D)".
const Replacements& cbRules() {
    static const Replacements list = {
        {QStringLiteral("frx"), QString()},
        {QStringLiteral("USD"), QStringLiteral("(U,S,D)")},
        {QStringLiteral("CHF"), QStringLiteral("(Swiss Franc)")},
        {QStringLiteral("JPY"), QStringLiteral("(Japanese Yen)")},
        {QStringLiteral("CAD"), QStringLiteral("(Canadian Dollor)")},
        {QStringLiteral("GBP"), QStringLiteral("(Great British Pound)")},
        {QStringLiteral("AUD"), QStringLiteral("(Australian Dollor)")},
        {QStringLiteral("NZD"), QStringLiteral("(Newzealand Dollor)")},
        {QStringLiteral("EUR"), QStringLiteral("(Euro)")},
    };
    return list;
}

// Later rules search the output of earlier ones. For example, "14h00" first becomes "14hundred"
// through the h00 rule, and then "(14)hundred" through the 14 rule. "EURUSD_UP" goes to
// "EURUSDUP", then "EURUSD,UP", then "EUR(U S)(D),UP".
const Replacements& listRules() {
    static const Replacements list = [] {
        Replacements r = {
            {QStringLiteral("_"), QString()},
            {QStringLiteral("DOWN"), QStringLiteral(",DOWN")},
            {QStringLiteral("UP"), QStringLiteral(",UP")},
            {QStringLiteral("frx"), QStringLiteral(",for(x)")},
            {QStringLiteral("h00"), QStringLiteral("hundred")},
            {QStringLiteral("GBP"), QStringLiteral("Great British Pound")},
            {QStringLiteral("JPY"), QStringLiteral("Japanese Yen")},
            {QStringLiteral("CAD"), QStringLiteral("Canadian")},
            {QStringLiteral("AUD"), QStringLiteral("Austrailian Dollar")},
            {QStringLiteral("USD"), QStringLiteral("(U S)(D)")},
            {QStringLiteral("*H"), QString()},
        };
        // "01".."09" lose their leading zero; "10".."24" keep both digits.
        for (int n = 1; n <= 9; ++n)
            r.append({QStringLiteral("0%1").arg(n), QStringLiteral("(%1)").arg(n)});
        // These two-digit rules match anywhere in the text, including inside longer numbers, and
        // they run after every "0n" rule has already rewritten the text.
        for (int n = 10; n <= 24; ++n)
            r.append({QString::number(n), QStringLiteral("(%1)").arg(n)});
        for (int n : {30, 40, 50}) r.append({QString::number(n), QStringLiteral("(%1)").arg(n)});
        return r;
    }();
    return list;
}

// The index is checked against the array bounds before it is read, so callers may step past either
// end and get the empty text.
QString spokenEntry(const std::array<QString, 146>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return DTS_Check_Text(TextUtil::trimBlanks(list[index]));
}

}  // namespace

// The text is trimmed before replacement, so blanks at either end never reach the voice.
QString DTS_Check_CB_Text(const QString& text) {
    return TextUtil::replaceAll(TextUtil::trimBlanks(text), cbRules());
}

QString DTS_Check_Text(const QString& text) {
    return TextUtil::replaceAll(TextUtil::trimBlanks(text), listRules());
}

// Only "USD" is rewritten here, with the list spelling "(U S)(D)" rather than the current signal's
// "(U,S,D)". The message is not trimmed.
void Speak_AdminMsg(SpeechVoice& speech, const QString& message) {
    if (!speech.Speech_OK) return;
    QString text = message;
    text.replace(QStringLiteral("USD"), QStringLiteral("(U S)(D)"));
    speech.speakText(text);
}

// The shown text is trimmed here and again inside DTS_Check_CB_Text; trimming twice gives the same
// result.
void Speak_CB(SpeechVoice& speech, const QString& shownSignal) {
    if (!speech.Speech_OK) return;
    speech.speakText(DTS_Check_CB_Text(TextUtil::trimBlanks(shownSignal)));
}

QString Speak_AB(const std::array<QString, 146>& AB_Read, int RM_AB_Idx) {
    return spokenEntry(AB_Read, RM_AB_Idx);
}

QString Speak_EB(const std::array<QString, 146>& EB_Read, int RM_EB_Idx) {
    return spokenEntry(EB_Read, RM_EB_Idx);
}

}  // namespace SignalSpeech

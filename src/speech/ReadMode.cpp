// The keyboard read mode: the key table and the spoken help of its two sections.
#include "speech/ReadMode.h"

#include "services/AppContext.h"
#include "services/SpeechVoice.h"

namespace {

// The help of each section, joined from its pieces with nothing added between them.
QString helpText(int section) {
    if (section == 0)
        return QStringLiteral("Read Mode, Signals. Press (F2)") +
               QStringLiteral(" for the current Signal, (F3) or (F4)") +
               QStringLiteral(" to read (UP) or (DOWN) the Active Signals,") +
               QStringLiteral(" and Press (F5) or (F6) to read (UP or DOWN)") +
               QStringLiteral(" the Expired Signals. Press (F8) to pause reading Signals.");
    if (section == 1)
        return QStringLiteral("Read Mode, News, Press (F2) to repeat") +
               QStringLiteral(" the current News/Ad, Press (F3)") +
               QStringLiteral(" or (F4) to move (UP) or (DOWN) the") +
               QStringLiteral(" news/ad listing. Press (F8) to pause News reading,") +
               QStringLiteral(" ,Press (F5) to open the current new/ad in your web browser.") +
               QStringLiteral(" Press (F9) to (here) all current news/ad listings.");
    return {};
}

}  // namespace

ReadMode::ReadMode(AppContext& c, SorrelDefs1& s, NewsSubsystem& n, ReadModeHost& h, QObject* parent)
    : QObject(parent), ctx(c), sorrel(s), news(n), host(h) {}

void ReadMode::frmMainlayout_Form_KeyDown(int KeyCode, int Shift) {
    Q_UNUSED(Shift);  // Shift, Ctrl and Alt change nothing
    if (!ctx.speech.Speech_OK) return;
    constexpr int F1 = 112;
    if (KeyCode == F1) {
        RM_Section = RM_Section + 1 > 1 ? 0 : RM_Section + 1;
        Speak_Read_Mode_Help();
    }
}

void ReadMode::Speak_Read_Mode_Help() {
    if (!ctx.speech.Speech_OK) return;
    ctx.speech.speakText(helpText(RM_Section));
}

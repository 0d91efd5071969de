// The keyboard read mode: the key table of its two sections, the spoken help, read all, the
// news link and the talking-alerts switch.
#include "speech/ReadMode.h"

#include <QLoggingCategory>
#include <QWidget>

#include "member/SorrelDefs1.h"
#include "news/NewsSubsystem.h"
#include "news/ScrollLabelDefs1.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"
#include "services/TextUtil.h"
#include "speech/SignalSpeech.h"

Q_LOGGING_CATEGORY(lcReadMode, "corvane.speech.readmode")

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

constexpr int kSignalSlots = 146;

// Slot i of a read-mode signal list, trimmed; past either end of the table the slot counts as
// empty, so stepping down from the last slot ends there.
bool slotFilled(const std::array<QString, kSignalSlots>& list, int i) {
    if (i < 0 || i >= kSignalSlots) return false;
    return !TextUtil::trimBlanks(list[i]).isEmpty();
}

// Up and down in one signal list: F3/F5 move up, F4/F6 down, with the start and end texts
// joined to the signal spoken there.
struct SignalList {
    const std::array<QString, kSignalSlots>& read;
    int32_t& idx;
    QString (*spoken)(const std::array<QString, kSignalSlots>&, int);
    const char* beginText;
    const char* endText;

    QString up() {
        idx -= 1;
        if (idx >= 0) return spoken(read, idx);
        idx = 0;
        return QLatin1String(beginText) + spoken(read, idx);
    }
    QString down() {
        idx += 1;
        if (slotFilled(read, idx)) return spoken(read, idx);
        idx -= 1;
        return QLatin1String(endText) + spoken(read, idx);
    }
};

}  // namespace

ReadMode::ReadMode(AppContext& c, SorrelDefs1& s, NewsSubsystem& n, ReadModeHost& h,
                   QObject* parent)
    : QObject(parent), ctx(c), sorrel(s), news(n), host(h) {}

void ReadMode::frmMainlayout_Form_KeyDown(int KeyCode, int Shift) {
    Q_UNUSED(Shift);                    // Shift, Ctrl and Alt change nothing
    if (!ctx.speech.Speech_OK) return;  // no voice: no key does anything, F5 and F12 included

    switch (KeyCode) {
        case F1:
            RM_Section = RM_Section + 1 > 1 ? 0 : RM_Section + 1;
            Speak_Read_Mode_Help();
            return;
        case F12:
            Switch_Talking_Alerts();
            return;
        case F8:
            // Only the voice's own pause: nothing is purged or spoken.
            if (RM_Paused) {
                RM_Paused = false;
                ctx.speech.Resume();
            } else {
                RM_Paused = true;
                ctx.speech.Pause();
            }
            return;
        default:
            break;
    }
    if (RM_Section == 0)
        signalsKey(KeyCode);
    else if (RM_Section == 1)
        newsKey(KeyCode);
}

void ReadMode::signalsKey(int KeyCode) {
    SignalList active{sorrel.AB_Read, RM_AB_Idx, &SignalSpeech::Speak_AB,
                      "Begining of Active Signals", "End of Active Signals"};
    SignalList expired{sorrel.EB_Read, RM_EB_Idx, &SignalSpeech::Speak_EB,
                       "Begining of Expired Signals", "End of Expired Signals"};
    switch (KeyCode) {
        case F2:
            if (TextUtil::trimBlanks(host.currentSignalText()).isEmpty())
                speak(QStringLiteral("No current Signal"));
            else
                SignalSpeech::Speak_CB(ctx.speech, host.currentSignalText());
            break;
        case F3:
            speak(active.up());
            break;
        case F4:
            speak(active.down());
            break;
        case F5:
            speak(expired.up());
            break;
        case F6:
            speak(expired.down());
            break;
        default:
            break;  // F9 and every other key: nothing in this section
    }
}

void ReadMode::newsKey(int KeyCode) {
    const int32_t count = news.scroll().News_Speech_Count;
    switch (KeyCode) {
        case F2:
            speak(newsItem(RM_News_Idx));
            break;
        case F9: {
            QString all = QStringLiteral("Reeding All News/Ads Until End ");
            for (int i = 0; i < qMin(count, ScrollLabelDefs1::Rows); ++i)
                all += QLatin1Char(' ') + newsItem(i);
            all += QStringLiteral(" End of News/Ads.");
            speak(all);
            break;
        }
        case F3:
            RM_News_Idx -= 1;
            if (RM_News_Idx >= 0) {
                speak(newsItem(RM_News_Idx));
            } else {
                RM_News_Idx = 0;
                speak(QStringLiteral("Begining of News/Ads.") + newsItem(0));
            }
            break;
        case F4:
            RM_News_Idx += 1;
            if (RM_News_Idx >= count) {
                speak(QStringLiteral("END of News/Ads."));
                RM_News_Idx = count > 0 ? count - 1 : 0;
            } else {
                speak(newsItem(RM_News_Idx));
            }
            break;
        case F5:
            // Nothing is spoken; the shell opener takes web addresses only and logs the rest
            // ("N/A" of an empty entry included).
            ctx.helpers.Open_With_Shell(qobject_cast<QWidget*>(parent()),
                                        TextUtil::trimBlanks(newsLink(RM_News_Idx)), 3, 0);
            break;
        default:
            break;  // F6 and every other key: nothing in this section
    }
}

void ReadMode::Speak_Read_Mode_Help() {
    if (!ctx.speech.Speech_OK) return;
    speak(helpText(RM_Section));
}

void ReadMode::Switch_Talking_Alerts() {
    Settings& settings = ctx.settings;
    const double v = TextUtil::leadingNumber(settings.Options[2].Value);
    settings.Options[2].setValue(NumberText::general(1 - v));
    // The confirmation tells the state the switch leaves, as the option flag reads the new
    // value: a hand-edited "3" (on) becomes "-2" (off) and must not be announced as on.
    settings.Apply_Options();
    const bool nowOn = settings.Opt_Talking_Alerts == 1;
    speak(nowOn ? QStringLiteral("Talking Alerts, ON") : QStringLiteral("Talking Alerts, OFF"));
    settings.Save_Options();
    if (!settings.lastFileError.isEmpty())
        qCWarning(lcReadMode) << "talking alerts switched but not saved:" << settings.lastFileError;
    // The box speaks its message only with talking alerts on: switched on, its text replaces
    // the spoken confirmation; switched off, it stays silent.
    host.AdminMsgBox(nowOn ? QStringLiteral("Talking Alerts [ON]")
                           : QStringLiteral("Talking Alerts OFF"));
}

void ReadMode::speak(const QString& text) {
    // Purges what is being said, then queues: every key cuts off the text before it.
    ctx.speech.speakText(text);
}

QString ReadMode::newsItem(int i) const {
    const ScrollLabelDefs1& list = news.scroll();
    const QString entry = i >= 0 && i < ScrollLabelDefs1::Rows ? list.News_Speech[i] : QString();
    return Helpers::Get_Field(entry, 0, QStringLiteral("|"));
}

QString ReadMode::newsLink(int i) const {
    const ScrollLabelDefs1& list = news.scroll();
    const QString entry = i >= 0 && i < ScrollLabelDefs1::Rows ? list.News_Speech[i] : QString();
    return Helpers::Get_Field(entry, 1, QStringLiteral("|"));
}

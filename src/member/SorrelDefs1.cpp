/*
 * Holds the member state that each reply rewrites, and the dispatch that fills it.
 * Clear_Server_Data resets the per-reply fields before a walk. Process_Server_Tag runs once per
 * parsed tag and reads the key and value from the parser's first slot. Check_New_CB_Alarm runs
 * after the walk and decides from CB_Text and Server_TS whether to raise an alert. The
 * message-line lists survive across replies until an am_clear tag empties them.
 */
#include "member/SorrelDefs1.h"

#include <algorithm>
#include <limits>

#include "member/MemberLog.h"
#include "member/MemberProtocol.h"
#include "member/MemberReplyUi.h"
#include "services/JXParseTagDefs1.h"
#include "services/TextUtil.h"

using TextUtil::trimBlanks;

namespace {
// Clamps rather than wraps: a code of 5000000000 reads as 2147483647.
int32_t toInt32(qint64 v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

void SorrelDefs1::Clear_Server_Data(JXParseTagDefs1& parser) {
    AB_Count = 0;
    EB_Count = 0;
    Error_Msg.clear();
    // Reset to -1 so that a reply without a vtk_error tag carries no error; the poll timer treats
    // 0 and above as an error.
    Error_Code = -1;
    Mbr_Date.clear();
    Mbr_Exp_Date.clear();
    CB_Text.clear();
    for (auto& s : parser.Tag_Names) s.clear();
    for (auto& s : parser.Tag_Values) s.clear();
    for (auto& s : AB_Bets) s.clear();
    for (auto& s : EB_Bets) s.clear();
}

void SorrelDefs1::Clear_AM_Data() {
    for (auto& s : AM_Msgs) s.clear();
    for (auto& s : AM_Links) s.clear();
    for (auto& s : AM_Colors) s.clear();
    AM_Text.clear();
    AM_Char_Pos = 1;
    AM_Index = -1;
    AM_Last = -1;
}

int32_t SorrelDefs1::Get_Last_AM_Index() const {
    // Returns the index before the first empty message: -1 when slot 0 is empty, and AmSlots - 1
    // when no slot is empty. Entries after a gap are not counted.
    for (int i = 0; i < AmSlots; ++i)
        if (AM_Msgs[i].isEmpty()) return i - 1;
    return AmSlots - 1;
}

QString SorrelDefs1::Unescape_Value(const QString& value) {
    // Each pair maps an escape to its text; "~" maps to the \SQ escape, which the third pair maps
    // to an apostrophe, and a doubled backslash maps to one.
    static const TextUtil::Replacements list = {
        {QStringLiteral("~"), QStringLiteral("\\SQ")},
        {QStringLiteral("\\\\"), QStringLiteral("\\")},
        {QStringLiteral("\\SQ"), QStringLiteral("'")},
        {QStringLiteral("\\EQL"), QStringLiteral("=")},
        {QStringLiteral("\\LT"), QStringLiteral("<")},
        {QStringLiteral("\\GT"), QStringLiteral(">")},
    };
    return TextUtil::replaceAll(value, list);
}

void SorrelDefs1::Process_Server_Tag(JXParseTagDefs1& parser, MemberReplyUi& ui) {
    const QString key = parser.Tag_Names[0];
    const QString value = parser.Tag_Values[0];

    if (key == QLatin1String("vtk_mbr_level")) {
        if (Logged_In) ui.Show_Mbr_Level(value);
    } else if (key == QLatin1String("vtk_client_version")) {
        // Nothing is shown when the server names this client's own version. A newer version is
        // announced once, until another value arrives or a new log-in clears Last_Client_Version.
        if (value != Last_Client_Version && value != MemberProtocol::ClientVersion) {
            Last_Client_Version = value;
            ui.AdminMsgBox(QStringLiteral("Version ") + value +
                           QStringLiteral(" is now available\r\nPlease visit:\r\n") +
                           ui.clientPageAddress +
                           QStringLiteral("\r\nto update you're version and then log-in again, "
                                          "thank you."));
        }
    } else if (key == QLatin1String("vtk_am_update")) {
        if (value != Last_AM_Update) {
            Last_AM_Update = value;
            // The block is appended to the reply text being walked, at most once per distinct
            // value, and only while the whole stays within MaxTagBufChars.
            if (parser.Tag_Buf.size() + value.size() <= MaxTagBufChars)
                parser.Tag_Buf += value;
            else
                qCWarning(lcMember) << "message-line block not walked: reply text too long";
        }
    } else if (key == QLatin1String("vtk_access_denied")) {
        if (value == QLatin1String("yes")) Conn_State = 4;
    } else if (key == QLatin1String("vtk_client_id")) {
        Client_ID = value;
    } else if (key == QLatin1String("vtk_admin_msg")) {
        if (value != Last_Admin_Msg) {
            Last_Admin_Msg = value;
            if (value == QLatin1String("[alarm_test]")) {
                Alarm_Trigger = 2;
                ui.AdminMsgBox(QStringLiteral("[This is only a test.]"));
            } else {
                ui.AdminMsgBox(value);
            }
        }
    } else if (key == QLatin1String("vtk_banner_url")) {
        // Taken and ignored.
    } else if (key == QLatin1String("vtk_server_ts")) {
        Server_TS = value;
        ui.showServerTimeStamp(value);
    } else if (key == QLatin1String("vtk_cb")) {
        CB_Text = value;
    } else if (key == QLatin1String("vtk_ab")) {
        // The list holds 146 entries; further ones in the same reply are dropped.
        if (AB_Count < BetSlots) AB_Bets[AB_Count++] = value;
    } else if (key == QLatin1String("vtk_eb")) {
        if (EB_Count < BetSlots) EB_Bets[EB_Count++] = value;
    } else if (key == QLatin1String("vtk_error")) {
        Error_Msg = value;
        // A code that is missing or not a number reads as 0, so the reply still counts as one
        // that held an error: the box is shown and polling stops, nobody is logged out. A
        // negative code is kept, and polling goes on.
        Error_Code = toInt32(TextUtil::wholeNumber(parser.Tag_Values[1]));
        ui.errorBox(Error_Msg);
        // Only a member still logged in is logged out: the button's handler would otherwise
        // take its log-in branch.
        if ((Error_Code == 1 || Error_Code == 2) && Logged_In && ui.alive()) ui.logOut();
    } else if (key == QLatin1String("vtk_acct_active")) {
        if (value == QLatin1String("yes")) {
            Acct_Status = 1;
            ui.showAccountStatus(QStringLiteral("Account Status: Active"));
        } else {
            ui.showAccountStatus(QStringLiteral("Account Status: In-active"));
            // The walk cleared Mbr_Exp_Date, so it holds only what an earlier vtk_exp_date in this
            // reply set; if that tag comes later, this line reads "Expires: " until the tag
            // arrives.
            ui.showExpiry(QStringLiteral("Expires: ") + Mbr_Exp_Date);
            ui.showMemberDate(QString());
            Acct_Status = 2;
        }
    } else if (key == QLatin1String("vtk_date")) {
        Mbr_Date = value;
        ui.showMemberDate(value);
    } else if (key == QLatin1String("vtk_exp_date")) {
        // "none" shows as "Expires: N/A" and "99-Dec-99" as "Expires: *LIFETIME"; any other value
        // is shown after "Expires: ".
        Mbr_Exp_Date = value == QLatin1String("none") ? QStringLiteral("N/A") : value;
        ui.showExpiry(Mbr_Exp_Date == QLatin1String("99-Dec-99")
                          ? QStringLiteral("Expires: *LIFETIME")
                          : QStringLiteral("Expires: ") + Mbr_Exp_Date);
    } else if (key == QLatin1String("am_clear")) {
        if (value == QLatin1String("yes")) Clear_AM_Data();
    } else if (key == QLatin1String("am_dat")) {
        // Entries past index 255 are dropped; a changed block clears the lists before its
        // own entries, so only odd entries of the raw pass can land here.
        if (AM_Last + 1 >= AmSlots || AM_Last + 1 < 0) return;
        ++AM_Last;
        AM_Msgs[AM_Last] = trimBlanks(Unescape_Value(value));
        // The link and colour are taken only when the next tags, in slots 1 and 2, carry those
        // names; otherwise the entry keeps whatever its slot already held.
        if (parser.Tag_Names[1] == QLatin1String("am_lnk"))
            AM_Links[AM_Last] = trimBlanks(Unescape_Value(parser.Tag_Values[1]));
        if (parser.Tag_Names[2] == QLatin1String("am_clr"))
            AM_Colors[AM_Last] = trimBlanks(parser.Tag_Values[2]);
    }
}

void SorrelDefs1::Check_New_CB_Alarm() {
    const qsizetype gmt = CB_Text.indexOf(QLatin1String("GMT"), 0, Qt::CaseInsensitive);
    if (gmt < 0) return;
    // A "GMT" within the first five characters has no complete time tag before it.
    if (gmt < 5) return;
    // Takes the eight characters that start five before "GMT": in "Buy 14:20GMT" that is
    // "14:20GMT", which the alarm check reads as hour 14 and minute tens 2.
    const QString tag = CB_Text.mid(gmt - 5, 8);
    if (tag != Last_CB_Time && Is_CB_Alarm_Time(Server_TS, tag)) {
        Last_CB_Time = tag;
        Alarm_Trigger = 1;
    }
}

bool SorrelDefs1::Is_CB_Alarm_Time(const QString& ts, const QString& tag) {
    auto digits = [](const QString& s, int pos, int len) {
        return TextUtil::wholeNumber(s.mid(pos, len));
    };
    // Both texts are read by position as "HH:MM": the hour at 0, the minute's tens at 3 and its
    // units at 4.
    const qint64 serverHour = digits(ts, 0, 2);
    const qint64 serverTens = digits(ts, 3, 1);
    const qint64 serverUnits = digits(ts, 4, 1);
    const qint64 tagHour = digits(tag, 0, 2);
    const qint64 tagTens = digits(tag, 3, 1);

    // The server time must lie in the first five minutes of its ten-minute block.
    if (serverUnits < 0 || serverUnits > 4) return false;
    // True in the first half of the ten-minute block before the tag's: for tag 14:20, server 14:13
    // gives true and 14:17 gives false.
    if (tagTens >= 1 && tagTens <= 5) return serverHour == tagHour && serverTens == tagTens - 1;
    // A tag on the hour looks back across the hour: for tag 00:05, server 23:52 gives true,
    // because hour 0 wraps to 23.
    if (tagTens == 0) return serverTens == 5 && serverHour == (tagHour == 0 ? 23 : tagHour - 1);
    return false;
}

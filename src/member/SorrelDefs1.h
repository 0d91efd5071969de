#pragma once
// The member connection's state: who is logged in, the poll state, the last reply's data, the
// pending alert and the message-line lists. One instance lives in the application object.
// Also the procedures that work on that state alone: the dispatch of one reply tag, the resets,
// the message-line index, the alert trigger and its time-window test.
#include <QString>
#include <array>
#include <cstdint>

class JXParseTagDefs1;
class MemberReplyUi;

class SorrelDefs1 {
public:
    static constexpr int BetSlots = 146;
    static constexpr int AmSlots = 256;

    bool Logged_In = false;
    uint8_t Conn_State = 0;
    QString Mbr_Email;
    QString Mbr_PW;
    QString Mbr_Level;
    QString Client_ID;
    QString Server_TS;
    QString Last_Admin_Msg;
    QString Last_AM_Update;
    QString Last_Client_Version;
    QString Last_CB_Time;
    int32_t Alarm_Trigger = 0;
    int32_t Acct_Status = 0;
    QString Error_Msg;
    int32_t Error_Code = -1;
    QString Mbr_Date;
    QString Mbr_Exp_Date;
    QString CB_Text;
    std::array<QString, BetSlots> AB_Bets, EB_Bets;
    int32_t AB_Count = 0, EB_Count = 0;
    std::array<QString, BetSlots> AB_Read, EB_Read;
    std::array<QString, AmSlots> AM_Msgs, AM_Links, AM_Colors;
    int32_t AM_Last = 0;
    QString AM_Text;
    int32_t AM_Char_Pos = 0;
    int32_t AM_Index = 0;

    // Values of the main window kept here.
    bool Splash_Active = false;
    QString Main_Caption;
    bool Alarm_On = false;

    // Resets the per-reply data and the parser's sixteen pairs.
    void Clear_Server_Data(JXParseTagDefs1& parser);
    void Clear_AM_Data();
    int32_t Get_Last_AM_Index() const;

    // Acts on the parser's current tag (Tag_Names(0) is its key).
    void Process_Server_Tag(JXParseTagDefs1& parser, MemberReplyUi& ui);
    static QString Unescape_Value(const QString& value);

    // Arms Alarm_Trigger 1 when CB_Text carries a new time tag inside the alert window.
    void Check_New_CB_Alarm();
    // True while the server time stamp ts lies in the first five minutes of the ten-minute
    // block just before the block of the time tag (e.g. "14h23" and "14h30GMT").
    static bool Is_CB_Alarm_Time(const QString& ts, const QString& tag);

    // The signal text with a line break after its direction markers.
    static QString Format_Bet_Text(const QString& text);

    // Guards against a reply whose message-line blocks keep appending to the walk: past this
    // size of Tag_Buf (in characters) a changed block is remembered but no longer appended.
    // Four times the reply limit leaves room for every well-formed reply.
    static constexpr int MaxTagBufChars = 4 * 65535;
};

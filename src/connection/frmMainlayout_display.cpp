// What the main window shows of the member connection: the admin-message box, the current,
// active and expired signals with their scroll bars, the alarm switch, the membership and SMS
// pictures, and the scrolling message line.
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "connection/frmMainlayout.h"
#include "member/SorrelDefs1.h"
#include "platform/ActiveLink.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "services/Settings.h"
#include "services/TextUtil.h"
#include "speech/SignalSpeech.h"

using Style::bgr;

namespace {

// Sets both the Base and Window roles, so the colour shows whichever one the style fills. Colours
// are written 0x00BBGGRR and converted by bgr, so 0x00000064 is a dark red.
void setBackColor(QPlainTextEdit* box, uint32_t colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, bgr(colour));
    pal.setColor(QPalette::Window, bgr(colour));
    box->setPalette(pal);
}

// The message line's colour names, looked up in lower case.
uint32_t amColour(const QString& name) {
    // Every key is lower case and the name is lowered before the lookup, so "Dark Blue" matches
    // too, and a name not in the table gives white. Values use the same 0x00BBGGRR order, which is
    // why red is 0x000000FF.
    static const QHash<QString, uint32_t> table{
        {QStringLiteral("white"), 0x00FFFFFF},        {QStringLiteral("light gray"), 0x00C0C0C0},
        {QStringLiteral("dark gray"), 0x005C5C5C},    {QStringLiteral("pink"), 0x00C0C0FF},
        {QStringLiteral("red"), 0x000000FF},          {QStringLiteral("cyan"), 0x00FFFF00},
        {QStringLiteral("light green"), 0x00C0FFC0},  {QStringLiteral("green"), 0x0000FF00},
        {QStringLiteral("dark green"), 0x00007F00},   {QStringLiteral("light blue"), 0x00FFC0C0},
        {QStringLiteral("blue"), 0x00FF0000},         {QStringLiteral("dark blue"), 0x007F0000},
        {QStringLiteral("light purple"), 0x00FFC0FF}, {QStringLiteral("purple"), 0x00FF00FF},
        {QStringLiteral("aqua blue"), 0x00FF7F00},    {QStringLiteral("neon blue"), 0x00FF005C},
        {QStringLiteral("orange"), 0x00007FFF},       {QStringLiteral("yellow"), 0x0000FFFF},
        {QStringLiteral("light yellow"), 0x00C0FFFF}, {QStringLiteral("gold"), 0x0000C0FF},
    };
    return table.value(name.toLower(), 0x00FFFFFF);
}

// Entries up to 144 are read from AB_Bets and EB_Bets, so both lists need at least 145 entries.
constexpr int kLastShownBet = 144;  // with the top row at most 141 the last row reaches 144

}  // namespace

// QPlainTextEdit joins lines with a bare LF, so a box holding "a\nb" comes back as "a\r\nb".
QString frmMainlayout::boxText(const QPlainTextEdit* box) {
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// ---------------------------------------------------------------------------------------------
// Admin-message box

void frmMainlayout::AdminMsgBox(const QString& msg, const QString& second) {
    Q_UNUSED(second);
    const QString present = boxText(ui.txtAdminMsg);
    // A box holding only blanks counts as empty, so the new message replaces it rather than
    // following a blank line.
    const bool empty = TextUtil::trimBlanks(present).isEmpty();
    if (ctx.settings.Opt_Talking_Alerts == 1) SignalSpeech::Speak_AdminMsg(ctx.speech, msg);
    // Messages pile up until OK is pressed: with "A" shown and "B" arriving, the box holds
    // "A\r\nB".
    ui.txtAdminMsg->setPlainText(empty ? msg : present + QLatin1String("\r\n") + msg);
    ui.txtAdminMsg->selectAll();
    ui.fraAdminMsg->show();
    // The frame overlaps the active and expired signal frames, so raising it keeps it above them.
    ui.fraAdminMsg->raise();
}

// Emptying the box lets the next AdminMsgBox start afresh instead of appending. Last_Admin_Msg is
// reset only when it holds the alarm-test marker.
void frmMainlayout::cmdMsgOk_Click() {
    ui.fraAdminMsg->hide();
    ui.txtAdminMsg->clear();
    if (sorrel.Last_Admin_Msg == QLatin1String("[alarm_test]")) sorrel.Last_Admin_Msg.clear();
}

// ---------------------------------------------------------------------------------------------
// Signal display

void frmMainlayout::Display_CB() {
    ui.txtCB->setPlainText(SorrelDefs1::Format_Bet_Text(sorrel.CB_Text));
}

QString frmMainlayout::currentSignalText() const {
    return boxText(ui.txtCB);
}

// Clears all four rows, then fills row r from AB_Bets[top + r], where top is the scroll value, so
// top 141 shows entries 141 to 144. Empty entries leave their row blank.
void frmMainlayout::Display_AB() {
    for (auto* row : ui.txtAB) row->clear();
    const int top = ui.vsbAB->value();
    for (int row = 0; row < 4; ++row) {
        const int index = top + row;
        if (index > kLastShownBet) break;
        const QString& bet = sorrel.AB_Bets.at(index);
        ui.txtAB[row]->setPlainText(bet.isEmpty() ? QString() : SorrelDefs1::Format_Bet_Text(bet));
    }
    Display_CB();
}

// Every row is reset to empty and black first, so a row whose entry is now empty drops the
// previous bet's colour.
void frmMainlayout::Display_EB() {
    for (auto* row : ui.txtEB) {
        row->clear();
        setBackColor(row, 0x00000000);
    }
    const int top = ui.vsbEB->value();
    for (int row = 0; row < 4; ++row) {
        const int index = top + row;
        if (index > kLastShownBet) break;
        const QString& bet = sorrel.EB_Bets.at(index);
        if (bet.isEmpty()) {
            ui.txtEB[row]->clear();
            continue;
        }
        // An entry containing "win" in any case gets dark green (0x00006400). Any other non-empty
        // entry gets dark red.
        const bool won = bet.contains(QLatin1String("win"), Qt::CaseInsensitive);
        setBackColor(ui.txtEB[row], won ? 0x00006400 : 0x00000064);
        ui.txtEB[row]->setPlainText(SorrelDefs1::Format_Bet_Text(bet));
    }
    Display_CB();
}

void frmMainlayout::vsbAB_Change() {
    Display_AB();
}
void frmMainlayout::vsbAB_Scroll() {
    vsbAB_Change();
}
void frmMainlayout::vsbEB_Change() {
    Display_EB();
}
void frmMainlayout::vsbEB_Scroll() {
    vsbEB_Change();
}

// Works from the box's state after the click. A partly checked box returns before setPalette, so
// Alarm_On, the caption and the colours keep their last values.
void frmMainlayout::chkAlarm_Click() {
    QPalette pal = ui.chkAlarm->palette();
    switch (ui.chkAlarm->checkState()) {
        case Qt::Checked:
            sorrel.Alarm_On = true;
            ui.chkAlarm->setText(QStringLiteral("Alarm: ON"));
            pal.setColor(QPalette::Window, bgr(0x0000FF00));
            pal.setColor(QPalette::Button, bgr(0x0000FF00));
            pal.setColor(QPalette::WindowText, bgr(0x00000000));
            break;
        case Qt::Unchecked:
            sorrel.Alarm_On = false;
            ui.chkAlarm->setText(QStringLiteral("Alarm: OFF"));
            pal.setColor(QPalette::Window, bgr(0x000000FF));
            pal.setColor(QPalette::Button, bgr(0x000000FF));
            pal.setColor(QPalette::WindowText, bgr(0x00FFFFFF));
            break;
        default:  // greyed: the switch stays as it is
            return;
    }
    ui.chkAlarm->setPalette(pal);
}

// ---------------------------------------------------------------------------------------------
// Membership and SMS pictures

void frmMainlayout::Show_Mbr_Level(const QString& level) {
    // Levels are compared case-sensitively, so "Deluxe", an empty level or any unknown one keeps
    // the no-level and offline SMS pictures. Deluxe and executive share the active SMS picture.
    sorrel.Mbr_Level = level;
    ImageBox* mbr = ui.imgMbrLevel;
    ImageBox* sms = ui.imgSMSOffline;
    if (level == QLatin1String("standard")) {
        mbr = ui.imgMbrStandard;
        sms = ui.imgSMSInactive;
    } else if (level == QLatin1String("deluxe")) {
        mbr = ui.imgMbrDeluxe;
        sms = ui.imgSMSActive;
    } else if (level == QLatin1String("executive")) {
        mbr = ui.imgMbrExecutive;
        sms = ui.imgSMSActive;
    }
    // Each group's pictures share one place on the window, so exactly one of each is left visible.
    for (ImageBox* p : {ui.imgMbrLevel, ui.imgMbrStandard, ui.imgMbrDeluxe, ui.imgMbrExecutive})
        p->setVisible(p == mbr);
    for (ImageBox* p : {ui.imgSMSOffline, ui.imgSMSInactive, ui.imgSMSActive})
        p->setVisible(p == sms);
}

// ---------------------------------------------------------------------------------------------
// Message line

void frmMainlayout::tmrAM_Timer() {
    // Each tick shows the text from one character further on, which moves the line left. While the
    // pointer is over the label the tick is skipped and the line stands still.
    if (st.AM_Hover) return;
    ui.lblAM->setText(sorrel.AM_Text.mid(qMax(0, sorrel.AM_Char_Pos)));
    sorrel.AM_Char_Pos += 1;
    // An entry of length L lasts L + 1 ticks: 70 blanks plus a 10-character message take 81 ticks,
    // about 10 s at the 125 ms interval.
    if (sorrel.AM_Char_Pos <= sorrel.AM_Text.length()) return;

    // The line has moved out: the next entry follows from the next tick.
    sorrel.AM_Char_Pos = 0;
    sorrel.AM_Index += 1;
    // Past the last used slot the index wraps to 0. The clamp then keeps it inside 0..AmSlots-1,
    // so the at() calls below stay in range.
    if (sorrel.AM_Index > sorrel.Get_Last_AM_Index()) sorrel.AM_Index = 0;
    const int i = qBound(0, int(sorrel.AM_Index), SorrelDefs1::AmSlots - 1);
    sorrel.AM_Index = i;

    const QString& link = sorrel.AM_Links.at(i);
    ui.lblAM->setAddress(TextUtil::trimBlanks(link).isEmpty() ? QString() : link);

    const QString& colour = sorrel.AM_Colors.at(i);
    if (TextUtil::trimBlanks(colour).isEmpty()) {
        // The hover colour stays that of the last entry that named one.
        ui.lblAM->setForeColor(bgr(0x00FFFFFF));
    } else {
        ui.lblAM->setForeColor(bgr(amColour(colour)));
        ui.lblAM->setActiveForeColor(ui.lblAM->foreColor());
    }
    // The 70 leading blanks let each message start from an empty line and move in one character
    // per tick.
    sorrel.AM_Text = QString(70, QLatin1Char(' ')) + sorrel.AM_Msgs.at(i);
}

void frmMainlayout::lblAM_MouseMove(int, int, int, int) {
    st.AM_Hover = true;
}
void frmMainlayout::lblAM_MouseExit() {
    st.AM_Hover = false;
}
// Following the link is the label's own business.
void frmMainlayout::lblAM_Click() {}
void frmMainlayout::lblAM_DblClick() {
    lblAM_Click();
}

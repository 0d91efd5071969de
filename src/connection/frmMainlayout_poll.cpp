// The main window's member connection: the log-in button, the poll timer's state machine, the
// member request and the walk of its reply, and the alert step with the logo's blinking.
// The protocol itself (query, verdict, dispatch) lives in MemberProtocol and SorrelDefs1.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "connection/ConnectionLog.h"
#include "connection/frmMainlayout.h"
#include "member/MemberProtocol.h"
#include "member/MemberReplyUi.h"
#include "member/MemberTransfer.h"
#include "member/SorrelDefs1.h"
#include "platform/ImageBox.h"
#include "platform/Inet.h"
#include "platform/PlatformServices.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/TextUtil.h"
#include "speech/SignalSpeech.h"

// The reply dispatch's effects on this window. The window may close while the walk lets events
// run, so every call checks that it still exists.
class WindowReplyUi : public MemberReplyUi {
public:
    explicit WindowReplyUi(frmMainlayout* w) : win(w) {
        clientPageAddress = MemberProtocol::clientPageAddress(w->ctx.platform.serviceBase);
    }
    void Show_Mbr_Level(const QString& level) override {
        if (win) win->Show_Mbr_Level(level);
    }
    void AdminMsgBox(const QString& msg) override {
        if (win) win->AdminMsgBox(msg);
    }
    void showServerTimeStamp(const QString& ts) override {
        if (win) win->ui.lblGMT_TS->setText(ts);
    }
    void showAccountStatus(const QString& text) override {
        if (win) win->ui.lblacct->setText(text);
    }
    void showExpiry(const QString& text) override {
        if (win) win->ui.lblExpDate->setText(text);
    }
    void showMemberDate(const QString& text) override {
        if (win) win->ui.lblDate->setText(text);
    }
    void errorBox(const QString& msg) override {
        if (!win) return;
        win->ctx.platform.messageBoxes->msgBox(
            win, msg, MessageBoxes::Exclamation | MessageBoxes::OkOnly, QString());
    }
    void logOut() override {
        if (win && win->sorrel.Logged_In) win->cmdActivate_Click();
    }
    void pumpOnce() override { QCoreApplication::processEvents(); }
    void displaySignals() override {
        if (!win) return;
        win->Display_CB();
        win->Display_AB();
        win->Display_EB();
    }
    bool alive() const override { return !win.isNull(); }

private:
    QPointer<frmMainlayout> win;
};

namespace {

// Button faces are drawn in their own colour (graphical style), as the layout sets them.
void setFace(QPushButton* b, uint32_t bgrFace) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, Style::bgr(bgrFace));
    b->setPalette(p);
}

constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kRed = 0x000000FF;

}  // namespace

void frmMainlayout::cmdActivate_Click() {
    // Every click starts afresh: no poll, and the remembered texts may come again.
    sorrel.Conn_State = ConnState::Idle;
    sorrel.Last_Admin_Msg.clear();
    sorrel.Last_AM_Update.clear();
    sorrel.Last_Client_Version.clear();
    sorrel.Last_CB_Time.clear();
    setWindowTitle(sorrel.Main_Caption);

    if (sorrel.Logged_In) {
        ui.tmrStatus->stop();
        sorrel.Logged_In = false;
        ctx.parser.Tag_Buf.clear();
        Show_Mbr_Level(QStringLiteral("none"));
        ui.cmdActivate->setText(QStringLiteral("Log-in >"));
        setFace(ui.cmdActivate, kGreen);
        ui.txtEmail->setReadOnly(false);
        ui.txtPW->setReadOnly(false);
        ui.txtPW->clear();
        ui.lblStatus->setText(QStringLiteral("Logged out"));
        qCInfo(lcConnection) << "logged out";
        return;
    }

    ui.lblGMT_TS->clear();
    // Blanks count as content here; only the password "none" is refused silently.
    if (ui.txtEmail->text().isEmpty() || ui.txtPW->text().isEmpty()) return;
    if (TextUtil::trimBlanks(ui.txtPW->text()) == QLatin1String("none")) return;

    sorrel.Logged_In = true;
    ui.cmdActivate->setText(QStringLiteral("< Log-out"));
    setFace(ui.cmdActivate, kRed);
    ui.txtEmail->setReadOnly(true);
    ui.txtPW->setReadOnly(true);
    sorrel.Conn_State = ConnState::ConnectedStart;
    qCInfo(lcConnection) << "logging in";

    QPointer<frmMainlayout> self(this);
    Send_Member_Query();
    if (!self) return;
    ui.tmrStatus->start();
    if (sorrel.Acct_Status == AcctStatus::Inactive) {
        AdminMsgBox(MemberProtocol::expiryText(ctx.platform.serviceBase));
        cmdActivate_Click();
    }
}

void frmMainlayout::tmrStatus_Timer() {
    // A tick that arrives while a request waits or walks its reply leaves the poll to the tick
    // (or click) that sent it.
    if (memberQuery.running()) return;

    const uint8_t state = sorrel.Conn_State;
    switch (state) {
        case ConnState::ConnectedStart:
        case ConnState::DeniedStart: {
            st.Tick_Count = 0;
            st.Last_Tick_Time = ctx.helpers.Get_Time_Str();
            // After a poll that brought no usable reply its failure text stays up: the
            // countdown to the next try must not read as a connection.
            if (st.Last_Poll_Taken)
                ui.lblStatus->setText(state == ConnState::ConnectedStart
                                          ? QStringLiteral("Connected")
                                          : QStringLiteral("Connecting"));
            sorrel.Conn_State = state + 1;  // the next state of the pair
            break;
        }
        case ConnState::ConnectedWait:
        case ConnState::DeniedWait: {
            const QString now = ctx.helpers.Get_Time_Str();
            if (now != st.Last_Tick_Time) {
                st.Last_Tick_Time = now;
                ++st.Tick_Count;
            }
            const int wait = state == ConnState::ConnectedWait ? 10 : 15;
            if (st.Tick_Count == wait) {
                sorrel.Conn_State = state + 1;  // the next state of the pair
            } else if (st.Last_Poll_Taken) {
                const QString base = state == ConnState::ConnectedWait
                                         ? QStringLiteral("Connected")
                                         : QStringLiteral("Connecting");
                ui.lblStatus->setText(base + QString(st.Tick_Count + 1, QLatin1Char('.')));
            } else {
                ui.lblStatus->setText(st.Failed_Poll_Text + QStringLiteral(" Retrying") +
                                      QString(st.Tick_Count + 1, QLatin1Char('.')));
            }
            break;
        }
        case ConnState::Poll:
        case ConnState::Retry: {
            QPointer<frmMainlayout> self(this);
            Send_Member_Query();
            if (!self) return;
            if (sorrel.Conn_State == ConnState::DeniedStart) {
                // Access denied: the slower cycle; the alert step follows.
            } else if (sorrel.Acct_Status == AcctStatus::Inactive) {
                sorrel.Conn_State = ConnState::Idle;
                AdminMsgBox(MemberProtocol::expiryText(ctx.platform.serviceBase));
                cmdActivate_Click();
                return;
            } else if (sorrel.Error_Code >= 0) {
                sorrel.Conn_State = ConnState::Idle;  // polling stops; the member stays logged in
                return;
            } else {
                sorrel.Conn_State = ConnState::ConnectedStart;
            }
            break;
        }
        default:
            break;
    }

    // The alert step.
    const int32_t trigger = sorrel.Alarm_Trigger;
    if (trigger == AlarmTrigger::NewSignal || trigger == AlarmTrigger::Test) {
        sorrel.Alarm_Trigger = AlarmTrigger::None;
        Start_Blink(60);
        ctx.helpers.Set_Window_Topmost(this);
        if (trigger == AlarmTrigger::NewSignal) {
            // A value above 3 in the settings file names no sound: entry 0 plays.
            if (sorrel.Alarm_On) ctx.helpers.Play_Sound(ctx.settings.alarmSoundFile());
            SignalSpeech::Speak_CB(ctx.speech, boxText(ui.txtCB));
        } else {
            if (sorrel.Alarm_On) ctx.helpers.Play_Sound(QStringLiteral("coo-coo.wav"));
            AdminMsgBox(QStringLiteral("[This is only a test]"));
        }
    }
}

void frmMainlayout::Send_Member_Query() {
    if (!sorrel.Logged_In) return;
    // One request at a time: the transfer control and the parser state are shared.
    const OneAtATime::Ticket running = memberQuery.enter();
    if (!running) return;

    ctx.parser.Init_Tag_Parser();
    ui.lblStatus->setText(QStringLiteral("Connecting to Database..."));
    const QString email = TextUtil::trimBlanks(ui.txtEmail->text());
    const QString password = TextUtil::trimBlanks(ui.txtPW->text());
    const QUrl url = ctx.serviceUrl(MemberProtocol::requestPath(email, password, sorrel.Client_ID));

    QPointer<frmMainlayout> self(this);
    const Transfer::Result reply =
        MemberTransfer::fetch(*ui.Inet1, url, MemberProtocol::requestHeaders());
    if (!self || reply.end == WaitEnd::Quit) return;

    const MemberProtocol::Verdict verdict =
        MemberProtocol::judgeReply(reply.text, reply.httpStatus);
    ui.lblStatus->setText(MemberProtocol::statusText(verdict));
    st.Last_Poll_Taken = verdict == MemberProtocol::Verdict::Taken;
    st.Failed_Poll_Text = st.Last_Poll_Taken ? QString() : MemberProtocol::statusText(verdict);
    if (!st.Last_Poll_Taken) {
        qCInfo(lcConnection) << "reply not taken:" << MemberProtocol::statusText(verdict)
                             << "HTTP status" << reply.httpStatus;
        return;
    }
    ctx.parser.Tag_Buf = reply.text;
    sorrel.Mbr_Email = email;
    sorrel.Mbr_PW = password;
    Process_Member_Reply();
}

void frmMainlayout::Process_Member_Reply() {
    WindowReplyUi ui(this);
    MemberProtocol::walkReply(sorrel, ctx.parser, ui);
}

void frmMainlayout::Start_Blink(int ticks) {
    if (ctx.settings.Opt_Screen_Blinking == 0) return;
    if (st.Blink_Restored == 0) {
        setVisible(true);
        if (isMinimized()) {
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            st.Blink_Restored = 1;
        }
    }
    st.Blink_Ticks = ticks;
    st.Blink_On = 1;
}

void frmMainlayout::End_Blink() {
    ctx.helpers.Set_Window_Not_Topmost(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, Style::bgr(0x00000000));
    setPalette(p);
    st.Blink_Ticks = 0;
    st.Blink_On = 0;
    st.Blink_Restored = 0;
}

void frmMainlayout::tmrBlink_Timer() {
    if (st.Blink_On != 1) return;
    if (st.Blink_Ticks > 0) {
        st.Blink_Phase = st.Blink_Phase ? 0 : 1;
        ui.imgLogo->setVisible(st.Blink_Phase == 1);
        --st.Blink_Ticks;
    } else {
        ui.imgLogo->setVisible(false);
        End_Blink();
    }
}

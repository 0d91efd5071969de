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
#include "connection/ImageBox.h"
#include "connection/MainLayoutStyle.h"
#include "connection/MemberProtocol.h"
#include "connection/MemberReplyUi.h"
#include "connection/MemberTransfer.h"
#include "connection/SorrelDefs1.h"
#include "connection/frmMainlayout.h"
#include "platform/Inet.h"
#include "platform/PlatformServices.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/TextUtil.h"
#include "speech/SignalSpeech.h"

namespace {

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
        if (win) win->lblGMT_TS->setText(ts);
    }
    void showAccountStatus(const QString& text) override {
        if (win) win->lblacct->setText(text);
    }
    void showExpiry(const QString& text) override {
        if (win) win->lblExpDate->setText(text);
    }
    void showMemberDate(const QString& text) override {
        if (win) win->lblDate->setText(text);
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

// Button faces are drawn in their own colour (graphical style), as the layout sets them.
void setFace(QPushButton* b, uint32_t bgrFace) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, MainLayoutStyle::bgr(bgrFace));
    b->setPalette(p);
}

constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kRed = 0x000000FF;

}  // namespace

void frmMainlayout::cmdActivate_Click() {
    // Every click starts afresh: no poll, and the remembered texts may come again.
    sorrel.Conn_State = 0;
    sorrel.Last_Admin_Msg.clear();
    sorrel.Last_AM_Update.clear();
    sorrel.Last_Client_Version.clear();
    sorrel.Last_CB_Time.clear();
    setWindowTitle(sorrel.Main_Caption);

    if (sorrel.Logged_In) {
        tmrStatus->stop();
        sorrel.Logged_In = false;
        ctx.parser.Tag_Buf.clear();
        Show_Mbr_Level(QStringLiteral("none"));
        cmdActivate->setText(QStringLiteral("Log-in >"));
        setFace(cmdActivate, kGreen);
        txtEmail->setReadOnly(false);
        txtPW->setReadOnly(false);
        txtPW->clear();
        lblStatus->setText(QStringLiteral("Logged out"));
        qCInfo(lcConnection) << "logged out";
        return;
    }

    lblGMT_TS->clear();
    // Blanks count as content here; only the password "none" is refused silently.
    if (txtEmail->text().isEmpty() || txtPW->text().isEmpty()) return;
    if (TextUtil::trimBlanks(txtPW->text()) == QLatin1String("none")) return;

    sorrel.Logged_In = true;
    cmdActivate->setText(QStringLiteral("< Log-out"));
    setFace(cmdActivate, kRed);
    txtEmail->setReadOnly(true);
    txtPW->setReadOnly(true);
    sorrel.Conn_State = 1;
    qCInfo(lcConnection) << "logging in";

    QPointer<frmMainlayout> self(this);
    Send_Member_Query();
    if (!self) return;
    tmrStatus->start();
    if (sorrel.Acct_Status == 2) {
        AdminMsgBox(MemberProtocol::expiryText(ctx.platform.serviceBase));
        cmdActivate_Click();
    }
}

void frmMainlayout::tmrStatus_Timer() {
    // A tick that arrives while a request waits or walks its reply leaves the poll to the tick
    // (or click) that sent it.
    if (queryRunning) return;

    const uint8_t state = sorrel.Conn_State;
    switch (state) {
        case 1:
        case 4: {
            Tick_Count = 0;
            Last_Tick_Time = ctx.helpers.Get_Time_Str();
            lblStatus->setText(state == 1 ? QStringLiteral("Connected")
                                          : QStringLiteral("Connecting"));
            sorrel.Conn_State = state + 1;
            break;
        }
        case 2:
        case 5: {
            const QString now = ctx.helpers.Get_Time_Str();
            if (now != Last_Tick_Time) {
                Last_Tick_Time = now;
                ++Tick_Count;
            }
            const int wait = state == 2 ? 10 : 15;
            if (Tick_Count == wait) {
                sorrel.Conn_State = state + 1;
            } else {
                const QString base =
                    state == 2 ? QStringLiteral("Connected") : QStringLiteral("Connecting");
                lblStatus->setText(base + QString(Tick_Count + 1, QLatin1Char('.')));
            }
            break;
        }
        case 3:
        case 6: {
            QPointer<frmMainlayout> self(this);
            Send_Member_Query();
            if (!self) return;
            if (sorrel.Conn_State == 4) {
                // Access denied: the slower cycle; the alert step follows.
            } else if (sorrel.Acct_Status == 2) {
                sorrel.Conn_State = 0;
                AdminMsgBox(MemberProtocol::expiryText(ctx.platform.serviceBase));
                cmdActivate_Click();
                return;
            } else if (sorrel.Error_Code >= 0) {
                sorrel.Conn_State = 0;  // polling stops; the member stays logged in
                return;
            } else {
                sorrel.Conn_State = 1;
            }
            break;
        }
        default:
            break;
    }

    // The alert step.
    const int32_t trigger = sorrel.Alarm_Trigger;
    if (trigger == 1 || trigger == 2) {
        sorrel.Alarm_Trigger = 0;
        Start_Blink(60);
        ctx.helpers.Set_Window_Topmost(this);
        if (trigger == 1) {
            // A value above 3 in the settings file names no sound: entry 0 plays.
            if (sorrel.Alarm_On) ctx.helpers.Play_Sound(ctx.settings.alarmSoundFile());
            SignalSpeech::Speak_CB(ctx.speech, boxText(txtCB));
        } else {
            if (sorrel.Alarm_On) ctx.helpers.Play_Sound(QStringLiteral("coo-coo.wav"));
            AdminMsgBox(QStringLiteral("[This is only a test]"));
        }
    }
}

void frmMainlayout::Send_Member_Query() {
    if (!sorrel.Logged_In) return;
    // One request at a time: the transfer control and the parser state are shared.
    if (queryRunning) return;
    // Cleared on every way out, unless the window was destroyed while the request waited.
    struct Running {
        QPointer<frmMainlayout> w;
        bool& flag;
        Running(frmMainlayout* win, bool& f) : w(win), flag(f) { flag = true; }
        ~Running() {
            if (w) flag = false;
        }
    } running(this, queryRunning);

    ctx.parser.Init_Tag_Parser();
    lblStatus->setText(QStringLiteral("Connecting to Database..."));
    const QString email = TextUtil::trimBlanks(txtEmail->text());
    const QString password = TextUtil::trimBlanks(txtPW->text());
    const QUrl url = ctx.serviceUrl(MemberProtocol::requestPath(email, password, sorrel.Client_ID));

    QPointer<frmMainlayout> self(this);
    const QString reply = MemberTransfer::fetch(*Inet1, url, MemberProtocol::requestHeaders());
    if (!self) return;

    const MemberProtocol::Verdict verdict = MemberProtocol::judgeReply(reply);
    lblStatus->setText(MemberProtocol::statusText(verdict));
    if (verdict != MemberProtocol::Verdict::Taken) {
        qCInfo(lcConnection) << "reply not taken:" << MemberProtocol::statusText(verdict);
        return;
    }
    ctx.parser.Tag_Buf = reply;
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
    if (Blink_Restored == 0) {
        setVisible(true);
        if (isMinimized()) {
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            Blink_Restored = 1;
        }
    }
    Blink_Ticks = ticks;
    Blink_On = 1;
}

void frmMainlayout::End_Blink() {
    ctx.helpers.Set_Window_Not_Topmost(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, MainLayoutStyle::bgr(0x00000000));
    setPalette(p);
    Blink_Ticks = 0;
    Blink_On = 0;
    Blink_Restored = 0;
}

void frmMainlayout::tmrBlink_Timer() {
    if (Blink_On != 1) return;
    if (Blink_Ticks > 0) {
        Blink_Phase = Blink_Phase ? 0 : 1;
        imgLogo->setVisible(Blink_Phase == 1);
        --Blink_Ticks;
    } else {
        imgLogo->setVisible(false);
        End_Blink();
    }
}

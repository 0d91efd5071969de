#pragma once
// The main window, the hub of the program: it owns the controls of the member connection and
// routes their events; the news panel (news/) and the read mode (speech/) are parts it owns.
//   frmMainlayout.cpp          start-up, activation, paint, keys, shut-down, launchers
//   frmMainlayout_layout.cpp   the table of controls and their design state
//   frmMainlayout_display.cpp  admin box, signal display, membership pictures, message line
//   frmMainlayout_poll.cpp     log-in button, poll timer, member request and reply, alerts,
//   blinking
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/BoundedWait.h"
#include "platform/Form.h"
#include "speech/ReadMode.h"

class ActiveLink;
class ImageBox;
class Inet;
class NewsPanel;
class NewsSubsystem;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class SorrelDefs1;
class WindowReplyUi;
class mod_Pivot_Calc_Defs1;
struct AppContext;

class frmMainlayout : public Form, public ReadModeHost {
    Q_OBJECT
public:
    frmMainlayout(AppContext& ctx, SorrelDefs1& sorrel, mod_Pivot_Calc_Defs1& pivot,
                  NewsSubsystem& news, QWidget* parent = nullptr);
    ~frmMainlayout() override;

    // ---- life cycle (frmMainlayout.cpp) ----
    void Form_Load() override;  // the whole start-up, then the load steps
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, UnloadMode mode) override;

    // ---- launchers (frmMainlayout.cpp) ----
    void cmdExit_Click();
    void cmdOptions_Click();
    void alkHelp_Click();
    void alkHelp_DblClick();
    void imgPlayVideo_N_MouseMove(int button, int shift, int x, int y);
    void imgMoreVideo_N_MouseMove(int button, int shift, int x, int y);
    void imgPlayVideo_H_Click();
    void imgPlayVideo_H_DblClick();
    void imgMoreVideo_H_Click();
    void imgMoreVideo_H_DblClick();
    void imgPCalc_Click();
    void imgPCalc_MouseMove(int button, int shift, int x, int y);
    void imgSMSInactive_Click();
    void imgSMSActive_Click();
    void imgSMSOffline_MouseMove(int button, int shift, int x, int y);
    void imgSMSInactive_MouseMove(int button, int shift, int x, int y);
    void imgSMSActive_MouseMove(int button, int shift, int x, int y);
    void Form_MouseMove(int button, int shift, int x, int y);  // the bare window
    void tmrNews_Timer();

    // ---- admin box, signals, membership, message line (frmMainlayout_display.cpp) ----
    void AdminMsgBox(const QString& msg, const QString& second = QString()) override;
    QString currentSignalText() const override;  // the text of txtCB, for the read mode
    void cmdMsgOk_Click();
    void Display_CB();
    void Display_AB();
    void Display_EB();
    void vsbAB_Change();
    void vsbAB_Scroll();
    void vsbEB_Change();
    void vsbEB_Scroll();
    void chkAlarm_Click();
    void Show_Mbr_Level(const QString& level);
    void tmrAM_Timer();
    void lblAM_MouseMove(int button, int shift, int x, int y);
    void lblAM_MouseExit();
    void lblAM_Click();
    void lblAM_DblClick();
    // The text of a multi-line box as the classic control gives it: lines joined by CR LF.
    static QString boxText(const QPlainTextEdit* box);

    // ---- connection (frmMainlayout_poll.cpp) ----
    void cmdActivate_Click();
    void tmrStatus_Timer();
    void Send_Member_Query();
    void Process_Member_Reply();
    void Start_Blink(int ticks);
    void End_Blink();
    void tmrBlink_Timer();

    AppContext& ctx;
    SorrelDefs1& sorrel;
    mod_Pivot_Calc_Defs1& pivot;
    NewsSubsystem& news;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    friend struct MainWindowProbe;  // tests look at the controls and the form state
    friend class WindowReplyUi;     // the reply dispatch's effects on this window

    // The controls, named as designed (frmMainlayout_layout.cpp builds them).
    struct Controls {
        QLabel* lblMsg;
        ActiveLink* lblAM;
        QGroupBox* fraDate;
        QLabel* lblDate;
        QLabel* Label3;
        QPlainTextEdit* txtCB;
        QGroupBox* fraActiveBets;
        std::array<QPlainTextEdit*, 4> txtAB;
        QScrollBar* vsbAB;
        QGroupBox* fraExpiredBets;
        std::array<QPlainTextEdit*, 4> txtEB;
        QScrollBar* vsbEB;
        QGroupBox* fraAdminMsg;
        QPlainTextEdit* txtAdminMsg;
        QPushButton* cmdMsgOk;
        QCheckBox* chkAlarm;
        ActiveLink* alkHelp;
        QLabel* lblGMT_TS;
        QPushButton* cmdOptions;
        QFrame* shapePCalc;
        ImageBox* imgPCalc;
        QFrame* shapeSMS;
        ImageBox* imgSMSOffline;
        ImageBox* imgSMSInactive;
        ImageBox* imgSMSActive;
        ImageBox* imgPlayVideo_N;
        ImageBox* imgPlayVideo_H;
        ImageBox* imgMoreVideo_N;
        ImageBox* imgMoreVideo_H;
        QLabel* Label5;
        QLabel* Label6;
        QLabel* Label4;
        QGroupBox* fraMbrLogin;
        QLabel* lblEmailAddress;
        QLabel* lblMbrPassword;
        QLineEdit* txtEmail;
        QLineEdit* txtPW;
        QPushButton* cmdActivate;
        ActiveLink* alkForgotMyPW;
        ImageBox* imgMbrLevel;
        ImageBox* imgMbrStandard;
        ImageBox* imgMbrDeluxe;
        ImageBox* imgMbrExecutive;
        QLabel* lblacct;
        QLabel* lblExpDate;
        QLabel* Label2;
        QLabel* lblStatus;
        QPushButton* cmdExit;
        QLabel* Label1;
        ImageBox* imgLogo;
        Inet* Inet1;
        QTimer* tmrStatus;
        QTimer* tmrNews;
        QTimer* tmrAM;
        QTimer* tmrBlink;
    };

    // Form-level state.
    struct FormState {
        int PCalc_Hilite_Ticks = 0;
        int SMS_Hilite_Ticks = 0;
        bool PlayVideo_Hover = false;
        bool MoreVideo_Hover = false;
        bool AM_Hover = false;
        uint8_t Blink_On = 0;
        uint8_t Blink_Restored = 0;
        int Blink_Ticks = 0;
        uint8_t Blink_Phase = 0;
        QString Last_Tick_Time;
        int Tick_Count = 0;
        // Whether the last poll brought a reply that was walked; while it did not, its failure
        // text stays on the status line instead of "Connected".
        bool Last_Poll_Taken = true;
        QString Failed_Poll_Text;
    };

    void buildControls();  // frmMainlayout_layout.cpp
    void wireEvents();

    Controls ui{};
    FormState st;
    NewsPanel* newsPanel = nullptr;
    ReadMode* readMode = nullptr;
    OneAtATime memberQuery;  // one member request at a time
    QPixmap background;      // the layout picture, rendered once
};

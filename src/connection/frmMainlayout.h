#pragma once
// The main window: owns the controls of the member connection, the news panel and the read-mode
// keys, and routes their events. The logic of each area lives in its own file:
//   frmMainlayout.cpp          layout, start-up, activation, paint, shut-down, launchers
//   frmMainlayout_display.cpp  admin box, signal display, membership pictures, message line
//   frmMainlayout_poll.cpp     log-in button, poll timer, member request and reply, alerts, blinking
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "platform/Form.h"

class ActiveLink;
class ImageBox;
class Inet;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;
class WebBrowser;
class SorrelDefs1;
class mod_Pivot_Calc_Defs1;
class MemberConnection;
struct AppContext;

class frmMainlayout : public Form {
    Q_OBJECT
public:
    frmMainlayout(AppContext& ctx, SorrelDefs1& sorrel, mod_Pivot_Calc_Defs1& pivot,
                  QWidget* parent = nullptr);
    ~frmMainlayout() override;

    // Later subsystems plug in here; until then the defaults stand in.
    std::function<void()> newsLoader;              // Update_SL_News_Dat; default starts tmrNews
    std::function<void()> readModeHelp;            // Speak_Read_Mode_Help; default does nothing
    std::function<bool(QKeyEvent*)> readModeKeys;  // true when the key was taken
    std::function<void()> checkNewsUpdate;         // Check_News_Update, first in the tmrNews tick
    std::function<void()> scrollNewsStep;          // the news panel's part of the tmrNews tick
    std::function<void()> newsPointerOffLines;     // the news panel's part of Form_MouseMove

    // ---- controls (names as designed) ----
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
    QWidget* picNews;
    ImageBox* imgNewsUP;
    ImageBox* imgNewsUP_H;
    ImageBox* imgNewsDN;
    ImageBox* imgNewsDN_H;
    std::array<QLabel*, 13> slNews;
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
    WebBrowser* WebBrowser1;
    Inet* Inet1;
    QTimer* tmrStatus;
    QTimer* tmrNews;
    QTimer* tmrAM;
    QTimer* tmrBlink;

    // ---- form-level state ----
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
    int RM_AB_Idx = 0;
    int RM_EB_Idx = 0;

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
    void AdminMsgBox(const QString& msg, const QString& second = QString());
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void buildControls();
    void wireEvents();
    bool queryRunning = false;  // one member request at a time
    QPixmap background;         // the layout picture, rendered once
};

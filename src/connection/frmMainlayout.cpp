// The main window as a whole: the start-up sequence, the activation that closes the splash, the
// paint after the retrace wait, the way out through the exit advert, the launcher icons and links
// with their highlight frames and hover pictures, and the keys handed to the read mode.
#include "connection/frmMainlayout.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "member/SorrelDefs1.h"
#include "news/NewsPanel.h"
#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/ActiveLink.h"
#include "platform/FormLayout.h"
#include "platform/FormRegistry.h"
#include "platform/ImageBox.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformServices.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

Q_LOGGING_CATEGORY(lcMainWindow, "corvane.mainwindow")

using Style::bgr;

frmMainlayout::frmMainlayout(AppContext& c, SorrelDefs1& s, mod_Pivot_Calc_Defs1& pv,
                             NewsSubsystem& n, QWidget* parent)
    : Form(parent), ctx(c), sorrel(s), pivot(pv), news(n) {
    setObjectName(QStringLiteral("frmMainlayout"));
    setWindowTitle(MessageBoxes::programTitle());
    setWindowIcon(QIcon(QStringLiteral(":/assets/main/icon.svg")));
    setFixedSize(729, 481);
    FormLayout::paint(this, 0x00FFFFFF, 0x00000000);
    setAutoFillBackground(false);  // the background picture covers the client area
    setFont(Style::defaultFont());
    setMouseTracking(true);  // pointer moves over the bare window hide the video hovers
    background = Style::renderSvg(QStringLiteral(":/assets/main/background.svg"), size());

    buildControls();
    readMode = new ReadMode(ctx, sorrel, news, *this, this);
    wireEvents();
    FormLayout::centre(this);

    // Keys reach the read mode where they enter this window, before the focused control.
    create();
    windowHandle()->installEventFilter(this);
}

frmMainlayout::~frmMainlayout() = default;

void frmMainlayout::wireEvents() {
    // Launchers
    connect(ui.cmdExit, &QPushButton::clicked, this, &frmMainlayout::cmdExit_Click);
    connect(ui.cmdOptions, &QPushButton::clicked, this, &frmMainlayout::cmdOptions_Click);
    connect(ui.alkHelp, &ActiveLink::Click, this, &frmMainlayout::alkHelp_Click);
    connect(ui.alkHelp, &ActiveLink::DblClick, this, &frmMainlayout::alkHelp_DblClick);
    connect(ui.imgPlayVideo_N, &ImageBox::MouseMove, this,
            &frmMainlayout::imgPlayVideo_N_MouseMove);
    connect(ui.imgMoreVideo_N, &ImageBox::MouseMove, this,
            &frmMainlayout::imgMoreVideo_N_MouseMove);
    connect(ui.imgPlayVideo_H, &ImageBox::Click, this, &frmMainlayout::imgPlayVideo_H_Click);
    connect(ui.imgPlayVideo_H, &ImageBox::DblClick, this, &frmMainlayout::imgPlayVideo_H_DblClick);
    connect(ui.imgMoreVideo_H, &ImageBox::Click, this, &frmMainlayout::imgMoreVideo_H_Click);
    connect(ui.imgMoreVideo_H, &ImageBox::DblClick, this, &frmMainlayout::imgMoreVideo_H_DblClick);
    connect(ui.imgPCalc, &ImageBox::Click, this, &frmMainlayout::imgPCalc_Click);
    connect(ui.imgPCalc, &ImageBox::MouseMove, this, &frmMainlayout::imgPCalc_MouseMove);
    connect(ui.imgSMSInactive, &ImageBox::Click, this, &frmMainlayout::imgSMSInactive_Click);
    connect(ui.imgSMSActive, &ImageBox::Click, this, &frmMainlayout::imgSMSActive_Click);
    connect(ui.imgSMSOffline, &ImageBox::MouseMove, this, &frmMainlayout::imgSMSOffline_MouseMove);
    connect(ui.imgSMSInactive, &ImageBox::MouseMove, this,
            &frmMainlayout::imgSMSInactive_MouseMove);
    connect(ui.imgSMSActive, &ImageBox::MouseMove, this, &frmMainlayout::imgSMSActive_MouseMove);

    // Displays
    connect(ui.cmdMsgOk, &QPushButton::clicked, this, &frmMainlayout::cmdMsgOk_Click);
    connect(ui.vsbAB, &QScrollBar::valueChanged, this,
            [this] { ui.vsbAB->isSliderDown() ? vsbAB_Scroll() : vsbAB_Change(); });
    connect(ui.vsbEB, &QScrollBar::valueChanged, this,
            [this] { ui.vsbEB->isSliderDown() ? vsbEB_Scroll() : vsbEB_Change(); });
    connect(ui.chkAlarm, &QCheckBox::stateChanged, this, &frmMainlayout::chkAlarm_Click);
    connect(ui.lblAM, &ActiveLink::MouseOver, this, &frmMainlayout::lblAM_MouseMove);
    connect(ui.lblAM, &ActiveLink::MouseLeave, this, &frmMainlayout::lblAM_MouseExit);
    connect(ui.lblAM, &ActiveLink::Click, this, &frmMainlayout::lblAM_Click);
    connect(ui.lblAM, &ActiveLink::DblClick, this, &frmMainlayout::lblAM_DblClick);

    // Connection
    connect(ui.cmdActivate, &QPushButton::clicked, this, &frmMainlayout::cmdActivate_Click);
    connect(ui.tmrStatus, &QTimer::timeout, this, &frmMainlayout::tmrStatus_Timer);
    connect(ui.tmrBlink, &QTimer::timeout, this, &frmMainlayout::tmrBlink_Timer);

    // Timers of this file and of the displays
    connect(ui.tmrNews, &QTimer::timeout, this, &frmMainlayout::tmrNews_Timer);
    connect(newsPanel, &NewsPanel::newsLoaded, ui.tmrNews, qOverload<>(&QTimer::start));
    connect(newsPanel, &NewsPanel::newsPaused, ui.tmrNews, &QTimer::stop);
    connect(ui.tmrAM, &QTimer::timeout, this, &frmMainlayout::tmrAM_Timer);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void frmMainlayout::Form_Load() {
    QPointer<frmMainlayout> self(this);

    // 1. The help window, hidden; creating it starts loading its page.
    ctx.forms.load(FormId::frmHelp);

    // 2. The load steps; from here the message line and the blinking tick.
    sorrel.Main_Caption = windowTitle();
    if (ui.chkAlarm->checkState() == Qt::Checked)
        sorrel.Alarm_On = true;
    else if (ui.chkAlarm->checkState() == Qt::Unchecked)
        sorrel.Alarm_On = false;
    sorrel.Clear_AM_Data();
    ui.tmrAM->start();
    ui.tmrBlink->start();

    // 3. and 4. Membership pictures and their tool tips.
    Show_Mbr_Level(QStringLiteral("none"));
    ui.imgMbrLevel->setToolTip(QStringLiteral("Membership Package: n/a"));
    ui.imgMbrStandard->setToolTip(QStringLiteral("Membership Package: Standard"));
    ui.imgMbrDeluxe->setToolTip(QStringLiteral("Membership Package: Deluxe"));
    ui.imgMbrExecutive->setToolTip(QStringLiteral("Membership Package: Executive"));
    for (ImageBox* sms : {ui.imgSMSOffline, ui.imgSMSInactive, ui.imgSMSActive})
        sms->setToolTip(QStringLiteral("SMS Forwarding"));
    ui.imgPCalc->setToolTip(QStringLiteral("Pivot Calculator"));

    // 5. to 7. Sounds, voice, first news load (which pumps messages).
    ctx.settings.Init_Alarm_Sound_Files();
    ctx.speech.Init_Speech();  // the voice comes up in the background; start-up goes on
    newsPanel->Update_SL_News_Dat();
    if (!self || programQuitting()) return;  // the program ended while the news loaded

    // 8. Settings.
    ctx.settings.Init_Options();
    ctx.settings.Load_Options();
    ctx.settings.Apply_Options();

    // 9. Spoken help of the read mode, only with talking alerts on and a voice to speak it. The
    // voice may come up after the window shows: the help is spoken then, or never when it fails.
    if (ctx.settings.Opt_Talking_Alerts == 1)
        ctx.speech.whenReady(readMode, [mode = readMode] { mode->Speak_Read_Mode_Help(); });
}

void frmMainlayout::Form_Activate() {
    if (!sorrel.Splash_Active) return;
    sorrel.Splash_Active = false;
    ctx.forms.unload(FormId::frmSplash);
}

void frmMainlayout::Form_QueryUnload(int& cancel, UnloadMode mode) {
    // Every way out passes the exit advert; the close itself is never refused.
    Q_UNUSED(cancel);
    Q_UNUSED(mode);
    ctx.forms.show(FormId::frmExit_Ad);
}

void frmMainlayout::paintEvent(QPaintEvent*) {
    ctx.helpers.Wait_For_VSync();
    QPainter p(this);
    if (background.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(0, 0, background);
}

namespace {
// The classic virtual key code of a key: F1 to F24 are 112 to 135, letters and digits their
// capital ASCII code; other keys 0 (the read mode uses only function keys).
int classicKeyCode(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return 0;
}
}  // namespace

bool frmMainlayout::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are seen where they enter this window, before the focused control, which
    // still gets them: the read mode never consumes a key.
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QPointer<frmMainlayout> self(this);
        readMode->frmMainlayout_Form_KeyDown(classicKeyCode(key->key()),
                                             ImageBox::shiftCode(key->modifiers()));
        if (!self) return true;  // the window is gone: nothing is left to deliver the key to
    }
    return Form::eventFilter(watched, event);
}

void frmMainlayout::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Only the bare window counts: a move that a control passed up is not one.
    if (childAt(pos)) return;
    Form_MouseMove(ImageBox::buttonCode(e->buttons()), ImageBox::shiftCode(e->modifiers()), pos.x(),
                   pos.y());
}

// ---------------------------------------------------------------------------------------------
// Launchers

void frmMainlayout::cmdExit_Click() {
    ctx.forms.show(FormId::frmExit_Ad);
    ctx.forms.unload(FormId::frmMainlayout);
}

void frmMainlayout::cmdOptions_Click() {
    if (Form* options = ctx.forms.show(FormId::frmOptions)) ctx.helpers.Set_Window_Topmost(options);
}

void frmMainlayout::alkHelp_Click() {
    ctx.forms.show(FormId::frmHelp);
}
void frmMainlayout::alkHelp_DblClick() {
    alkHelp_Click();
}

void frmMainlayout::imgPlayVideo_N_MouseMove(int, int, int, int) {
    ui.imgPlayVideo_H->show();
    ui.imgMoreVideo_H->hide();
    st.PlayVideo_Hover = true;
}

void frmMainlayout::imgMoreVideo_N_MouseMove(int, int, int, int) {
    ui.imgMoreVideo_H->show();
    ui.imgPlayVideo_H->hide();
    st.MoreVideo_Hover = true;
}

void frmMainlayout::imgPlayVideo_H_Click() {
    ctx.forms.show(FormId::frmVideo_Bet_Forex);
}
void frmMainlayout::imgPlayVideo_H_DblClick() {
    imgPlayVideo_H_Click();
}
void frmMainlayout::imgMoreVideo_H_Click() {
    ctx.forms.show(FormId::frmVideo_Trade_Forex);
}
void frmMainlayout::imgMoreVideo_H_DblClick() {
    imgMoreVideo_H_Click();
}

void frmMainlayout::imgPCalc_Click() {
    FormId id;
    switch (pivot.PPT_Calc_Type) {
        case 0:
            id = FormId::frmPPTCalc;
            break;
        case 1:
            id = FormId::frmPPTCalc_Camarilla;
            break;
        default:
            return;
    }
    if (Form* calc = ctx.forms.show(id)) ctx.helpers.Set_Window_Topmost(calc);
}

void frmMainlayout::imgPCalc_MouseMove(int, int, int, int) {
    st.PCalc_Hilite_Ticks = 80;
}

void frmMainlayout::imgSMSInactive_Click() {
    ctx.forms.show(FormId::frmSMSProfile);
}
void frmMainlayout::imgSMSActive_Click() {
    ctx.forms.show(FormId::frmSMSProfile);
}
void frmMainlayout::imgSMSOffline_MouseMove(int, int, int, int) {
    st.SMS_Hilite_Ticks = 80;
}
void frmMainlayout::imgSMSInactive_MouseMove(int, int, int, int) {
    st.SMS_Hilite_Ticks = 80;
}
void frmMainlayout::imgSMSActive_MouseMove(int, int, int, int) {
    st.SMS_Hilite_Ticks = 80;
}

void frmMainlayout::Form_MouseMove(int, int, int, int) {
    if (st.PlayVideo_Hover) {
        ui.imgPlayVideo_H->hide();
        st.PlayVideo_Hover = false;
    }
    if (st.MoreVideo_Hover) {
        ui.imgMoreVideo_H->hide();
        st.MoreVideo_Hover = false;
    }
    newsPanel->pointerOffLines();
}

void frmMainlayout::tmrNews_Timer() {
    QPointer<frmMainlayout> self(this);
    newsPanel->checkNewsUpdate();  // may rebuild the news, letting events run
    if (!self) return;

    // Only the icon pointed at last keeps its frame.
    if (st.PCalc_Hilite_Ticks > st.SMS_Hilite_Ticks)
        st.SMS_Hilite_Ticks = 0;
    else if (st.PCalc_Hilite_Ticks < st.SMS_Hilite_Ticks)
        st.PCalc_Hilite_Ticks = 0;
    auto countDown = [](int& ticks, QFrame* shape) {
        ticks -= 1;
        if (ticks > 0) {
            shape->show();
        } else {
            ticks = 0;
            shape->hide();
        }
    };
    countDown(st.PCalc_Hilite_Ticks, ui.shapePCalc);
    countDown(st.SMS_Hilite_Ticks, ui.shapeSMS);

    newsPanel->tick();
}

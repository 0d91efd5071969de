// The main window as a whole: its controls and their design state, the start-up sequence, the
// activation that closes the splash, the paint after the retrace wait, the way out through the
// exit advert, the launcher icons and links with their highlight frames and hover pictures, and
// the key preview for the read mode.
#include "connection/frmMainlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTimer>
#include <QWindow>

#include "connection/ImageBox.h"
#include "connection/MainLayoutStyle.h"
#include "connection/SorrelDefs1.h"
#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/ActiveLink.h"
#include "platform/FormRegistry.h"
#include "platform/Inet.h"
#include "platform/PlatformServices.h"
#include "platform/WebBrowser.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

Q_LOGGING_CATEGORY(lcMainWindow, "corvane.mainwindow")

using MainLayoutStyle::bgr;

namespace {

// A frame drawn the classic way: an etched rectangle whose top edge runs through the middle of
// the caption, the caption on the frame's back colour.
class ClassicFrame : public QGroupBox {
public:
    ClassicFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor back = palette().color(QPalette::Window);
        p.fillRect(rect(), back);
        const QFontMetrics fm(font());
        const int mid = fm.height() / 2;
        const QRect box = rect().adjusted(0, mid, -1, -1);
        p.setPen(back.lighter(180).value() < 60 ? QColor(96, 96, 96) : back.darker(160));
        p.drawRect(box);
        p.setPen(QColor(255, 255, 255, 140));
        p.drawRect(box.adjusted(1, 1, 1, 1));
        if (!title().isEmpty()) {
            const QString text = title();
            const int w = fm.horizontalAdvance(text);
            const QRect tr(8, 0, w, fm.height());
            p.fillRect(tr, back);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
};

QPalette colours(QWidget* w, const QColor& fore, const QColor& back) {
    QPalette pal = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, fore);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
    return pal;
}

void paint(QWidget* w, uint32_t fore, uint32_t back) {
    w->setPalette(colours(w, bgr(fore), bgr(back)));
    w->setAutoFillBackground(true);
}

// A label whose background shows what lies behind it.
void paintTransparent(QLabel* l, uint32_t fore) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, bgr(fore));
    l->setPalette(pal);
    l->setAutoFillBackground(false);
    l->setAttribute(Qt::WA_TranslucentBackground);
}

QPixmap renderSvg(const QString& resource, QSize size) {
    QSvgRenderer svg(resource);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    if (!svg.isValid()) return pm;
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

const QString kAsset = QStringLiteral(":/assets/main/");

}  // namespace

frmMainlayout::frmMainlayout(AppContext& c, SorrelDefs1& s, mod_Pivot_Calc_Defs1& pv,
                             QWidget* parent)
    : Form(parent), ctx(c), sorrel(s), pivot(pv) {
    setObjectName(QStringLiteral("frmMainlayout"));
    setWindowTitle(QStringLiteral("Corvane Vr. 1.05"));
    setWindowIcon(QIcon(kAsset + QStringLiteral("icon.svg")));
    setFixedSize(729, 481);
    setPalette(colours(this, bgr(0x00FFFFFF), bgr(0x00000000)));
    setAutoFillBackground(false);  // the background picture covers the client area
    setFont(MainLayoutStyle::defaultFont());
    setMouseTracking(true);  // pointer moves over the bare window hide the video hovers
    background = renderSvg(kAsset + QStringLiteral("background.svg"), size());

    buildControls();
    wireEvents();

    newsLoader = [this] { tmrNews->start(); };

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Keys reach the read mode before the control that has the focus.
    qApp->installEventFilter(this);
}

frmMainlayout::~frmMainlayout() = default;

void frmMainlayout::buildControls() {
    using namespace MainLayoutStyle;
    const QCursor link(renderSvg(kAsset + QStringLiteral("link-cursor.svg"), QSize(32, 32)), 12, 1);
    auto label = [this](QWidget* parent, const QString& text, QRect geo, uint32_t fore,
                        uint32_t back, const QFont& f, Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(geo);
        l->setFont(f);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignTop);
        paint(l, fore, back);
        return l;
    };
    auto textBox = [](QWidget* parent, QRect geo, uint32_t fore, uint32_t back, const QFont& f) {
        auto* t = new QPlainTextEdit(parent);
        t->setGeometry(geo);
        t->setFont(f);
        t->setReadOnly(true);  // locked: selectable and copyable, not editable
        t->setTabChangesFocus(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setFrameShape(QFrame::StyledPanel);
        t->document()->setDocumentMargin(1);
        paint(t, fore, back);
        t->viewport()->setAutoFillBackground(true);
        return t;
    };
    auto frame = [](QWidget* parent, const QString& title, QRect geo, uint32_t back) {
        auto* f = new ClassicFrame(title, parent);
        f->setGeometry(geo);
        f->setFont(textFont());
        paint(f, 0x00FFFFFF, back);
        return f;
    };
    auto button = [](QWidget* parent, const QString& text, QRect geo, uint32_t face,
                     const QFont& f) {
        auto* b = new QPushButton(text, parent);
        b->setGeometry(geo);
        b->setFont(f);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, bgr(face));
        pal.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(pal);
        b->setAutoFillBackground(false);
        return b;
    };
    auto image = [&link](QWidget* parent, const QString& picture, QRect geo, bool linkCursor) {
        auto* i = new ImageBox(parent);
        i->setGeometry(geo);
        i->setPicture(kAsset + picture);
        if (linkCursor) i->setCursor(link);
        return i;
    };
    auto hyperlink = [](QWidget* parent, const QString& text, QRect geo, const QFont& f) {
        auto* a = new ActiveLink(parent);
        a->setText(text);
        a->setGeometry(geo);
        a->setFont(f);
        a->setTextFormat(Qt::PlainText);
        a->setFocusPolicy(Qt::TabFocus);
        return a;
    };

    // Hidden helpers first, so every visible control lies above them.
    Inet1 = new Inet(this);
    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(16, 408, 25, 17);

    lblMsg = label(this, QStringLiteral("Corvane Message:"), {8, 80, 81, 17}, 0x0000FFFF,
                   0x00000000, defaultFont());
    lblAM = hyperlink(this, QString(), {88, 80, 329, 17}, textFont());
    lblAM->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblAM->setShell(ctx.platform.shell.get());
    lblAM->setForeColor(bgr(0x00FFFFFF));
    lblAM->setActiveForeColor(bgr(0x00FFFFFF));
    lblAM->setBackColor(bgr(0x00000000));
    lblAM->setActiveBackColor(bgr(0x00000000));

    fraDate = frame(this, QStringLiteral("Date "), {400, 72, 121, 41}, 0x00404040);
    lblDate = label(fraDate, QString(), {8, 16, 105, 17}, 0x0000FF00, 0x00000000, textFont(),
                    Qt::AlignHCenter);

    Label3 = label(this, QStringLiteral("Current Signal(s)"), {9, 104, 392, 17}, 0x00000000,
                   0x00F7E2C1, serifFont(9.75, true), Qt::AlignHCenter);
    txtCB = textBox(this, {16, 120, 497, 41}, 0x00FFFFFF, 0x00400000, textFont());

    fraActiveBets =
        frame(this, QStringLiteral(" Active Signal(s) "), {8, 176, 249, 153}, 0x00000000);
    fraExpiredBets =
        frame(this, QStringLiteral(" Expired Signal(s)"), {272, 176, 249, 153}, 0x00000000);
    for (int i = 0; i < 4; ++i) {
        txtAB[i] = textBox(fraActiveBets, {8, 16 + 32 * i, 217, 33}, 0x00FFFFFF, 0x00000000,
                           sansFont(8.25, true));
        txtEB[i] = textBox(fraExpiredBets, {8, 16 + 32 * i, 217, 33}, 0x00FFFFFF, 0x00000000,
                           sansFont(8.25, true));
    }
    for (QScrollBar** bar : {&vsbAB, &vsbEB}) {
        QWidget* parent = bar == &vsbAB ? fraActiveBets : fraExpiredBets;
        auto* sb = new QScrollBar(Qt::Vertical, parent);
        sb->setGeometry(224, 16, 17, 129);
        sb->setRange(0, 141);
        sb->setSingleStep(1);
        sb->setPageStep(4);
        sb->setValue(0);
        sb->setFocusPolicy(Qt::StrongFocus);
        *bar = sb;
    }

    fraAdminMsg = frame(this, QStringLiteral(" Admin Message: "), {56, 168, 417, 161}, 0x00800000);
    txtAdminMsg =
        textBox(fraAdminMsg, {8, 24, 401, 97}, 0x0000FFFF, 0x00C00000, calistoFont(12, true));
    txtAdminMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdMsgOk =
        button(fraAdminMsg, QStringLiteral("&Ok"), {200, 128, 57, 25}, 0x00E0E0E0, textFont());
    fraAdminMsg->hide();

    chkAlarm = new QCheckBox(QStringLiteral("&Alarm: ON"), this);
    chkAlarm->setGeometry(8, 336, 113, 17);
    chkAlarm->setFont(textFont());
    paint(chkAlarm, 0x00000000, 0x0000FF00);
    chkAlarm->setCheckState(Qt::Checked);

    alkHelp = hyperlink(this, QStringLiteral("HELP"), {128, 336, 65, 25}, sansFont(13.5, true));
    alkHelp->setAlignment(Qt::AlignCenter);
    alkHelp->setForeColor(bgr(0x00FFC0C0));
    alkHelp->setBackColor(bgr(0x00000000));
    alkHelp->setActiveForeColor(bgr(0x00FFFFFF));
    alkHelp->setActiveBackColor(bgr(0x00404040));
    alkHelp->setCursor(link);
    // No address and no shell: the help link only shows the help window.

    lblGMT_TS = label(this, QString(), {200, 336, 97, 25}, 0x0000FF00, 0x00000000,
                      sansFont(12, true), Qt::AlignHCenter);
    lblGMT_TS->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblGMT_TS->setLineWidth(1);

    cmdOptions =
        button(this, QStringLiteral("&Options"), {304, 336, 81, 25}, 0x00E0E0E0, textFont());

    shapePCalc = new QFrame(this);
    shapePCalc->setGeometry(400, 336, 33, 25);
    paint(shapePCalc, 0x00000000, 0x0000FFFF);
    shapePCalc->hide();
    imgPCalc = image(this, QStringLiteral("calculator.svg"), {400, 336, 32, 24}, true);

    shapeSMS = new QFrame(this);
    shapeSMS->setGeometry(440, 336, 33, 25);
    paint(shapeSMS, 0x00000000, 0x0000FFFF);
    shapeSMS->hide();
    imgSMSOffline = image(this, QStringLiteral("sms-offline.svg"), {440, 336, 32, 24}, false);
    imgSMSInactive = image(this, QStringLiteral("sms-inactive.svg"), {440, 336, 32, 24}, true);
    imgSMSActive = image(this, QStringLiteral("sms-active.svg"), {440, 336, 32, 24}, true);
    imgSMSInactive->hide();
    imgSMSActive->hide();

    imgPlayVideo_N = image(this, QStringLiteral("video-play.svg"), {528, 336, 48, 48}, false);
    imgPlayVideo_H = image(this, QStringLiteral("video-play-hover.svg"), {528, 336, 48, 48}, true);
    imgPlayVideo_H->setToolTip(QStringLiteral(">> CLICK HERE to learn to Bet Forex"));
    imgPlayVideo_H->hide();
    imgMoreVideo_N = image(this, QStringLiteral("video-more.svg"), {528, 392, 48, 48}, false);
    imgMoreVideo_H = image(this, QStringLiteral("video-more-hover.svg"), {528, 392, 48, 48}, true);
    imgMoreVideo_H->setToolTip(QStringLiteral(">> CLICK HERE to learn to Trade Forex"));
    imgMoreVideo_H->hide();

    Label5 = label(this, QStringLiteral("Video"), {528, 456, 41, 17}, 0x00FFFFFF, 0, textFont());
    paintTransparent(Label5, 0x00FFFFFF);
    Label6 =
        label(this, QStringLiteral("Tutorials"), {568, 456, 65, 17}, 0x0000FFFF, 0, textFont());
    paintTransparent(Label6, 0x0000FFFF);
    Label4 = label(this, QStringLiteral("NEWS"), {536, 72, 49, 17}, 0x00000000, 0, textFont());
    paintTransparent(Label4, 0x00000000);

    picNews = new QWidget(this);
    picNews->setObjectName(QStringLiteral("picNews"));
    picNews->setGeometry(536, 88, 177, 237);
    paint(picNews, 0x00FFFFFF, 0x00404040);
    picNews->setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < 13; ++i) {
        const int top = i < 12 ? 16 + 16 * i : 209;
        slNews[i] = label(picNews, QString(), {0, top, 177, 17}, 0x00FFFFFF, 0x00400000,
                          sansFont(9.75, false));
        slNews[i]->setCursor(link);
    }
    // The arrows lie above the lines, the pressed twins above the plain arrows.
    imgNewsUP = image(picNews, QStringLiteral("news-up.svg"), {0, 0, 177, 17}, true);
    imgNewsUP_H = image(picNews, QStringLiteral("news-up-pressed.svg"), {0, 0, 177, 17}, true);
    imgNewsDN = image(picNews, QStringLiteral("news-down.svg"), {0, 216, 177, 17}, true);
    imgNewsDN_H = image(picNews, QStringLiteral("news-down-pressed.svg"), {0, 216, 177, 17}, true);
    imgNewsUP_H->hide();
    imgNewsDN_H->hide();

    fraMbrLogin = frame(this, QStringLiteral(" Member Log-in "), {8, 360, 513, 73}, 0x00000000);
    lblEmailAddress = label(fraMbrLogin, QStringLiteral("E-mail Address:"), {8, 24, 113, 17},
                            0x00FFFFFF, 0x00404000, textFont(), Qt::AlignHCenter);
    lblMbrPassword = label(fraMbrLogin, QStringLiteral("Password:"), {8, 40, 113, 17}, 0x00FFFFFF,
                           0x00400000, textFont(), Qt::AlignHCenter);
    for (QLineEdit** box : {&txtEmail, &txtPW}) {
        auto* e = new QLineEdit(fraMbrLogin);
        e->setGeometry(120, box == &txtEmail ? 24 : 40, 105, 19);
        e->setFont(textFont());
        e->setPalette(colours(e, Qt::black, Qt::white));
        *box = e;
    }
    txtPW->setEchoMode(QLineEdit::Password);
    // Every character shows as "*", as the design asks, rather than the style's bullet.
    txtPW->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cmdActivate = button(fraMbrLogin, QStringLiteral("&Log-in >"), {232, 24, 89, 28}, 0x0000FF00,
                         serifFont(12, true));
    alkForgotMyPW = hyperlink(fraMbrLogin, QStringLiteral("Forgot my password"), {231, 52, 113, 17},
                              sansFont(8.25, true));
    alkForgotMyPW->setForeColor(bgr(0x00FFFFFF));
    alkForgotMyPW->setBackColor(bgr(0x00000000));
    alkForgotMyPW->setActiveForeColor(bgr(0x00FF8080));
    alkForgotMyPW->setActiveBackColor(bgr(0x00000000));
    alkForgotMyPW->setActiveUnderline(true);
    alkForgotMyPW->setCursor(link);
    alkForgotMyPW->setShell(ctx.platform.shell.get());
    alkForgotMyPW->setAddress(
        ctx.serviceUrl(QStringLiteral("/sorrel/index.php?forgot_pw=yes")).toString());

    imgMbrLevel = image(fraMbrLogin, QStringLiteral("mbr-none.svg"), {320, 24, 32, 16}, false);
    imgMbrStandard =
        image(fraMbrLogin, QStringLiteral("mbr-standard.svg"), {320, 24, 32, 16}, false);
    imgMbrDeluxe = image(fraMbrLogin, QStringLiteral("mbr-deluxe.svg"), {320, 24, 31, 16}, false);
    imgMbrExecutive =
        image(fraMbrLogin, QStringLiteral("mbr-executive.svg"), {320, 24, 32, 16}, false);
    imgMbrStandard->hide();
    imgMbrDeluxe->hide();
    imgMbrExecutive->hide();
    lblacct = label(fraMbrLogin, QStringLiteral("Account Status:"), {352, 24, 153, 17}, 0x00FFFFFF,
                    0x00404000, defaultFont(), Qt::AlignHCenter);
    lblExpDate = label(fraMbrLogin, QString(), {352, 40, 153, 17}, 0x00FFFFFF, 0x00400000,
                       textFont(), Qt::AlignHCenter);

    Label2 = label(this, QStringLiteral("Status:"), {8, 440, 57, 17}, 0x00FFFFFF, 0x00000000,
                   textFont());
    lblStatus = label(this, QString(), {64, 440, 401, 17}, 0x00FFFFFF, 0x00000000, textFont());
    cmdExit =
        button(this, QStringLiteral("E&xit"), {472, 440, 41, 25}, 0x00E0E0E0, sansFont(8.25, true));
    Label1 =
        label(this, QStringLiteral("Copyright \u00A9 2026 Corvane Signals. All rights reserved."),
              {16, 464, 497, 17}, 0x00E0E0E0, 0, defaultFont(), Qt::AlignHCenter);
    paintTransparent(Label1, 0x00E0E0E0);

    imgLogo = image(this, QStringLiteral("logo.svg"), {0, -4, 80, 80}, false);
    imgLogo->hide();

    tmrStatus = new QTimer(this);
    tmrStatus->setInterval(100);
    tmrNews = new QTimer(this);
    tmrNews->setInterval(25);
    tmrAM = new QTimer(this);
    tmrAM->setInterval(125);
    tmrBlink = new QTimer(this);
    tmrBlink->setInterval(250);

    // Tab order as designed; the first control takes the focus when the window opens.
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmail, txtPW, cmdActivate, cmdExit,
                                                      chkAlarm, cmdMsgOk, cmdOptions})
        w->setFocusPolicy(Qt::StrongFocus);
    WebBrowser1->setFocusPolicy(Qt::TabFocus);
    QList<QWidget*> order{vsbAB, vsbEB, txtEmail, txtPW, cmdActivate, cmdExit, alkForgotMyPW};
    for (auto* t : txtEB) order << t;
    for (auto* t : txtAB) order << t;
    order << chkAlarm << cmdMsgOk << txtAdminMsg << lblAM << alkHelp << cmdOptions << picNews
          << txtCB << WebBrowser1;
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    vsbAB->setFocus();
}

void frmMainlayout::wireEvents() {
    // Launchers
    connect(cmdExit, &QPushButton::clicked, this, &frmMainlayout::cmdExit_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmMainlayout::cmdOptions_Click);
    connect(alkHelp, &ActiveLink::Click, this, &frmMainlayout::alkHelp_Click);
    connect(alkHelp, &ActiveLink::DblClick, this, &frmMainlayout::alkHelp_DblClick);
    connect(imgPlayVideo_N, &ImageBox::MouseMove, this, &frmMainlayout::imgPlayVideo_N_MouseMove);
    connect(imgMoreVideo_N, &ImageBox::MouseMove, this, &frmMainlayout::imgMoreVideo_N_MouseMove);
    connect(imgPlayVideo_H, &ImageBox::Click, this, &frmMainlayout::imgPlayVideo_H_Click);
    connect(imgPlayVideo_H, &ImageBox::DblClick, this, &frmMainlayout::imgPlayVideo_H_DblClick);
    connect(imgMoreVideo_H, &ImageBox::Click, this, &frmMainlayout::imgMoreVideo_H_Click);
    connect(imgMoreVideo_H, &ImageBox::DblClick, this, &frmMainlayout::imgMoreVideo_H_DblClick);
    connect(imgPCalc, &ImageBox::Click, this, &frmMainlayout::imgPCalc_Click);
    connect(imgPCalc, &ImageBox::MouseMove, this, &frmMainlayout::imgPCalc_MouseMove);
    connect(imgSMSInactive, &ImageBox::Click, this, &frmMainlayout::imgSMSInactive_Click);
    connect(imgSMSActive, &ImageBox::Click, this, &frmMainlayout::imgSMSActive_Click);
    connect(imgSMSOffline, &ImageBox::MouseMove, this, &frmMainlayout::imgSMSOffline_MouseMove);
    connect(imgSMSInactive, &ImageBox::MouseMove, this, &frmMainlayout::imgSMSInactive_MouseMove);
    connect(imgSMSActive, &ImageBox::MouseMove, this, &frmMainlayout::imgSMSActive_MouseMove);

    // Displays
    connect(cmdMsgOk, &QPushButton::clicked, this, &frmMainlayout::cmdMsgOk_Click);
    connect(vsbAB, &QScrollBar::valueChanged, this,
            [this] { vsbAB->isSliderDown() ? vsbAB_Scroll() : vsbAB_Change(); });
    connect(vsbEB, &QScrollBar::valueChanged, this,
            [this] { vsbEB->isSliderDown() ? vsbEB_Scroll() : vsbEB_Change(); });
    connect(chkAlarm, &QCheckBox::stateChanged, this, &frmMainlayout::chkAlarm_Click);
    connect(lblAM, &ActiveLink::MouseOver, this, &frmMainlayout::lblAM_MouseMove);
    connect(lblAM, &ActiveLink::MouseLeave, this, &frmMainlayout::lblAM_MouseExit);
    connect(lblAM, &ActiveLink::Click, this, &frmMainlayout::lblAM_Click);
    connect(lblAM, &ActiveLink::DblClick, this, &frmMainlayout::lblAM_DblClick);

    // Connection
    connect(cmdActivate, &QPushButton::clicked, this, &frmMainlayout::cmdActivate_Click);
    connect(tmrStatus, &QTimer::timeout, this, &frmMainlayout::tmrStatus_Timer);
    connect(tmrBlink, &QTimer::timeout, this, &frmMainlayout::tmrBlink_Timer);

    // Timers of this file and of the displays
    connect(tmrNews, &QTimer::timeout, this, &frmMainlayout::tmrNews_Timer);
    connect(tmrAM, &QTimer::timeout, this, &frmMainlayout::tmrAM_Timer);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void frmMainlayout::Form_Load() {
    QPointer<frmMainlayout> self(this);

    // 1. The help window, hidden, with its page loading.
    if (Form* help = ctx.forms.load(FormId::frmHelp)) {
        if (auto* wbHelp = help->findChild<WebBrowser*>(QStringLiteral("wbHelp")))
            wbHelp->Navigate2(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/Corvane_Help/corvane_help.html"));
    }

    // 2. The load steps; from here the message line and the blinking tick.
    sorrel.Main_Caption = windowTitle();
    if (chkAlarm->checkState() == Qt::Checked)
        sorrel.Alarm_On = true;
    else if (chkAlarm->checkState() == Qt::Unchecked)
        sorrel.Alarm_On = false;
    sorrel.Clear_AM_Data();
    tmrAM->start();
    tmrBlink->start();

    // 3. and 4. Membership pictures and their tool tips.
    Show_Mbr_Level(QStringLiteral("none"));
    imgMbrLevel->setToolTip(QStringLiteral("Membership Package: n/a"));
    imgMbrStandard->setToolTip(QStringLiteral("Membership Package: Standard"));
    imgMbrDeluxe->setToolTip(QStringLiteral("Membership Package: Deluxe"));
    imgMbrExecutive->setToolTip(QStringLiteral("Membership Package: Executive"));
    for (ImageBox* sms : {imgSMSOffline, imgSMSInactive, imgSMSActive})
        sms->setToolTip(QStringLiteral("SMS Forwarding"));
    imgPCalc->setToolTip(QStringLiteral("Pivot Calculator"));

    // 5. to 7. Sounds, voice, first news load (which pumps messages).
    ctx.settings.Init_Alarm_Sound_Files();
    ctx.speech.Init_Speech();
    if (!ctx.speech.Speech_OK) qCInfo(lcMainWindow) << "no speech voice; going on without one";
    if (newsLoader) newsLoader();
    if (!self) return;  // the program ended while the news loaded

    // 8. Settings.
    ctx.settings.Init_Options();
    ctx.settings.Load_Options();
    ctx.settings.Apply_Options();

    // 9. Spoken help of the read mode, only with talking alerts on and a voice to speak it.
    if (ctx.settings.Opt_Talking_Alerts == 1 && ctx.speech.Speech_OK && readModeHelp)
        readModeHelp();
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

bool frmMainlayout::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are looked at where they enter this window, before any control sees them.
    if (event->type() == QEvent::KeyPress && readModeKeys && windowHandle() &&
        watched == windowHandle())
        return readModeKeys(static_cast<QKeyEvent*>(event));
    return Form::eventFilter(watched, event);
}

void frmMainlayout::keyPressEvent(QKeyEvent* e) {
    Form::keyPressEvent(e);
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
    imgPlayVideo_H->show();
    imgMoreVideo_H->hide();
    PlayVideo_Hover = true;
}

void frmMainlayout::imgMoreVideo_N_MouseMove(int, int, int, int) {
    imgMoreVideo_H->show();
    imgPlayVideo_H->hide();
    MoreVideo_Hover = true;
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
    PCalc_Hilite_Ticks = 80;
}

void frmMainlayout::imgSMSInactive_Click() {
    ctx.forms.show(FormId::frmSMSProfile);
}
void frmMainlayout::imgSMSActive_Click() {
    ctx.forms.show(FormId::frmSMSProfile);
}
void frmMainlayout::imgSMSOffline_MouseMove(int, int, int, int) {
    SMS_Hilite_Ticks = 80;
}
void frmMainlayout::imgSMSInactive_MouseMove(int, int, int, int) {
    SMS_Hilite_Ticks = 80;
}
void frmMainlayout::imgSMSActive_MouseMove(int, int, int, int) {
    SMS_Hilite_Ticks = 80;
}

void frmMainlayout::Form_MouseMove(int, int, int, int) {
    if (PlayVideo_Hover) {
        imgPlayVideo_H->hide();
        PlayVideo_Hover = false;
    }
    if (MoreVideo_Hover) {
        imgMoreVideo_H->hide();
        MoreVideo_Hover = false;
    }
    if (newsPointerOffLines) newsPointerOffLines();
}

void frmMainlayout::tmrNews_Timer() {
    QPointer<frmMainlayout> self(this);
    if (checkNewsUpdate) checkNewsUpdate();  // may rebuild the news, pumping messages
    if (!self) return;

    // Only the icon pointed at last keeps its frame.
    if (PCalc_Hilite_Ticks > SMS_Hilite_Ticks)
        SMS_Hilite_Ticks = 0;
    else if (PCalc_Hilite_Ticks < SMS_Hilite_Ticks)
        PCalc_Hilite_Ticks = 0;
    auto countDown = [](int& ticks, QFrame* shape) {
        ticks -= 1;
        if (ticks > 0) {
            shape->show();
        } else {
            ticks = 0;
            shape->hide();
        }
    };
    countDown(PCalc_Hilite_Ticks, shapePCalc);
    countDown(SMS_Hilite_Ticks, shapeSMS);

    if (scrollNewsStep) scrollNewsStep();
}

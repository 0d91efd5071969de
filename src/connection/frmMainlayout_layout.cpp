// The main window's controls as designed: one table of kind, name, place, caption, colours and
// font, then what a table row cannot say (ranges, link colours, pointer shapes, tab order).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "connection/frmMainlayout.h"
#include "news/NewsPanel.h"
#include "platform/ActiveLink.h"
#include "platform/FormLayout.h"
#include "platform/ImageBox.h"
#include "platform/Inet.h"
#include "platform/PlatformServices.h"
#include "platform/Style.h"
#include "services/AppContext.h"

namespace {

// The Qt resource prefix that the pictures below are loaded from; each row appends a file name to
// it.
const QString kAsset = QStringLiteral(":/assets/main/");

// Every character of the password box shows as "*", as designed, rather than the style's bullet.
class StarPasswordStyle : public QProxyStyle {
public:
    // Only the password-character hint is answered here. Every other hint goes on to the base
    // style unchanged.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // The character '*' converts to its character code, which is the int this hint returns.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Sets the link's normal and active colour pairs. Each colour is given as 0x00BBGGRR and converted
// by bgr.
void linkColours(ActiveLink* a, uint32_t fore, uint32_t back, uint32_t activeFore,
                 uint32_t activeBack) {
    a->setForeColor(Style::bgr(fore));
    a->setBackColor(Style::bgr(back));
    a->setActiveForeColor(Style::bgr(activeFore));
    a->setActiveBackColor(Style::bgr(activeBack));
}

}  // namespace

// Builds the controls in two passes through build, creating the news panel between them, so the
// panel's widgets stack above the first batch and below the second. It then applies what the rows
// lack, creates Inet1 and the four timers, and sets the tab order. Every member of ui is set here,
// so this has to run before any handler or display method touches ui. The timers are only created
// here, and none of them is started.
void frmMainlayout::buildControls() {
    using namespace FormLayout;
    using Style::bgr;
    // Three Style fonts serve most rows; the remaining rows name their own face and size in place.
    const QFont text = Style::textFont();
    const QFont small = Style::defaultFont();
    const QFont boxFont = Style::sansFont(8.25, true);
    // Colours in this file are written 0x00BBGGRR, the order Style::bgr reads.
    constexpr uint32_t White = 0x00FFFFFF, Black = 0x00000000, Grey = 0x00E0E0E0;
    // Centres text across its control and keeps it at the top.
    constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignTop;

    // Each row gives a control's kind, name, rectangle, look and the ui member that receives the
    // widget. A rectangle is relative to the frame named in container, or to the window if there
    // is none, so lblDate sits at 408, 88 on the window. Designated initialisers must follow
    // Control's member order, so any field added to a row has to keep that order.
    std::vector<Control> table{
        {.kind = Kind::Label,
         .name = "lblMsg",
         .geometry = {8, 80, 81, 17},
         .caption = "Corvane Message:",
         .fore = 0x0000FFFF,
         .back = Black,
         .font = small,
         .bind = into(ui.lblMsg)},
        {.kind = Kind::Hyperlink,
         .name = "lblAM",
         .geometry = {88, 80, 329, 17},
         .font = text,
         .align = Qt::AlignLeft | Qt::AlignVCenter,
         .bind = into(ui.lblAM)},
        {.kind = Kind::Frame,
         .name = "fraDate",
         .geometry = {400, 72, 121, 41},
         .caption = "Date ",
         .fore = White,
         .back = 0x00404040,
         .font = text,
         .bind = into(ui.fraDate)},
        {.kind = Kind::Label,
         .name = "lblDate",
         .geometry = {8, 16, 105, 17},
         .fore = 0x0000FF00,
         .back = Black,
         .font = text,
         .container = "fraDate",
         .align = Centre,
         .bind = into(ui.lblDate)},
        {.kind = Kind::Label,
         .name = "Label3",
         .geometry = {9, 104, 392, 17},
         .caption = "Current Signal(s)",
         .fore = Black,
         .back = 0x00F7E2C1,
         .font = Style::serifFont(9.75, true),
         .align = Centre,
         .bind = into(ui.Label3)},
        {.kind = Kind::MultiLineBox,
         .name = "txtCB",
         .geometry = {16, 120, 497, 41},
         .fore = White,
         .back = 0x00400000,
         .font = text,
         .bind = into(ui.txtCB)},
        {.kind = Kind::Frame,
         .name = "fraActiveBets",
         .geometry = {8, 176, 249, 153},
         .caption = " Active Signal(s) ",
         .fore = White,
         .back = Black,
         .font = text,
         .bind = into(ui.fraActiveBets)},
        {.kind = Kind::Frame,
         .name = "fraExpiredBets",
         .geometry = {272, 176, 249, 153},
         .caption = " Expired Signal(s)",
         .fore = White,
         .back = Black,
         .font = text,
         .bind = into(ui.fraExpiredBets)},
    };
    // The four rows of each signal frame step down 32 pixels from y 16, giving tops 16, 48, 80 and
    // 112. Each row is 33 tall, so neighbours share one pixel line, and the last row ends at 145
    // inside the 153-high frame. into(ui.txtAB, i) binds element i, the row that Display_AB fills
    // from top + i.
    for (size_t i = 0; i < 4; ++i) {
        const QRect box(8, 16 + 32 * int(i), 217, 33);
        table.push_back({.kind = Kind::MultiLineBox,
                         .name = "txtAB",
                         .geometry = box,
                         .fore = White,
                         .back = Black,
                         .font = boxFont,
                         .container = "fraActiveBets",
                         .bind = into(ui.txtAB, i)});
        // The expired rows reuse the same rectangle, placed inside the other frame.
        table.push_back({.kind = Kind::MultiLineBox,
                         .name = "txtEB",
                         .geometry = box,
                         .fore = White,
                         .back = Black,
                         .font = boxFont,
                         .container = "fraExpiredBets",
                         .bind = into(ui.txtEB, i)});
    }
    // Rows later in the table are created later and so stack above earlier siblings; this is how
    // the hidden admin frame covers the signal frames once AdminMsgBox shows it. Controls that
    // share a rectangle are alternates switched by visibility: the three SMS pictures, one picked
    // by Show_Mbr_Level, and the normal and hover video pictures. Each hidden shape is one pixel
    // larger than the picture created after it in the same place. Labels marked transparent draw
    // no background of their own.
    table.insert(table.end(), {
                                  {.kind = Kind::VScrollBar,
                                   .name = "vsbAB",
                                   .geometry = {224, 16, 17, 129},
                                   .container = "fraActiveBets",
                                   .bind = into(ui.vsbAB)},
                                  {.kind = Kind::VScrollBar,
                                   .name = "vsbEB",
                                   .geometry = {224, 16, 17, 129},
                                   .container = "fraExpiredBets",
                                   .bind = into(ui.vsbEB)},
                                  {.kind = Kind::Frame,
                                   .name = "fraAdminMsg",
                                   .geometry = {56, 168, 417, 161},
                                   .caption = " Admin Message: ",
                                   .fore = White,
                                   .back = 0x00800000,
                                   .font = text,
                                   .hidden = true,
                                   .bind = into(ui.fraAdminMsg)},
                                  {.kind = Kind::MultiLineBox,
                                   .name = "txtAdminMsg",
                                   .geometry = {8, 24, 401, 97},
                                   .fore = 0x0000FFFF,
                                   .back = 0x00C00000,
                                   .font = Style::calistoFont(12, true),
                                   .container = "fraAdminMsg",
                                   .bind = into(ui.txtAdminMsg)},
                                  {.kind = Kind::Button,
                                   .name = "cmdMsgOk",
                                   .geometry = {200, 128, 57, 25},
                                   .caption = "&Ok",
                                   .fore = Black,
                                   .back = Grey,
                                   .font = text,
                                   .container = "fraAdminMsg",
                                   .bind = into(ui.cmdMsgOk)},
                                  {.kind = Kind::CheckBox,
                                   .name = "chkAlarm",
                                   .geometry = {8, 336, 113, 17},
                                   .caption = "&Alarm: ON",
                                   .fore = Black,
                                   .back = 0x0000FF00,
                                   .font = text,
                                   .bind = into(ui.chkAlarm)},
                                  {.kind = Kind::Hyperlink,
                                   .name = "alkHelp",
                                   .geometry = {128, 336, 65, 25},
                                   .caption = "HELP",
                                   .font = Style::sansFont(13.5, true),
                                   .align = Qt::AlignCenter,
                                   .bind = into(ui.alkHelp)},
                                  {.kind = Kind::Label,
                                   .name = "lblGMT_TS",
                                   .geometry = {200, 336, 97, 25},
                                   .fore = 0x0000FF00,
                                   .back = Black,
                                   .font = Style::sansFont(12, true),
                                   .align = Centre,
                                   .bind = into(ui.lblGMT_TS)},
                                  {.kind = Kind::Button,
                                   .name = "cmdOptions",
                                   .geometry = {304, 336, 81, 25},
                                   .caption = "&Options",
                                   .fore = Black,
                                   .back = Grey,
                                   .font = text,
                                   .bind = into(ui.cmdOptions)},
                                  {.kind = Kind::Shape,
                                   .name = "shapePCalc",
                                   .geometry = {400, 336, 33, 25},
                                   .fore = Black,
                                   .back = 0x0000FFFF,
                                   .hidden = true,
                                   .bind = into(ui.shapePCalc)},
                                  {.kind = Kind::Image,
                                   .name = "imgPCalc",
                                   .geometry = {400, 336, 32, 24},
                                   .picture = kAsset + "calculator.svg",
                                   .bind = into(ui.imgPCalc)},
                                  {.kind = Kind::Shape,
                                   .name = "shapeSMS",
                                   .geometry = {440, 336, 33, 25},
                                   .fore = Black,
                                   .back = 0x0000FFFF,
                                   .hidden = true,
                                   .bind = into(ui.shapeSMS)},
                                  {.kind = Kind::Image,
                                   .name = "imgSMSOffline",
                                   .geometry = {440, 336, 32, 24},
                                   .picture = kAsset + "sms-offline.svg",
                                   .bind = into(ui.imgSMSOffline)},
                                  {.kind = Kind::Image,
                                   .name = "imgSMSInactive",
                                   .geometry = {440, 336, 32, 24},
                                   .picture = kAsset + "sms-inactive.svg",
                                   .hidden = true,
                                   .bind = into(ui.imgSMSInactive)},
                                  {.kind = Kind::Image,
                                   .name = "imgSMSActive",
                                   .geometry = {440, 336, 32, 24},
                                   .picture = kAsset + "sms-active.svg",
                                   .hidden = true,
                                   .bind = into(ui.imgSMSActive)},
                                  {.kind = Kind::Image,
                                   .name = "imgPlayVideo_N",
                                   .geometry = {528, 336, 48, 48},
                                   .picture = kAsset + "video-play.svg",
                                   .bind = into(ui.imgPlayVideo_N)},
                                  {.kind = Kind::Image,
                                   .name = "imgPlayVideo_H",
                                   .geometry = {528, 336, 48, 48},
                                   .picture = kAsset + "video-play-hover.svg",
                                   .hidden = true,
                                   .bind = into(ui.imgPlayVideo_H)},
                                  {.kind = Kind::Image,
                                   .name = "imgMoreVideo_N",
                                   .geometry = {528, 392, 48, 48},
                                   .picture = kAsset + "video-more.svg",
                                   .bind = into(ui.imgMoreVideo_N)},
                                  {.kind = Kind::Image,
                                   .name = "imgMoreVideo_H",
                                   .geometry = {528, 392, 48, 48},
                                   .picture = kAsset + "video-more-hover.svg",
                                   .hidden = true,
                                   .bind = into(ui.imgMoreVideo_H)},
                                  {.kind = Kind::Label,
                                   .name = "Label5",
                                   .geometry = {528, 456, 41, 17},
                                   .caption = "Video",
                                   .fore = White,
                                   .font = text,
                                   .transparent = true,
                                   .bind = into(ui.Label5)},
                                  {.kind = Kind::Label,
                                   .name = "Label6",
                                   .geometry = {568, 456, 65, 17},
                                   .caption = "Tutorials",
                                   .fore = 0x0000FFFF,
                                   .font = text,
                                   .transparent = true,
                                   .bind = into(ui.Label6)},
                                  {.kind = Kind::Label,
                                   .name = "Label4",
                                   .geometry = {536, 72, 49, 17},
                                   .caption = "NEWS",
                                   .fore = Black,
                                   .font = text,
                                   .transparent = true,
                                   .bind = into(ui.Label4)},
                              });
    // Creates and binds the first batch. The same table variable is then refilled for the second
    // batch.
    build(this, table);
    newsPanel = new NewsPanel(news, this);  // the panel's controls come next in the stacking

    table = {
        {.kind = Kind::Frame,
         .name = "fraMbrLogin",
         .geometry = {8, 360, 513, 73},
         .caption = " Member Log-in ",
         .fore = White,
         .back = Black,
         .font = text,
         .bind = into(ui.fraMbrLogin)},
        {.kind = Kind::Label,
         .name = "lblEmailAddress",
         .geometry = {8, 24, 113, 17},
         .caption = "E-mail Address:",
         .fore = White,
         .back = 0x00404000,
         .font = text,
         .container = "fraMbrLogin",
         .align = Centre,
         .bind = into(ui.lblEmailAddress)},
        {.kind = Kind::Label,
         .name = "lblMbrPassword",
         .geometry = {8, 40, 113, 17},
         .caption = "Password:",
         .fore = White,
         .back = 0x00400000,
         .font = text,
         .container = "fraMbrLogin",
         .align = Centre,
         .bind = into(ui.lblMbrPassword)},
        {.kind = Kind::TextBox,
         .name = "txtEmail",
         .geometry = {120, 24, 105, 19},
         .fore = Black,
         .back = White,
         .font = text,
         .container = "fraMbrLogin",
         .bind = into(ui.txtEmail)},
        {.kind = Kind::TextBox,
         .name = "txtPW",
         .geometry = {120, 40, 105, 19},
         .fore = Black,
         .back = White,
         .font = text,
         .container = "fraMbrLogin",
         .bind = into(ui.txtPW)},
        {.kind = Kind::Button,
         .name = "cmdActivate",
         .geometry = {232, 24, 89, 28},
         .caption = "&Log-in >",
         .fore = Black,
         .back = 0x0000FF00,
         .font = Style::serifFont(12, true),
         .container = "fraMbrLogin",
         .bind = into(ui.cmdActivate)},
        {.kind = Kind::Hyperlink,
         .name = "alkForgotMyPW",
         .geometry = {231, 52, 113, 17},
         .caption = "Forgot my password",
         .font = Style::sansFont(8.25, true),
         .container = "fraMbrLogin",
         .bind = into(ui.alkForgotMyPW)},
        {.kind = Kind::Image,
         .name = "imgMbrLevel",
         .geometry = {320, 24, 32, 16},
         .container = "fraMbrLogin",
         .picture = kAsset + "mbr-none.svg",
         .bind = into(ui.imgMbrLevel)},
        {.kind = Kind::Image,
         .name = "imgMbrStandard",
         .geometry = {320, 24, 32, 16},
         .container = "fraMbrLogin",
         .picture = kAsset + "mbr-standard.svg",
         .hidden = true,
         .bind = into(ui.imgMbrStandard)},
        {.kind = Kind::Image,
         .name = "imgMbrDeluxe",
         .geometry = {320, 24, 31, 16},
         .container = "fraMbrLogin",
         .picture = kAsset + "mbr-deluxe.svg",
         .hidden = true,
         .bind = into(ui.imgMbrDeluxe)},
        {.kind = Kind::Image,
         .name = "imgMbrExecutive",
         .geometry = {320, 24, 32, 16},
         .container = "fraMbrLogin",
         .picture = kAsset + "mbr-executive.svg",
         .hidden = true,
         .bind = into(ui.imgMbrExecutive)},
        {.kind = Kind::Label,
         .name = "lblacct",
         .geometry = {352, 24, 153, 17},
         .caption = "Account Status:",
         .fore = White,
         .back = 0x00404000,
         .font = small,
         .container = "fraMbrLogin",
         .align = Centre,
         .bind = into(ui.lblacct)},
        {.kind = Kind::Label,
         .name = "lblExpDate",
         .geometry = {352, 40, 153, 17},
         .fore = White,
         .back = 0x00400000,
         .font = text,
         .container = "fraMbrLogin",
         .align = Centre,
         .bind = into(ui.lblExpDate)},
        {.kind = Kind::Label,
         .name = "Label2",
         .geometry = {8, 440, 57, 17},
         .caption = "Status:",
         .fore = White,
         .back = Black,
         .font = text,
         .bind = into(ui.Label2)},
        {.kind = Kind::Label,
         .name = "lblStatus",
         .geometry = {64, 440, 401, 17},
         .fore = White,
         .back = Black,
         .font = text,
         .bind = into(ui.lblStatus)},
        {.kind = Kind::Button,
         .name = "cmdExit",
         .geometry = {472, 440, 41, 25},
         .caption = "E&xit",
         .fore = Black,
         .back = Grey,
         .font = Style::sansFont(8.25, true),
         .bind = into(ui.cmdExit)},
        {.kind = Kind::Label,
         .name = "Label1",
         .geometry = {16, 464, 497, 17},
         .caption = QStringLiteral("Copyright \u00A9 2026 Corvane Signals. All rights reserved."),
         .fore = Grey,
         .font = small,
         .align = Centre,
         .transparent = true,
         .bind = into(ui.Label1)},
        {.kind = Kind::Image,
         .name = "imgLogo",
         .geometry = {0, -4, 80, 80},
         .picture = kAsset + "logo.svg",
         .hidden = true,
         .bind = into(ui.imgLogo)},
    };
    // Once this batch is built, every control made from a table exists, so the settings below can
    // reach any of them.
    build(this, table);

    // What a row cannot say.
    const QCursor link = Style::linkCursor();
    // The message line and the forgotten-password link get the platform shell along with their
    // addresses. tmrAM_Timer sets or clears the message line's address for each entry.
    ui.lblAM->setShell(ctx.platform.shell.get());
    // White on black in both states. tmrAM_Timer replaces the normal fore colour on every change
    // of entry, and replaces the active one when the entry names a colour.
    linkColours(ui.lblAM, White, Black, White, Black);
    // Light blue text (0x00FFC0C0 in BGR order) on black, turning white on dark grey when active.
    linkColours(ui.alkHelp, 0x00FFC0C0, Black, White, 0x00404040);
    ui.alkHelp->setCursor(link);  // no address and no shell: it only shows the help window
    // White on black, turning light blue and underlined only in the active state.
    linkColours(ui.alkForgotMyPW, White, Black, 0x00FF8080, Black);
    ui.alkForgotMyPW->setActiveUnderline(true);
    ui.alkForgotMyPW->setCursor(link);
    ui.alkForgotMyPW->setShell(ctx.platform.shell.get());
    // ctx.serviceUrl builds the full address from the service path and query shown here.
    ui.alkForgotMyPW->setAddress(
        ctx.serviceUrl(QStringLiteral("/sorrel/index.php?forgot_pw=yes")).toString());
    // With TabFocus these links take the focus from the keyboard only, so clicking one leaves the
    // focus where it was.
    for (ActiveLink* a : {ui.lblAM, ui.alkHelp, ui.alkForgotMyPW}) a->setFocusPolicy(Qt::TabFocus);
    // The link cursor marks only the clickable pictures. imgSMSOffline and the normal video
    // pictures keep the default pointer.
    for (ImageBox* i :
         {ui.imgPCalc, ui.imgSMSInactive, ui.imgSMSActive, ui.imgPlayVideo_H, ui.imgMoreVideo_H})
        i->setCursor(link);
    // Tooltips are set only on the hover pictures; the normal pictures have none.
    ui.imgPlayVideo_H->setToolTip(QStringLiteral(">> CLICK HERE to learn to Bet Forex"));
    ui.imgMoreVideo_H->setToolTip(QStringLiteral(">> CLICK HERE to learn to Trade Forex"));
    // A range of 0 to 141 with four visible rows reaches entry 144 at the bottom, the
    // kLastShownBet limit that the display methods check. A page step of 4 moves one full screen:
    // from top 8, paging down shows entries 12 to 15.
    for (QScrollBar* sb : {ui.vsbAB, ui.vsbEB}) {
        sb->setRange(0, 141);
        sb->setSingleStep(1);
        sb->setPageStep(4);
        sb->setValue(0);
    }
    // Messages pile up in the admin box until OK is pressed, and its bar stays visible even while
    // they fit.
    ui.txtAdminMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // chkAlarm_Click colours the box through its palette's Window role, and without auto-fill that
    // colour would not be painted.
    ui.chkAlarm->setAutoFillBackground(true);
    // Starts checked, to match the table's "Alarm: ON" caption and green background.
    // sorrel.Alarm_On is not set here.
    ui.chkAlarm->setCheckState(Qt::Checked);
    ui.lblGMT_TS->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui.lblGMT_TS->setLineWidth(1);
    ui.txtPW->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership, so the style is parented to the box and is deleted with
    // it.
    auto* stars = new StarPasswordStyle;
    stars->setParent(ui.txtPW);
    ui.txtPW->setStyle(stars);

    // Parented to the window, so this object and the timers below are deleted with it.
    ui.Inet1 = new Inet(this);
    ui.tmrStatus = new QTimer(this);
    ui.tmrStatus->setInterval(100);
    ui.tmrNews = new QTimer(this);
    ui.tmrNews->setInterval(25);
    ui.tmrAM = new QTimer(this);
    ui.tmrAM->setInterval(125);
    ui.tmrBlink = new QTimer(this);
    ui.tmrBlink->setInterval(250);

    // Tab order as designed; the first control takes the focus when the window opens.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtEmail, ui.txtPW, ui.cmdActivate,
                                                      ui.cmdExit, ui.chkAlarm, ui.cmdMsgOk,
                                                      ui.cmdOptions, ui.vsbAB, ui.vsbEB})
        w->setFocusPolicy(Qt::StrongFocus);
    // setTabOrder chains this list in order: the scroll bars, the log-in fields and buttons, the
    // password link, the expired rows and then the active rows, the alarm, the admin box, the two
    // links, options, the news panel's widget and, last, the current-signal box.
    QList<QWidget*> order{ui.vsbAB,       ui.vsbEB,   ui.txtEmail,     ui.txtPW,
                          ui.cmdActivate, ui.cmdExit, ui.alkForgotMyPW};
    for (auto* t : ui.txtEB) order << t;
    for (auto* t : ui.txtAB) order << t;
    order << ui.chkAlarm << ui.cmdMsgOk << ui.txtAdminMsg << ui.lblAM << ui.alkHelp << ui.cmdOptions
          << newsPanel->widget() << ui.txtCB;
    FormLayout::setTabOrder(order);
    ui.vsbAB->setFocus();
}

/*
 * Builds the SMS forwarding window and sends the member's cell number to the member service.
 * Form_Load shows either the working controls or, for "standard" and "none" members, only a
 * refusal and the inactive picture. Test and Save both go through sendRequest and differ only in
 * the cmd code and the status texts. sendRequest posts a form-encoded body with Transfer::run on
 * Inet2 and takes the result when that call returns. The closing flag set by Form_Unload, together
 * with a QPointer, lets a request that ends after the window closed leave the window alone.
 */
#include "windows/frmSMSProfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "corvane_config.h"
#include "member/MemberProtocol.h"
#include "member/SorrelDefs1.h"
#include "platform/FormLayout.h"
#include "platform/FormRegistry.h"
#include "platform/ImageBox.h"
#include "platform/Inet.h"
#include "platform/Style.h"
#include "platform/Transfer.h"
#include "services/AppContext.h"
#include "services/TextUtil.h"
#include "windows/WindowsSubsystem.h"

namespace {

constexpr uint32_t WindowGrey = 0x00404040;
constexpr uint32_t LabelGrey = 0x00808080;
constexpr uint32_t White = 0x00FFFFFF;
constexpr uint32_t Black = 0x00000000;

const QString kAsset = QStringLiteral(":/assets/windows/");

// The access code every request carries; a build setting, never logged.
QString accessCode() {
    return QStringLiteral(CORVANE_SMS_AUTH_CODE);
}

}  // namespace

frmSMSProfile::frmSMSProfile(AppContext& c, const SorrelDefs1& m, QWidget* parent)
    : Form(parent), ctx(c), member(m) {
    setObjectName(QStringLiteral("frmSMSProfile"));
    setWindowTitle(QStringLiteral("Corvane - SMS Forwarding"));
    setWindowIcon(QIcon(kAsset + QStringLiteral("sms-icon.svg")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(434, 104);
    FormLayout::paint(this, White, WindowGrey);
    setAutoFillBackground(true);
    setFont(Style::defaultFont());
    buildControls();
    FormLayout::centre(this);
}

void frmSMSProfile::buildControls() {
    using namespace FormLayout;
    const QFont big = Style::sansFont(12, true);
    const QFont button = Style::textFont();
    build(this, {
                    {.kind = Kind::Image,
                     .name = "imgSMSActive",
                     .geometry = {8, 8, 88, 88},
                     .picture = kAsset + "sms-forwarding-on.svg",
                     .bind = into(imgSMSActive)},
                    {.kind = Kind::Image,
                     .name = "imgSMSInactive",
                     .geometry = {8, 8, 88, 88},
                     .picture = kAsset + "sms-forwarding-off.svg",
                     .bind = into(imgSMSInactive)},
                    {.kind = Kind::Label,
                     .name = "lblSMS",
                     .geometry = {104, 8, 321, 17},
                     .caption = "SMS Forwarding Profile",
                     .fore = White,
                     .back = LabelGrey,
                     .font = Style::defaultFont(),
                     .align = Qt::AlignHCenter | Qt::AlignTop,
                     .bind = into(lblSMS)},
                    {.kind = Kind::Label,
                     .name = "lblCell",
                     .geometry = {104, 32, 113, 25},
                     .caption = "Cell Phone #:",
                     .fore = White,
                     .back = LabelGrey,
                     .font = big,
                     .bind = into(lblCell)},
                    {.kind = Kind::TextBox,
                     .name = "txtCellPhone",
                     .geometry = {216, 32, 209, 25},
                     .fore = Black,
                     .back = White,
                     .font = big,
                     .bind = into(txtCellPhone)},
                    {.kind = Kind::Button,
                     .name = "cmdTest",
                     .geometry = {104, 64, 49, 25},
                     .caption = "&Test",
                     .fore = Black,
                     .back = 0x00C0FFFF,
                     .font = button,
                     .bind = into(cmdTest)},
                    {.kind = Kind::Button,
                     .name = "cmdSave",
                     .geometry = {168, 64, 49, 25},
                     .caption = "&Save",
                     .fore = Black,
                     .back = 0x00C0FFC0,
                     .font = button,
                     .bind = into(cmdSave)},
                    {.kind = Kind::Button,
                     .name = "cmdClose",
                     .geometry = {376, 64, 49, 25},
                     .caption = "&Close",
                     .fore = Black,
                     .back = 0x00E0E0E0,
                     .font = button,
                     .bind = into(cmdClose)},
                    {.kind = Kind::Label,
                     .name = "lblStatus",
                     .geometry = {224, 64, 145, 25},
                     .fore = 0x0000FF00,
                     .back = WindowGrey,
                     .font = Style::sansFont(8.25, true),
                     .align = Qt::AlignHCenter | Qt::AlignTop,
                     .bind = into(lblStatus)},
                });
    // Inet2 is a Qt child of the window. Every request runs through it, and Form_Unload cancels
    // it.
    Inet2 = new Inet(this);
    // A long status ("Cell Phone # was not saved") wraps inside its place rather than being cut.
    lblStatus->setWordWrap(true);
    // Tab goes from the number to Test, Save and Close, in that order.
    FormLayout::setTabOrder({txtCellPhone, cmdTest, cmdSave, cmdClose});
    connect(cmdSave, &QPushButton::clicked, this, &frmSMSProfile::cmdSave_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmSMSProfile::cmdTest_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSMSProfile::cmdClose_Click);
}

// The membership gate, as the membership stands when the window is created.
void frmSMSProfile::Form_Load() {
    // Any other level, an empty one included, counts as allowed.
    const bool excluded =
        member.Mbr_Level == QLatin1String("standard") || member.Mbr_Level == QLatin1String("none");
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTest, cmdSave, lblCell, txtCellPhone, lblStatus})
        w->setVisible(!excluded);
    // The two pictures share one place, and exactly one of them is shown.
    imgSMSInactive->setVisible(excluded);
    imgSMSActive->setVisible(!excluded);
    lblSMS->setText(excluded
                        ? QStringLiteral("Sorry, SMS Forwarding is not available with Standard "
                                         "Membership")
                        : QStringLiteral("SMS Forwarding Profile"));
    if (!excluded) lblStatus->clear();
    // The number is emptied on every load, so a reopened window does not show the last one typed.
    txtCellPhone->clear();
    // Focus goes to the field only when it is visible.
    if (!excluded) txtCellPhone->setFocus();
}

void frmSMSProfile::Form_Unload(int& cancel) {
    // Unloading is never refused.
    Q_UNUSED(cancel);
    // A request still running ends here; its handler then finds the window closing and leaves
    // it alone.
    closing = true;
    Inet2->Cancel();
}

void frmSMSProfile::cmdSave_Click() {
    // Command "2" saves the number. The three texts are shown while sending, after success and
    // after failure.
    sendRequest({QStringLiteral("2"), QStringLiteral("Saving Cell Phone #..."),
                 QStringLiteral("Cell Phone # has been saved"),
                 QStringLiteral("Cell Phone # was not saved")});
}

void frmSMSProfile::cmdTest_Click() {
    // Command "0" sends a test message, with its own status texts.
    sendRequest({QStringLiteral("0"), QStringLiteral("Sending Test..."),
                 QStringLiteral("Test message has been sent"),
                 QStringLiteral("Test message was not sent")});
}

void frmSMSProfile::cmdClose_Click() {
    ctx.forms.unload(FormId::frmSMSProfile);
}

QString frmSMSProfile::cleanCellNumber(const QString& typed) {
    QString cell = TextUtil::trimBlanks(typed);
    // For example, " +12-345-678 " becomes "12345678". Other characters, such as brackets, are
    // kept.
    cell.remove(QLatin1Char('+'));
    cell.remove(QLatin1Char('-'));
    return cell;
}

QByteArray frmSMSProfile::requestBody(const QString& email, const QString& password,
                                      const QString& authCode, const QString& cell,
                                      const QString& cmd) {
    using MemberProtocol::encodeValue;
    // The keys are fixed and sent in a set order: email, pw, auth, cell, cmd. Each value is passed
    // through MemberProtocol::encodeValue.
    QString body = QStringLiteral("email=") + encodeValue(email) + QStringLiteral("&pw=") +
                   encodeValue(password) + QStringLiteral("&auth=") + encodeValue(authCode) +
                   QStringLiteral("&cell=") + encodeValue(cell) + QStringLiteral("&cmd=") +
                   encodeValue(cmd);
    // Already encoded in the values; kept for any that the keys might carry.
    body.replace(QLatin1Char('_'), QLatin1String("%5F"));
    body.replace(QLatin1Char('@'), QLatin1String("%40"));
    // toLatin1 maps any character outside Latin-1 to '?'.
    return body.toLatin1();
}

void frmSMSProfile::sendRequest(const Command& command) {
    // The buttons are disabled while a request runs; the guard also holds against a click that
    // was already queued.
    OneAtATime::Ticket ticket = sending.enter();
    // A call while another request runs, or once unloading has begun, returns at once without
    // touching the status.
    if (!ticket || closing) return;
    // self turns null if the window is deleted while Transfer::run is still working.
    QPointer<frmSMSProfile> self(this);

    // Close stays enabled, so the member can leave mid-request; unloading then cancels the
    // transfer.
    cmdTest->setEnabled(false);
    cmdSave->setEnabled(false);
    // The wait cursor is set on this window only and is removed again by unsetCursor once the
    // result has arrived.
    setCursor(Qt::WaitCursor);
    lblStatus->setText(command.sending);

    Transfer::Request request;
    request.url = ctx.serviceUrl(QLatin1String(ScriptPath));
    request.operation = QStringLiteral("POST");
    request.body = requestBody(member.Mbr_Email, member.Mbr_PW, accessCode(),
                               cleanCellNumber(txtCellPhone->text()), command.cmd);
    request.headers = QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
    // The time limit covers one attempt. The reply size is capped at the member protocol's limit.
    request.attemptTimeoutMs = timeLimitMs;
    request.maxBodyBytes = MemberProtocol::ReplyLimit;
    // No second attempt: one that timed out may have reached the service, and a repeated Test
    // would send the member a second message.
    request.retry = false;
    const Transfer::Result result = Transfer::run(*Inet2, request);

    // Closed meanwhile: the window is gone or going, and nothing of it is touched.
    if (!self || closing) return;

    // The reply's text is not read: a request that arrived counts as done.
    const bool done = result.completed && !result.errorStatus();
    if (!done)
        qCInfo(lcWindows).nospace()
            << "SMS request (cmd " << command.cmd << ") did not go through"
            << (result.completed ? QStringLiteral(", HTTP status %1").arg(result.httpStatus)
                                 : QString());
    cmdTest->setEnabled(true);
    cmdSave->setEnabled(true);
    unsetCursor();
    // The status shows the command's own success or failure text, replacing the sending text.
    lblStatus->setText(done ? command.done : command.failed);
}

#pragma once
// The SMS-forwarding window: a member whose membership includes SMS forwarding registers a
// cell-phone number with the service (Save) or has a test message sent to it (Test). Created at
// each opening, destroyed by Close. One request at a time, with a time limit; closing the window
// while a request runs cancels it.
#include <QByteArray>
#include <QString>

#include "platform/BoundedWait.h"
#include "platform/Form.h"

class ImageBox;
class Inet;
class QLabel;
class QLineEdit;
class QPushButton;
class SorrelDefs1;
struct AppContext;

class frmSMSProfile : public Form {
    Q_OBJECT
public:
    frmSMSProfile(AppContext& ctx, const SorrelDefs1& member, QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void cmdSave_Click();
    void cmdTest_Click();
    void cmdClose_Click();

    // The number as sent: blanks at both ends removed, then every "+" and every "-".
    static QString cleanCellNumber(const QString& typed);
    // "email=...&pw=...&auth=...&cell=...&cmd=...", every value percent-encoded as UTF-8 (so
    // "&", "=", "+", blanks and other text arrive as typed; "_" as "%5F", "@" as "%40").
    static QByteArray requestBody(const QString& email, const QString& password,
                                  const QString& authCode, const QString& cell, const QString& cmd);
    static constexpr char ScriptPath[] = "/corvane/send_corvane_sms.php";

    // How long one request may take before it counts as not gone through.
    int timeLimitMs = 15000;

    ImageBox* imgSMSActive = nullptr;
    ImageBox* imgSMSInactive = nullptr;
    QLabel* lblSMS = nullptr;
    QLabel* lblCell = nullptr;
    QLineEdit* txtCellPhone = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;
    Inet* Inet2 = nullptr;

private:
    struct Command {
        QString cmd;
        QString sending;  // status while the request runs
        QString done;     // status once it went through
        QString failed;   // status when it did not
    };
    void sendRequest(const Command& command);
    void buildControls();

    AppContext& ctx;
    const SorrelDefs1& member;
    OneAtATime sending;
    bool closing = false;
};

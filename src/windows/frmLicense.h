#pragma once
// The agreement window, the program's first window: shown until the member accepts the end-user
// agreement once (the acceptance marker); "&Continue" records the acceptance and hands over to
// the splash, "E&xit" ends the program without writing anything.
#include <array>

#include "platform/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
struct AppContext;

class frmLicense : public Form {
    Q_OBJECT
public:
    explicit frmLicense(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Activate() override;
    void optLA_Click(int Index);
    void optLA_DblClick(int Index);
    void cmdContinue_Click();
    void cmdExit_Click();

    // The agreement: a heading and 19 paragraphs, one a line, joined by CR LF.
    static QString agreementText();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtLicense = nullptr;
    std::array<QRadioButton*, 2> optLA{};
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leaves the agreement window for the splash.
    void passToSplash();

    AppContext& ctx;
};

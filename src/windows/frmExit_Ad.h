#pragma once
// The exit advert window (stand-in until its page is built): shown when the main window closes;
// closing it releases the voice, unloads every other window and ends the program.
#include "platform/Form.h"

class QLabel;
class QPushButton;
struct AppContext;

class frmExit_Ad : public Form {
    Q_OBJECT
public:
    explicit frmExit_Ad(AppContext& ctx, QWidget* parent = nullptr);

    void Form_QueryUnload(int& cancel, UnloadMode mode) override;
    void cmdClose_Click();

    QLabel* lblThanks;
    QPushButton* cmdClose;

private:
    AppContext& ctx;
};

#pragma once
// The splash window: borderless and black, with the program's picture, two copyright lines and
// a "Loading" caption that grows while its activation creates the main window. Its activation
// loads the exit advert hidden, then loads and shows the main window, whose first activation
// unloads the splash.
#include <QPixmap>

#include "platform/Form.h"

class QLabel;
class QTimer;
class SorrelDefs1;
struct AppContext;

class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash(AppContext& ctx, SorrelDefs1& sorrel, QWidget* parent = nullptr);

    void Form_Activate() override;
    void tmrSplash_Timer();

    static constexpr int MaxDotCount = 32;  // 33 dot groups at most

    QLabel* lblCopyright = nullptr;
    QLabel* lblCopyright_2 = nullptr;
    QLabel* lblLoading = nullptr;
    QTimer* tmrSplash = nullptr;
    int32_t Dot_Count = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void activationSteps();

    AppContext& ctx;
    SorrelDefs1& sorrel;
    QPixmap background;
    // The activation's steps run once, also when the window is activated again while they run
    // (creating the main window lets events in) or after they ended.
    bool stepsStarted = false;
};

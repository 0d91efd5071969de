#pragma once
// A tutorial-video window (trading currencies): its service page is loaded when the window is
// created at its first opening; Close hides it with the page kept; a title-bar close destroys it,
// so the next opening loads the page again.
#include "windows/BrowserWindow.h"

class frmVideo_Trade_Forex : public BrowserWindow {
    Q_OBJECT
public:
    explicit frmVideo_Trade_Forex(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Load() override;
    void cmdClose_Click();

    static constexpr char PagePath[] = "/forex_trading_seminar/";

    WebBrowser* WebBrowser1 = nullptr;
};

#pragma once
// The tutorial-video window on trading currencies.
#include "windows/VideoWindow.h"

class frmVideo_Trade_Forex : public VideoWindow {
    Q_OBJECT
public:
    explicit frmVideo_Trade_Forex(AppContext& ctx, QWidget* parent = nullptr);

    static constexpr char PagePath[] = "/forex_trading_seminar/";
};

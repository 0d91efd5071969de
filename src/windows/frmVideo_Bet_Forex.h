#pragma once
// The tutorial-video window on betting on currency moves.
#include "windows/VideoWindow.h"

class frmVideo_Bet_Forex : public VideoWindow {
    Q_OBJECT
public:
    explicit frmVideo_Bet_Forex(AppContext& ctx, QWidget* parent = nullptr);

    static constexpr char PagePath[] = "/forex_bet_seminar/";
};

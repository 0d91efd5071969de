/*
 * Makes the betting tutorial window by passing VideoWindow its object name, title, background
 * picture and PagePath.
 */
#include "windows/frmVideo_Bet_Forex.h"

frmVideo_Bet_Forex::frmVideo_Bet_Forex(AppContext& c, QWidget* parent)
    : VideoWindow(c, "frmVideo_Bet_Forex", QStringLiteral(" Video Tutorials (Learn to Bet Forex)"),
                  QStringLiteral(":/assets/windows/video-bet-bg.svg"), PagePath, parent) {}

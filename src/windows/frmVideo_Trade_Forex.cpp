/*
 * Makes the currency-trading tutorial window by passing VideoWindow its object name, title,
 * background picture and PagePath.
 */
#include "windows/frmVideo_Trade_Forex.h"

frmVideo_Trade_Forex::frmVideo_Trade_Forex(AppContext& c, QWidget* parent)
    : VideoWindow(c, "frmVideo_Trade_Forex",
                  QStringLiteral("Video Tutorials (Learn to Trade Forex)"),
                  QStringLiteral(":/assets/windows/video-trade-bg.svg"), PagePath, parent) {}

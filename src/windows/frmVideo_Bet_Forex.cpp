#include "windows/frmVideo_Bet_Forex.h"

#include <QPushButton>

#include "platform/WebBrowser.h"
#include "services/AppContext.h"

frmVideo_Bet_Forex::frmVideo_Bet_Forex(AppContext& c, QWidget* parent)
    : BrowserWindow(c,
                    {.name = "frmVideo_Bet_Forex",
                     .caption = QStringLiteral(" Video Tutorials (Learn to Bet Forex)"),
                     .client = {739, 474},
                     .back = 0x00400000,
                     .background = QStringLiteral(":/assets/windows/video-bet-bg.svg"),
                     .browserName = "WebBrowser1",
                     .browser = {16, 16, 705, 409},
                     .close = {360, 440, 97, 25},
                     .browserFirstInTabOrder = false},
                    parent) {
    WebBrowser1 = browser();
    connect(cmdClose, &QPushButton::clicked, this, &frmVideo_Bet_Forex::cmdClose_Click);
}

void frmVideo_Bet_Forex::Form_Load() {
    WebBrowser1->Navigate2(ctx.serviceUrl(QString::fromLatin1(PagePath)).toString());
}

void frmVideo_Bet_Forex::cmdClose_Click() {
    hide();
}

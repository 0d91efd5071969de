#include "windows/frmHelp.h"

#include <QCoreApplication>
#include <QPushButton>

#include "platform/WebBrowser.h"

frmHelp::frmHelp(AppContext& c, QWidget* parent)
    : BrowserWindow(c,
                    {.name = "frmHelp",
                     .caption = QStringLiteral("Corvane Help"),
                     .client = {772, 421},
                     .back = 0x00000000,
                     .background = {},
                     .browserName = "wbHelp",
                     .browser = {8, 8, 753, 369},
                     .close = {336, 384, 97, 25},
                     .browserFirstInTabOrder = true},
                    parent) {
    wbHelp = browser();
    connect(cmdClose, &QPushButton::clicked, this, &frmHelp::cmdClose_Click);
}

QString frmHelp::helpPagePath() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/Corvane_Help/corvane_help.html");
}

void frmHelp::Form_Load() {
    // Loaded here rather than by the main window, so a help window made anew after a title-bar
    // close shows the page too.
    wbHelp->Navigate2(helpPagePath());
}

void frmHelp::cmdClose_Click() {
    hide();
}

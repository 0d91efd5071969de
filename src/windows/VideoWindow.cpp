/*
 * Fills in the shared browser-window design for a video window, 739 by 474 with a dark back
 * colour. Form_Load loads the window's page from the service, and Close only hides the window.
 */
#include "windows/VideoWindow.h"

#include <QPushButton>

#include "platform/WebBrowser.h"
#include "services/AppContext.h"

VideoWindow::VideoWindow(AppContext& c, const char* name, const QString& caption,
                         const QString& background, const char* path, QWidget* parent)
    : BrowserWindow(c,
                    {.name = name,
                     .caption = caption,
                     .client = {739, 474},
                     .back = 0x00400000,
                     .background = background,
                     .browserName = "WebBrowser1",
                     .browser = {16, 16, 705, 409},
                     .close = {360, 440, 97, 25},
                     .browserFirstInTabOrder = false},
                    parent),
      pagePath(path) {
    WebBrowser1 = browser();
    connect(cmdClose, &QPushButton::clicked, this, &VideoWindow::cmdClose_Click);
}

void VideoWindow::Form_Load() {
    // pagePath is kept as a raw pointer, so the text passed at construction must outlive the
    // window.
    WebBrowser1->Navigate2(ctx.serviceUrl(QString::fromLatin1(pagePath)).toString());
}

void VideoWindow::cmdClose_Click() {
    hide();
}

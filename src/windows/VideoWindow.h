#pragma once
// A tutorial-video window: its service page is loaded when the window is created at its first
// opening; Close hides it with the page kept; a title-bar close destroys it, so the next opening
// loads the page again. The two video windows differ only in caption, picture and page.
#include "windows/BrowserWindow.h"

class VideoWindow : public BrowserWindow {
    Q_OBJECT
public:
    void Form_Load() override;
    void cmdClose_Click();

    WebBrowser* WebBrowser1 = nullptr;

protected:
    VideoWindow(AppContext& ctx, const char* name, const QString& caption,
                const QString& background, const char* pagePath, QWidget* parent);

private:
    const char* pagePath;
};

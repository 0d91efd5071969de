#pragma once
// The help window: the local help page beside the program in its browser `wbHelp`. Created
// hidden at start-up, shown by the main window's help link, hidden by Close; a window closed
// through its title bar is created again at the next opening and loads the page again.
#include "windows/BrowserWindow.h"

class frmHelp : public BrowserWindow {
    Q_OBJECT
public:
    explicit frmHelp(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Load() override;
    void cmdClose_Click();

    // The program's folder followed by "/Corvane_Help/corvane_help.html".
    static QString helpPagePath();

    WebBrowser* wbHelp = nullptr;
};

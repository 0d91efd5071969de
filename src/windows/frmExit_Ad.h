#pragma once
// The exit advert window: loaded hidden at start-up by the splash (its page starts loading then),
// shown by every close of the main window. Closing it releases the voice and unloads every other
// window; it stays open while any of them refuses. Its Close button ends the program regardless.
#include "windows/BrowserWindow.h"

class frmExit_Ad : public BrowserWindow {
    Q_OBJECT
public:
    explicit frmExit_Ad(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, UnloadMode mode) override;
    void Form_Unload(int& cancel) override;
    void cmdClose_Click();

    // The advert's address on the service: the product word and keyword go in as they stand.
    static QString advertPath();

    WebBrowser* WebBrowser1 = nullptr;
};

#pragma once
// What the exit advert, help and tutorial-video windows share: a fixed-size window with one
// browser control, a "&Close" button below it, its back colour and background picture.
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

#include "platform/Form.h"

class QPushButton;
class WebBrowser;
struct AppContext;

struct BrowserWindowDesign {
    const char* name;
    QString caption;
    QSize client;
    uint32_t back;       // &H00BBGGRR
    QString background;  // an SVG resource drawn from the top-left corner; empty for none
    const char* browserName;
    QRect browser;
    QRect close;
    bool browserFirstInTabOrder;
};

class BrowserWindow : public Form {
    Q_OBJECT
public:
    BrowserWindow(AppContext& ctx, const BrowserWindowDesign& design, QWidget* parent = nullptr);

    WebBrowser* browser() const { return browserControl; }
    QPushButton* cmdClose = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

    AppContext& ctx;

private:
    WebBrowser* browserControl = nullptr;
    QPixmap background;
};

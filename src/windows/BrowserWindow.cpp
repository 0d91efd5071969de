/*
 * Builds the shared browser window from a design record: a fixed size and back colour, an optional
 * SVG picture, the browser control and a Close button, then the tab order and centring. The
 * picture is rendered once, at the client size, and paintEvent only draws that pixmap.
 */
#include "windows/BrowserWindow.h"

#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QWebEngineView>

#include "platform/FormLayout.h"
#include "platform/Style.h"
#include "platform/WebBrowser.h"

using FormLayout::into;
using FormLayout::Kind;

BrowserWindow::BrowserWindow(AppContext& c, const BrowserWindowDesign& d, QWidget* parent)
    : Form(parent), ctx(c) {
    setObjectName(QString::fromLatin1(d.name));
    setWindowTitle(d.caption);
    setWindowIcon(QIcon(QStringLiteral(":/assets/main/icon.svg")));
    setFixedSize(d.client);
    FormLayout::paint(this, FormLayout::Keep, d.back);
    setAutoFillBackground(true);
    if (!d.background.isEmpty()) background = Style::renderSvg(d.background, d.client);

    // The browser control starts without a page; each window's load handler navigates it.
    browserControl = new WebBrowser(this);
    browserControl->setObjectName(QString::fromLatin1(d.browserName));
    browserControl->setGeometry(d.browser);
    FormLayout::build(this, {{.kind = Kind::Button,
                              .name = "cmdClose",
                              .geometry = d.close,
                              .caption = QStringLiteral("&Close"),
                              .fore = 0x00000000,
                              .back = 0x00E0E0E0,
                              .font = Style::textFont(),
                              .bind = into(cmdClose)}});

    QWidget* page = browserControl->view();
    // The design flag chooses where Tab starts: the help window puts the page first, while the
    // advert and video windows put Close first.
    FormLayout::setTabOrder(d.browserFirstInTabOrder ? QList<QWidget*>{page, cmdClose}
                                                     : QList<QWidget*>{cmdClose, page});
    FormLayout::centre(this);
}

void BrowserWindow::paintEvent(QPaintEvent*) {
    // With no picture, nothing is drawn and the auto-filled back colour shows. A picture is drawn
    // unscaled from the top-left corner.
    if (background.isNull()) return;  // the back colour alone
    QPainter p(this);
    p.drawPixmap(0, 0, background);
}

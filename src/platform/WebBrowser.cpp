#include "platform/WebBrowser.h"

#include <QWebEngineView>

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent), webView(nullptr) {}
void WebBrowser::Navigate(const QString&) {}
void WebBrowser::Navigate2(const QString&) {}
int WebBrowser::ReadyState() const { return state; }
QString WebBrowser::LocationURL() const { return {}; }
QString WebBrowser::documentHtml(int) { return {}; }

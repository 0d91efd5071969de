// The embedded web-browser control: a QWebEngineView filling the widget, the classic ready
// states and completion events, and the document's markup read back through a script.
#include "platform/WebBrowser.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

#include "platform/MessagePump.h"

Q_LOGGING_CATEGORY(lcWeb, "corvane.platform.web")

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent), webView(new QWebEngineView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webView);
    connect(webView->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                switch (info.status()) {
                    case QWebEngineLoadingInfo::LoadStartedStatus:
                        state = READYSTATE_LOADING;
                        break;
                    case QWebEngineLoadingInfo::LoadSucceededStatus:
                        onLoadFinished(true);
                        break;
                    case QWebEngineLoadingInfo::LoadFailedStatus:
                        onLoadFinished(false);
                        break;
                    case QWebEngineLoadingInfo::LoadStoppedStatus:
                        break;  // replaced by a newer navigation, which reports for itself
                }
            });
}

void WebBrowser::Navigate(const QString& url) {
    startLoad(url);
}

void WebBrowser::Navigate2(const QString& url) {
    startLoad(url);
}

void WebBrowser::startLoad(const QString& url) {
    // A local path (the help page) is accepted as well as a web address.
    const QUrl target = QUrl::fromUserInput(url, QString(), QUrl::AssumeLocalFile);
    state = READYSTATE_LOADING;
    ++navigations;
    webView->load(target);
}

void WebBrowser::onLoadFinished(bool ok) {
    if (!ok) qCInfo(lcWeb) << "page did not load:" << webView->url().adjusted(QUrl::RemoveQuery);
    // The events go out from a timer of our own, not from inside the engine's notification
    // nor from a posted event: measured here, a handler that waits for the page's markup from
    // either of those never gets it.
    const int navigation = navigations;
    QTimer::singleShot(1, this, [this, navigation] {
        if (navigation != navigations) return;  // a newer navigation has started
        const QString url = webView->url().toString();
        emit NavigateComplete2(url);
        if (navigation != navigations) return;
        state = READYSTATE_COMPLETE;
        emit DocumentComplete(url);
    });
}

int WebBrowser::ReadyState() const {
    return state;
}

QString WebBrowser::LocationURL() const {
    return webView->url().toString();
}

QString WebBrowser::documentHtml(int timeoutMs) {
    if (navigations == 0) return {};
    struct Result {
        bool done = false;
        QString html;
    };
    // The callback may come after we gave up waiting: it writes to shared state, not our frame.
    auto result = std::make_shared<Result>();
    // The isolated world keeps the page's own scripts from replacing what we call.
    webView->page()->runJavaScript(
        QStringLiteral("document.documentElement ? document.documentElement.innerHTML : ''"),
        QWebEngineScript::ApplicationWorld, [result](const QVariant& v) {
            result->html = v.toString();
            result->done = true;
        });
    if (!MessagePump::pumpUntil([&] { return result->done; }, timeoutMs)) {
        qCInfo(lcWeb) << "document markup not read within" << timeoutMs << "ms";
        return {};
    }
    return result->html;
}

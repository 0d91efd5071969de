// Page fetch over a WebEngine page without a view: no widget, so no drawing and no idle cost.
#include "platform/WebPage.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "platform/BoundedWait.h"

Q_LOGGING_CATEGORY(lcWebPage, "corvane.platform.webpage")

namespace {

// True when done() came true in time (not at the deadline, nor because the program quits).
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    return waitUntil(done, timeoutMs) == WaitEnd::Done;
}

bool sameAddress(const QUrl& a, const QUrl& b) {
    const auto opts = QUrl::StripTrailingSlash | QUrl::NormalizePathSegments;
    return a.adjusted(opts) == b.adjusted(opts);
}

}  // namespace

WebPage::WebPage(QObject* parent) : QObject(parent) {
    freshPage();
}

void WebPage::freshPage() {
    if (page) {
        page->disconnect(this);
        page->triggerAction(QWebEnginePage::Stop);
        page->deleteLater();
    }
    page = new QWebEnginePage(sharedProfile(), this);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebPage::onLoadingChanged);
}

WebPage::~WebPage() = default;

QWebEngineProfile* WebPage::sharedProfile() {
    // The default profile is the one the browser views use as well.
    return QWebEngineProfile::defaultProfile();
}

void WebPage::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            // Only the start of the address asked for last opens the window for its end: the
            // end of an earlier, abandoned navigation must not count for this one.
            started = sameAddress(info.url(), requested);
            finished = false;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (!started) break;
            finished = true;
            succeeded =
                info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage();
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            if (started) {
                finished = true;
                succeeded = false;
            }
            break;
    }
}

QString WebPage::fetch(const QString& url, int timeoutMs) {
    const quint64 mine = ++navigation;
    requested = QUrl(url);
    started = finished = succeeded = false;
    QDeadlineTimer deadline(timeoutMs);
    page->load(requested);

    // A fetch started from inside this wait (it should not happen) ends this one.
    const auto current = [this, mine] { return navigation == mine; };
    const bool loaded =
        waitFor([&] { return !current() || finished; }, int(deadline.remainingTime()));
    if (!current()) return {};
    if (!loaded) {
        qCInfo(lcWebPage) << "page did not complete within" << timeoutMs
                          << "ms:" << requested.adjusted(QUrl::RemoveQuery);
        // A page still parsing keeps its document busy; the next address gets a page of its own.
        freshPage();
        return {};
    }
    if (!succeeded) {
        qCInfo(lcWebPage) << "page did not load:" << requested.adjusted(QUrl::RemoveQuery);
        return {};
    }

    struct Answer {
        bool done = false;
        QString html;
    };
    // The answer may come after we stopped waiting: it lands in shared state, not our frame.
    auto answer = std::make_shared<Answer>();
    // The isolated world keeps the page's own scripts from replacing what we call.
    page->runJavaScript(
        QStringLiteral("document.documentElement ? document.documentElement.innerHTML : ''"),
        QWebEngineScript::ApplicationWorld, [answer](const QVariant& v) {
            answer->html = v.toString();
            answer->done = true;
        });
    const bool read = waitFor([&] { return !current() || answer->done; },
                              int(qMax<qint64>(deadline.remainingTime(), 1)));
    if (!current()) return {};
    if (!read) {
        qCInfo(lcWebPage) << "page markup not read in time:"
                          << requested.adjusted(QUrl::RemoveQuery);
        freshPage();
        return {};
    }
    return answer->html;
}

#pragma once
// Page fetch without a view: a WebEngine page that loads an address and hands back the markup of
// the document's root element as the browser serialises it. Waits are bounded: a page that does
// not complete in time gives the empty text.
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineLoadingInfo;

// Where a page's markup comes from; tests put page texts of their own behind it.
class PageLoader {
public:
    virtual ~PageLoader() = default;
    // The inner markup of the loaded document's root element (head and body); the empty text
    // when the page failed, did not complete within timeoutMs, or the wait was cut short.
    virtual QString fetch(const QString& url, int timeoutMs) = 0;
};

class WebPage : public QObject, public PageLoader {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);
    ~WebPage() override;

    // The one profile every WebEngine page of the program uses (cache, cookies, settings).
    static QWebEngineProfile* sharedProfile();

    // Loads url and waits, letting events run, for THIS navigation to complete and for its
    // markup. Call it from a timer handler or a plain call, not from inside a WebEngine
    // notification: the script answer never arrives there.
    QString fetch(const QString& url, int timeoutMs) override;

    // Navigations started, for tests.
    quint64 navigations() const { return navigation; }

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void freshPage();

    QWebEnginePage* page = nullptr;
    quint64 navigation = 0;
    QUrl requested;
    bool started = false;   // the current navigation's own start was seen
    bool finished = false;  // ... and its end
    bool succeeded = false;
};

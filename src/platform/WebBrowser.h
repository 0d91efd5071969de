#pragma once
// The embedded web-browser control over Qt WebEngine. Navigate/Navigate2 return at once while
// the page loads; ReadyState tells how far it got; documentHtml() is the markup of the document
// element as it stands.
#include <QString>
#include <QWidget>

class QWebEngineView;

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    enum ReadyStateValue {
        READYSTATE_UNINITIALIZED = 0,
        READYSTATE_LOADING = 1,
        READYSTATE_LOADED = 2,
        READYSTATE_INTERACTIVE = 3,
        READYSTATE_COMPLETE = 4
    };

    explicit WebBrowser(QWidget* parent = nullptr);

    // Both start loading and return at once; the events follow while messages are pumped.
    // A local file path is accepted too.
    void Navigate(const QString& url);
    void Navigate2(const QString& url);
    int ReadyState() const;
    QString LocationURL() const;

    // The inner markup of the document element (Document.All(0).innerHTML), fetched from the
    // page; waits, pumping messages, at most timeoutMs. Empty when there is no page.
    QString documentHtml(int timeoutMs = 5000);

    QWebEngineView* view() const { return webView; }

signals:
    // Both come once per navigation, in this order, also for a page that failed to load;
    // ReadyState reads 4 from DocumentComplete on.
    void NavigateComplete2(const QString& url);
    void DocumentComplete(const QString& url);

private:
    void startLoad(const QString& url);
    void onLoadFinished(bool ok);

    QWebEngineView* webView;
    int state = READYSTATE_UNINITIALIZED;
    int navigations = 0;
};

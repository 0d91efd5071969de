// The browser control over Qt WebEngine, headless, on pages served from loopback.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TimeBounds.h"
#include "platform/MessagePump.h"
#include "platform/WebBrowser.h"

namespace {

// A page, the first one with the web engine's start: seconds on a busy machine. The tests log
// how long the first ones took.
bool waitComplete(WebBrowser& b) {
    return MessagePump::pumpUntil([&] { return b.ReadyState() == 4; }, TimeBounds::SlowNeverMs);
}

}  // namespace

class TestWebBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void navigateLoadsAndReportsInOrder();
    void markupFollowsTheDocument();
    void failedLoadStillCompletes();
    void navigate2OpensLocalFile();
    void nothingBeforeTheFirstNavigation();

private:
    QHttpServer server;
    quint16 port = 0;
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

void TestWebBrowser::initTestCase() {
    server.route("/feed", [] {
        return QStringLiteral(
            "<html><head><title>Feed</title></head><body><!--NEWS-START-->"
            "<p>EUR/USD up</p><script>document.body.insertAdjacentHTML('beforeend',"
            "'<i>added</i>');</script></body></html>");
    });
    server.route("/second", [] { return QStringLiteral("<html><body>second page</body></html>"); });
    port = server.listen(QHostAddress::LocalHost, 0);
    QVERIFY(port != 0);
}

void TestWebBrowser::navigateLoadsAndReportsInOrder() {
    WebBrowser b;
    b.resize(25, 17);
    QStringList events;
    connect(&b, &WebBrowser::NavigateComplete2, &b,
            [&](const QString& u) { events << "NavigateComplete2:" + u; });
    connect(&b, &WebBrowser::DocumentComplete, &b, [&](const QString& u) {
        events << QStringLiteral("DocumentComplete:%1:%2").arg(u).arg(b.ReadyState());
    });
    QElapsedTimer t;
    t.start();
    const QString url = base() + "/feed?rss_slot=1";
    b.Navigate(url);
    QCOMPARE(b.ReadyState(), 1);  // returns at once, loading
    QVERIFY(events.isEmpty());    // the events come only while messages are pumped
    QVERIFY(waitComplete(b));
    qInfo("first page complete after %lld ms", t.elapsed());
    QCOMPARE(events, (QStringList{"NavigateComplete2:" + url, "DocumentComplete:" + url + ":4"}));
    QCOMPARE(b.LocationURL(), url);

    // A second navigation goes back to loading and completes again.
    events.clear();
    b.Navigate(base() + "/second");
    QCOMPARE(b.ReadyState(), 1);
    QVERIFY(waitComplete(b));
    QCOMPARE(events.size(), 2);
    QVERIFY(b.documentHtml(TimeBounds::NeverMs).contains(QStringLiteral("second page")));
    // Read from inside a timer handler, as a news reload does.
    QString fromTimer;
    QTimer::singleShot(0, &b, [&] { fromTimer = b.documentHtml(TimeBounds::NeverMs); });
    QVERIFY(MessagePump::pumpUntil([&] { return !fromTimer.isEmpty(); },
                                   TimeBounds::NeverMs + TimeBounds::BusyMarginMs));
}

void TestWebBrowser::markupFollowsTheDocument() {
    WebBrowser b;
    QString atComplete;
    // Read inside the completion handler, as the page fetch does.
    connect(&b, &WebBrowser::DocumentComplete, &b,
            [&] { atComplete = b.documentHtml(TimeBounds::NeverMs); });
    b.Navigate(base() + "/feed");
    QVERIFY(waitComplete(b));
    QVERIFY(MessagePump::pumpUntil([&] { return !atComplete.isEmpty(); },
                                   TimeBounds::NeverMs + TimeBounds::BusyMarginMs));
    // The inner markup of the root element: head and body, no <html> tag of its own.
    QVERIFY2(atComplete.startsWith(QStringLiteral("<head>")), qPrintable(atComplete));
    QVERIFY(!atComplete.contains(QStringLiteral("<html")));
    QVERIFY(atComplete.contains(QStringLiteral("<title>Feed</title>")));
    QVERIFY(atComplete.contains(QStringLiteral("<!--NEWS-START--><p>EUR/USD up</p>")));
    QVERIFY(atComplete.contains(QStringLiteral("<i>added</i>")));  // as the document stands
}

void TestWebBrowser::failedLoadStillCompletes() {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 dead = closed.serverPort();
    closed.close();
    WebBrowser b;
    QSignalSpy nav(&b, &WebBrowser::NavigateComplete2);
    QSignalSpy doc(&b, &WebBrowser::DocumentComplete);
    QElapsedTimer t;
    t.start();
    b.Navigate(QStringLiteral("http://127.0.0.1:%1/feed").arg(dead));
    QVERIFY(waitComplete(b));
    qInfo("refused page complete after %lld ms", t.elapsed());
    QCOMPARE(nav.count(), 1);
    QCOMPARE(doc.count(), 1);
    QVERIFY(!b.documentHtml().contains(QStringLiteral("NEWS-START")));
}

void TestWebBrowser::navigate2OpensLocalFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("corvane_help.html"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>Corvane help</h1></body></html>");
    f.close();
    WebBrowser b;
    b.Navigate2(path);
    QVERIFY(waitComplete(b));
    QCOMPARE(QUrl(b.LocationURL()).toLocalFile(), path);
    QVERIFY(b.documentHtml(TimeBounds::NeverMs).contains(QStringLiteral("Corvane help")));
}

void TestWebBrowser::nothingBeforeTheFirstNavigation() {
    WebBrowser b;
    QCOMPARE(b.ReadyState(), 0);
    QElapsedTimer t;
    t.start();
    QVERIFY(b.documentHtml(3000).isEmpty());
    QVERIFY(t.elapsed() < 1000);
}

// Written by hand: WebEngine needs shared GL contexts before the application exists.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QApplication app(argc, argv);
    TestWebBrowser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser.moc"

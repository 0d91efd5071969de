// The page fetch: the request throttle on the fake clock, and the WebEngine page without a view
// against the local service (its own navigation only, bounded waits, broken pages).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "CorvaneService.h"
#include "FeedPages.h"
#include "NewsFixture.h"
#include "TimeBounds.h"
#include "platform/MessagePump.h"
#include "platform/WebPage.h"

namespace {

// A clock that moves on by a step with every reading, as real time does between the passes of a
// wait; lastRead is the reading the code saw last.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(QDateTime start) : current(start) {}
    QDateTime now() const override {
        lastRead = current;
        current = current.addMSecs(250);
        return lastRead;
    }
    mutable QDateTime current;
    mutable QDateTime lastRead;
};

// The page fetch on a stepping clock; records the clock's last reading at each request.
struct SteppingFetch : PageLoader {
    SteppingClock clock;
    mod_JX_Web_Defs_1 web{clock, *this};
    QList<QDateTime> times;
    explicit SteppingFetch(QDateTime start) : clock(start) { web.settleMs = 0; }
    QString fetch(const QString&, int) override {
        times.append(clock.lastRead);
        return {};
    }
};

qint64 secsFrom(const QDateTime& a, const QDateTime& b) {
    return a.msecsTo(b);
}

}  // namespace

class TestNewsFetch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(service.listen(0));
        service.setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(14, 23), Qt::UTC); });
    }

    void throttlePassesFifteen() {
        SteppingFetch f(QDateTime(QDate(2026, 12, 13), QTime(0, 1, 40)));  // reading 100
        f.clock.now();
        for (int i = 0; i < 31; ++i) f.web.Web_Get_Page(QStringLiteral("http://p.test/%1").arg(i));
        const QList<QDateTime>& t = f.times;
        QCOMPARE(t.size(), 31);
        for (int i = 1; i < 15; ++i) QCOMPARE(t[i], t[0]);  // requests 1 to 15: no wait
        // Request 16 waits for the first reading past 100 + 3: 104.
        QCOMPARE(t[15], QDateTime(QDate(2026, 12, 13), QTime(0, 1, 44)));
        for (int i = 16; i < 30; ++i) QCOMPARE(t[i], t[15]);  // 17 to 30 pass
        QCOMPARE(secsFrom(t[29], t[30]), 4000);               // 31 waits again
        QCOMPARE(f.web.Req_Count, 1);
    }

    void throttleAcrossMidnight() {
        SteppingFetch f(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 58)));  // reading 86398
        f.web.Req_Count = 15;
        QElapsedTimer real;
        real.start();
        f.web.Web_Get_Page(QStringLiteral("http://p.test/"));
        QCOMPARE(f.times.first(), QDateTime(QDate(2026, 12, 14), QTime(0, 0, 2)));
        QVERIFY(real.elapsed() < mod_JX_Web_Defs_1::ThrottleLimitMs);
    }

    void resultIsThePagesText() {
        NewsFixture f;
        f.pages.pages["http://p.test/a"] = "<body>A</body>";
        QCOMPARE(f.web.Web_Get_Page("http://p.test/a"), QStringLiteral("<body>A</body>"));
        // A page that gives nothing does not return the previous page's markup.
        QCOMPARE(f.web.Web_Get_Page("http://p.test/missing"), QString());
        QCOMPARE(f.web.Web_Page_Text, QString());
    }

    // The pages that load are given a bound only a fault reaches; the first one starts the web
    // engine as well.
    void webPageReadsTheServedFeed() {
        WebPage page;
        QElapsedTimer t;
        t.start();
        const QString html = page.fetch(feed(1), TimeBounds::SlowNeverMs);
        qInfo("first page, with the web engine's start, read in %lld ms", t.elapsed());
        QVERIFY2(html.startsWith("<head>"), qPrintable(html.left(200)));
        QVERIFY(html.contains("<body>"));
        QVERIFY(html.contains("Forex Headlines"));
        // Read from a timer handler, as the news timer's tick does.
        QString fromTimer;
        QTimer::singleShot(0, &page, [&] { fromTimer = page.fetch(feed(2), TimeBounds::NeverMs); });
        QVERIFY(MessagePump::pumpUntil([&] { return !fromTimer.isEmpty(); },
                                       TimeBounds::NeverMs + TimeBounds::BusyMarginMs));
        QVERIFY(fromTimer.contains("Daily FX"));
    }

    void webPageGivesOnlyItsOwnNavigation() {
        WebPage page;
        QVERIFY(page.fetch(feed(1), TimeBounds::NeverMs).contains("Forex Headlines"));
        // The next page never completes: the result is empty, not the page before, and the
        // fetch gives up at its limit.
        CorvaneService::ScriptedAnswer hang;
        hang.fault = CorvaneService::Fault::NoAnswer;
        service.setFeedAnswer(2, hang);
        const int limitMs = 1500;
        QElapsedTimer t;
        t.start();
        QCOMPARE(page.fetch(feed(2), limitMs), QString());
        QVERIFY2(t.elapsed() < limitMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
        service.clearFeedAnswers();
        // The abandoned navigation does not answer for the next one.
        const QString third = page.fetch(feed(3), TimeBounds::NeverMs);
        QVERIFY(third.contains("Corvane News"));
        QVERIFY(!third.contains("Daily FX"));
        service.releaseHeld();
    }

    void webPageFailures_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasBody");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("no body tag") << FeedPages::pageWithoutBody() << true;
        QTest::newRow("garbage") << FeedPages::garbagePage(4096) << true;
    }
    void webPageFailures() {
        // A browser gives every HTML page a body: the loaders find no items in these.
        QFETCH(QByteArray, body);
        QFETCH(bool, hasBody);
        CorvaneService::ScriptedAnswer a;
        a.body = body;
        service.setFeedAnswer(1, a);
        WebPage page;
        NewsFixture f;
        const QString html = page.fetch(feed(1), TimeBounds::NeverMs);
        service.clearFeedAnswers();
        QCOMPARE(html.contains("<body"), hasBody);
        f.news.parseNewsPage(html);
        QCOMPARE(f.news.SL_News_Count, 0);
    }

    void webPageRefusedAndHuge() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 dead = closed.serverPort();
        closed.close();
        WebPage page;
        // A refused page ends the fetch as a failure, within the program's page limit: it is
        // not held until that limit runs out (which reports "did not complete" instead).
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("did not load: .*/x")));
        QElapsedTimer t;
        t.start();
        QCOMPARE(page.fetch(QStringLiteral("http://127.0.0.1:%1/x").arg(dead),
                            mod_JX_Web_Defs_1::PageLimitMs),
                 QString());
        qInfo("refused page given up after %lld ms", t.elapsed());

        // A page of 1 MB is read whole; the loaders take its header and nothing else.
        CorvaneService::ScriptedAnswer big;
        big.body = FeedPages::hugePage(1024 * 1024);
        service.setFeedAnswer(3, big);
        t.restart();
        QString html = page.fetch(feed(3), TimeBounds::SlowNeverMs);
        qInfo("1 MB page read in %lld ms", t.elapsed());
        QVERIFY(html.size() > 1000 * 1000);
        NewsFixture f;
        f.news.parseNewsPage(html);
        QCOMPARE(f.news.SL_News_Count, 2);  // the header only

        // The browser needs longer than its bound for 10 MB: the fetch gives up in time.
        CorvaneService::ScriptedAnswer huge;
        huge.body = FeedPages::hugePage(10 * 1024 * 1024);
        service.setFeedAnswer(3, huge);
        const int limitMs = 2000;
        t.restart();
        html = page.fetch(feed(3), limitMs);
        service.clearFeedAnswers();
        QVERIFY2(t.elapsed() < limitMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
        QVERIFY(html.isEmpty());
        // The next fetch is not disturbed by the abandoned one.
        QVERIFY(page.fetch(feed(1), TimeBounds::NeverMs).contains("Forex Headlines"));
    }

private:
    QString feed(int slot) const {
        return service.baseUrl() + QStringLiteral("/mirobox/rss_fd.php?rss_slot=%1").arg(slot);
    }
    CorvaneService service;
};

// Written by hand: WebEngine needs shared GL contexts before the application exists.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TestNewsFetch test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_news_fetch.moc"

// The feed pages as the client's loaders see them: loaded into the browser control and read back
// as the browser writes the document out. The markers must survive that unchanged.
#include <QApplication>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QtTest>

#include "CorvaneService.h"
#include "FeedMarkers.h"
#include "TimeBounds.h"

class TestServicePages : public QObject {
    Q_OBJECT

    CorvaneService service;
    QWebEnginePage* browser = nullptr;

    // The document element's inner markup once the page has loaded; empty on failure. The first
    // page starts the web engine as well: the loads log their time.
    QString load(const QString& path) {
        QSignalSpy done(browser, &QWebEnginePage::loadFinished);
        browser->load(QUrl(service.baseUrl() + path));
        if (!TimeBounds::waitLogged("page loaded", [&] { return !done.isEmpty(); }) ||
            !done.first().first().toBool())
            return QString();
        // Shared with the answer, which may come after the wait gave up.
        auto read = std::make_shared<bool>(false);
        auto text = std::make_shared<QString>();
        browser->runJavaScript(QStringLiteral("document.documentElement.innerHTML"),
                               [read, text](const QVariant& v) {
                                   *text = v.toString();
                                   *read = true;
                               });
        if (!QTest::qWaitFor([&] { return *read; }, TimeBounds::NeverMs)) return QString();
        return *text;
    }

private slots:
    void initTestCase() {
        QVERIFY(service.listen(0));
        browser = new QWebEnginePage;
    }
    void cleanupTestCase() { delete browser; }

    void newsFeedsSurviveTheBrowser_data() {
        QTest::addColumn<int>("slot");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void newsFeedsSurviveTheBrowser() {
        QFETCH(int, slot);
        const QString path = QStringLiteral("/mirobox/rss_fd.php?rss_slot=%1").arg(slot);
        const QString served = FeedPages_served(path);
        const QString seen = load(path);
        QVERIFY2(!seen.isEmpty(), "the page did not load");
        const NewsPageRead a = readNewsPage(served), b = readNewsPage(seen);
        QVERIFY(a.ok);
        QVERIFY2(b.ok, qPrintable(seen.left(600)));
        QCOMPARE(b.header, a.header);
        QCOMPARE(b.items.size(), a.items.size());
        for (qsizetype i = 0; i < a.items.size(); ++i) {
            QCOMPARE(b.items[i].link, a.items[i].link);
            QCOMPARE(b.items[i].title, a.items[i].title);
            QCOMPARE(b.items[i].link2, a.items[i].link2);
            QCOMPARE(b.items[i].text2, a.items[i].text2);
            QCOMPARE(b.items[i].description, a.items[i].description);
        }
    }

    void sponsorPageSurvivesTheBrowser() {
        const QString seen = load(QStringLiteral("/mirobox/qn_ads_fd.php"));
        const SponsorPageRead a =
            readSponsorPage(FeedPages_served(QStringLiteral("/mirobox/qn_ads_fd.php")));
        const SponsorPageRead b = readSponsorPage(seen);
        QVERIFY2(b.ok, qPrintable(seen.left(600)));
        QCOMPARE(b.links.size(), a.links.size());
        for (qsizetype i = 0; i < a.links.size(); ++i) {
            QCOMPARE(b.links[i].link, a.links[i].link);
            QCOMPARE(b.links[i].title, a.links[i].title);
            QCOMPARE(b.links[i].description, a.links[i].description);
        }
    }

private:
    // The bytes the service serves for a path, fetched the plain way for comparison.
    QString FeedPages_served(const QString& path);
};

#include <QNetworkAccessManager>
#include <QNetworkReply>

QString TestServicePages::FeedPages_served(const QString& path) {
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(service.baseUrl() + path));
    req.setTransferTimeout(5000);
    QNetworkReply* r = nam.get(req);
    QSignalSpy done(r, &QNetworkReply::finished);
    if (!r->isFinished()) done.wait(8000);
    const QString body = QString::fromUtf8(r->readAll());
    delete r;
    return body;
}

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestServicePages t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_service_pages.moc"

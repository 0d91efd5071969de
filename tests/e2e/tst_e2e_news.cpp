// The whole client against the local service: the first news load at start-up, the panel's
// merged list on screen, a quarter-hour rebuild, the pointer and a click on a line; feeds that
// fail, polling while a slow feed loads, and quitting in the middle of a page fetch.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "CorvaneService.h"
#include "MainWindowProbe.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"
#include "member/SorrelDefs1.h"
#include "news/NewsPanel.h"
#include "news/NewsSubsystem.h"
#include "news/ScrollLabelDefs1.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "platform/BoundedWait.h"
#include "platform/Style.h"
#include "platform/WebPage.h"

namespace {

// Starts the program with the agreement accepted before, so the start passes through the splash;
// the main window once it shows (nullptr when it does not, or the program quit meanwhile). The
// start includes the web engine's and the first news load: its time is logged.
frmMainlayout* startThroughSplash(Application& app) {
    QFile accepted(QStringLiteral("CORVANE_LA.txt"));
    if (!accepted.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
    accepted.write("Yes,121326");
    accepted.close();
    QElapsedTimer t;
    t.start();
    app.start();
    frmMainlayout* w = nullptr;
    const bool settled = QTest::qWaitFor(
        [&] {
            w = app.forms().formAs<frmMainlayout>(FormId::frmMainlayout);
            return programQuitting() ||
                   (w && w->isVisible() && !app.forms().form(FormId::frmSplash));
        },
        TimeBounds::SlowNeverMs);
    if (settled && !programQuitting()) qInfo("main window up after %lld ms", t.elapsed());
    return settled && w && w->isVisible() ? w : nullptr;
}

// The client's own page fetch, timed page by page.
struct TimedPages : PageLoader {
    WebPage page;
    QList<qint64> ms;
    QString fetch(const QString& url, int timeoutMs) override {
        QElapsedTimer t;
        t.start();
        const QString html = page.fetch(url, timeoutMs);
        ms << t.elapsed();
        return html;
    }
};

// When the service took the first request of each feed slot ("ads" for the sponsor page) from
// now on, in real time.
struct FeedRequestTimes {
    QObject context;
    QElapsedTimer real;
    QMap<QString, qint64> firstAt;
    qsizetype seen;
    explicit FeedRequestTimes(CorvaneService& svc) : seen(svc.feedRequests().size()) {
        real.start();
        QObject::connect(&svc, &CorvaneService::requestTaken, &context, [this, &svc] {
            const QStringList all = svc.feedRequests();
            for (; seen < all.size(); ++seen)
                if (!firstAt.contains(all[seen])) firstAt.insert(all[seen], real.elapsed());
        });
    }
};

const int PageLimitMs = mod_JX_Web_Defs_1::PageLimitMs;
// A rebuild reads four pages, each within its limit.
const int RebuildNeverMs = 4 * PageLimitMs + TimeBounds::BusyMarginMs;

const QString kMemberPath = QStringLiteral("/corvane/index.php");

// The whole client on test seams against a service, with its main window shown.
struct Client {
    QDateTime serviceNow{QDate(2026, 12, 13), QTime(10, 5), Qt::UTC};
    CorvaneService svc;
    TestPlatform tp;
    std::unique_ptr<Application> app;
    frmMainlayout* w = nullptr;

    bool start() {
        svc.setClock([this] { return serviceNow; });
        if (svc.listen(0) == 0) return false;
        app = std::make_unique<Application>(tp.make(QUrl(svc.baseUrl())));
        tp.clock->set(QDateTime(QDate(2026, 12, 13), QTime(10, 5, 0)));  // not on a quarter
        w = startThroughSplash(*app);
        return w != nullptr;
    }
    ~Client() {
        svc.releaseHeld();
        app.reset();
    }
    NewsPanel* panel() { return MainWindowProbe::newsPanel(*w); }
    ScrollLabelDefs1& news() { return app->news().scroll(); }
    // Moves both clocks to the given minute of the day's hour; the next tick sees it.
    void moveTo(const QTime& t) {
        tp.clock->setTime(t);
        serviceNow.setTime(t);
    }
    // Rows of the merged list whose link is a story of feed slot.
    int storyRows(int slot) {
        int n = 0;
        const QString mark = QStringLiteral("story.php?id=%1-").arg(slot);
        for (const QString& r : news().SL_News_Dat) n += r.section('|', 5, 5).contains(mark);
        return n;
    }
    int sponsorRows() {
        int n = 0;
        for (const QString& r : news().SL_News_Dat) n += r.section('|', 1, 1) == "t";
        return n;
    }
    QStringList captions() {
        QStringList out;
        for (int l = 0; l < NewsPanel::Lines; ++l) out << panel()->line(l)->text();
        return out;
    }
    // Waits until a rebuild after `before` has ended.
    bool rebuiltSince(int before) {
        return QTest::qWaitFor(
            [&] { return news().rebuildCount() > before && !news().rebuilding(); }, RebuildNeverMs);
    }
};

uint32_t backOf(QLabel* l) {
    return Style::toBgr(l->palette().color(QPalette::Window));
}

}  // namespace

class TstE2eNews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QFile marker(QStringLiteral("CORVANE_LA.txt"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("Yes,121326");
    }

    void startUpRebuildPointerAndClick() {
        Client c;
        QVERIFY(c.start());
        // The first load ran inside the start-up, feeds in order, then the sponsor page.
        QCOMPARE(c.svc.feedRequests(), (QStringList{"1", "2", "3", "ads"}));
        QCOMPARE(c.news().rebuildCount(), 1);

        // The merged list: eight news records, then one sponsor link of four records.
        QStringList kinds;
        for (const QString& r : c.news().SL_News_Dat) {
            if (r.isEmpty()) break;
            if (r.section('|', 0, 0) == "1") kinds << r.section('|', 1, 1);
        }
        QVERIFY(kinds.size() > 12);
        QCOMPARE(kinds.mid(0, 12),
                 (QStringList{"f", "f", "f", "f", "f", "f", "f", "f", "t", "t", "t", "t"}));
        QVERIFY(c.news().SL_News_Row_Count > 0);
        for (int slot : {1, 2, 3}) QVERIFY(c.storyRows(slot) > 0);

        // The panel scrolls it: captions of at most 24 characters on news lines, the colours
        // the rows carry.
        QTRY_VERIFY_WITH_TIMEOUT(!c.panel()->line(0)->text().trimmed().isEmpty(), 5000);
        const QList<uint32_t> backs{0x00400000, 0x00000000, 0x00004000};
        const QList<uint32_t> fores{0x0000FFFF, 0x00FFFFFF, 0x00808000, 0x00CCCCCC};
        for (int l = 0; l < NewsPanel::Lines; ++l) {
            const SL_News_Win_Type& win = c.news().SL_News_Win[size_t(l)];
            QLabel* line = c.panel()->line(l);
            if (!win.Is_Ad) QVERIFY2(line->text().size() <= 24, qPrintable(line->text()));
            QVERIFY(backs.contains(uint32_t(win.Back_Color)));
            QVERIFY(fores.contains(uint32_t(win.Fore_Color)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(c.panel()->News_Offset > 3, 2000);  // it moves by itself

        // The clock crosses a quarter hour: exactly one rebuild, four more requests, new texts.
        const QStringList before = c.captions();
        const QString firstRow = c.news().SL_News_Dat[0] + c.news().SL_News_Dat[3];
        const int rebuilds = c.news().rebuildCount();
        c.moveTo(QTime(10, 15, 0));
        QVERIFY(c.rebuiltSince(rebuilds));
        QTest::qWait(300);  // more ticks in the same minute start nothing
        QCOMPARE(c.news().rebuildCount(), rebuilds + 1);
        QCOMPARE(c.svc.feedRequests().size(), 8);
        QVERIFY(c.news().SL_News_Dat[0] + c.news().SL_News_Dat[3] != firstRow);
        QTRY_VERIFY_WITH_TIMEOUT(c.captions() != before, 2000);

        // The pointer on a line holds the list and brightens that record.
        QLabel* line = c.panel()->line(5);
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), line->mapToGlobal(QPointF(4, 4)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(line, &move);
        const SL_News_Win_Type& hovered = c.news().SL_News_Win[5];
        QVERIFY(hovered.Back_Color != 0x00400000 || !hovered.Link.isEmpty());
        QCOMPARE(backOf(line), uint32_t(hovered.Back_Color));
        QVERIFY(QList<uint32_t>({0x00800000, 0x00404040, 0x00008000}).contains(backOf(line)));
        const int held = c.panel()->News_Offset;
        QTest::qWait(200);
        QCOMPARE(c.panel()->News_Offset, held);

        // A click opens its link through the shell.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(c.tp.shell->opened.size(), 1);
        QCOMPARE(c.tp.shell->opened.first().toString(), hovered.Link);

        // Back on the bare window: scrolling goes on.
        QMouseEvent bare(QEvent::MouseMove, QPointF(300, 20), c.w->mapToGlobal(QPointF(300, 20)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.w, &bare);
        QTRY_VERIFY_WITH_TIMEOUT(c.panel()->News_Offset != held, 2000);
    }

    // One feed fails in each way; the other feeds' rows stay and the client goes on.
    void failingFeedLeavesTheOthers_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        using F = CorvaneService::Fault;
        QTest::newRow("empty page") << int(F::None) << QByteArray() << 200;
        QTest::newRow("no <body") << int(F::None) << QByteArray("<h3>just text") << 200;
        QTest::newRow("garbage") << int(F::None) << QByteArray("\x01\xfe\xff<<|^|>>\x00\x80", 12)
                                 << 200;
        QTest::newRow("server error") << int(F::None) << QByteArray("oops") << 500;
        QTest::newRow("connection closed") << int(F::CloseConnection) << QByteArray() << 200;
        QTest::newRow("never completes") << int(F::NoAnswer) << QByteArray() << 200;
    }
    void failingFeedLeavesTheOthers() {
        QFETCH(int, fault);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Client c;
        QVERIFY(c.start());
        QVERIFY(c.storyRows(2) > 0);
        c.svc.setFeedAnswer(
            2, {body, status, "text/html; charset=UTF-8", CorvaneService::Fault(fault)});
        const int rebuilds = c.news().rebuildCount();
        FeedRequestTimes times(c.svc);
        c.moveTo(QTime(10, 30, 0));
        QVERIFY(c.rebuiltSince(rebuilds));
        // How long feed 2 held the rebuild: from its request to the next feed's. A page that
        // never completes is cut off at the page limit; any other failure ends before it.
        QVERIFY(times.firstAt.contains("2") && times.firstAt.contains("3"));
        const qint64 held = times.firstAt["3"] - times.firstAt["2"];
        qInfo("feed 2 held the rebuild for %lld ms", held);
        const bool hangs = CorvaneService::Fault(fault) == CorvaneService::Fault::NoAnswer;
        QVERIFY2(held < (hangs ? PageLimitMs + TimeBounds::BusyMarginMs : PageLimitMs),
                 qPrintable(QString::number(held)));
        // The browser itself may ask once more for a page whose connection closed empty.
        QStringList asked = c.svc.feedRequests().mid(4);
        asked.removeDuplicates();
        QCOMPARE(asked, (QStringList{"1", "2", "3", "ads"}));
        QCOMPARE(c.storyRows(2), 0);
        QVERIFY(c.storyRows(1) > 0);
        QVERIFY(c.storyRows(3) > 0);
        QVERIFY(c.sponsorRows() > 0);
        QVERIFY(c.news().SL_News_Row_Count > 0);
        // Still scrolling.
        const int offset = c.panel()->News_Offset;
        QTRY_VERIFY_WITH_TIMEOUT(c.panel()->News_Offset != offset, 2000);
    }

    void serviceDown() {
        quint16 port = 0;
        {
            CorvaneService probe;
            port = probe.listen(0);
        }
        TimedPages pages;
        TestPlatform tp;
        Application app(tp.make(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port))));
        app.news().setPageLoader(&pages);
        frmMainlayout* w = startThroughSplash(app);
        QVERIFY(w);
        // Each refused page ended the moment it failed, not at its time limit.
        QCOMPARE(pages.ms.size(), 4);
        QStringList figures;
        for (qint64 ms : pages.ms) figures << QString::number(ms);
        qInfo("refused pages given up after %s ms", qPrintable(figures.join(", ")));
        for (qint64 ms : pages.ms) QVERIFY2(ms < PageLimitMs, qPrintable(QString::number(ms)));
        QCOMPARE(app.news().scroll().SL_News_Row_Count, 0);
        QVERIFY(ui(w).tmrNews->isActive());  // ticking, drawing nothing
        QTest::qWait(100);
        QCOMPARE(MainWindowProbe::newsPanel(*w)->line(0)->text(), QString());
    }

    void pollingGoesOnWhileAFeedLoads() {
        Client c;
        QVERIFY(c.start());
        QTest::keyClicks(ui(c.w).txtEmail, QStringLiteral("deluxe@corvane.test"));
        QTest::keyClicks(ui(c.w).txtPW, QStringLiteral("deluxe2"));
        QTest::mouseClick(ui(c.w).cmdActivate, Qt::LeftButton);
        QVERIFY(c.app->connection().state().Logged_In);
        QCOMPARE(c.svc.requestCount(kMemberPath), 1);

        c.svc.setFeedAnswer(2, {{}, 200, "text/html", CorvaneService::Fault::NoAnswer});
        const int rebuilds = c.news().rebuildCount();
        // The rebuild runs inside a tick, its waits letting events run: what happens meanwhile
        // is seen from a timer of our own.
        int pollsAtStart = -1;
        bool pollDuring = false, heldDuring = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            if (!c.news().rebuilding()) return;
            const int polls = c.svc.requestCount(kMemberPath);
            if (pollsAtStart < 0) pollsAtStart = polls;
            if (polls > pollsAtStart) pollDuring = true;
            if (c.svc.heldConnections() > 0) heldDuring = true;
        });
        watch.start();
        // The poll timer counts seconds of the local clock: a second per tick brings the next
        // poll after a dozen ticks, well within the hanging page's limit on a busy machine too.
        QTimer clockDriver;
        connect(ui(c.w).tmrStatus, &QTimer::timeout, &clockDriver,
                [&] { c.tp.clock->advanceMs(1000); });
        c.moveTo(QTime(10, 45, 0));
        QVERIFY(c.rebuiltSince(rebuilds));
        QVERIFY(heldDuring);  // feed 2 hung
        QVERIFY(pollsAtStart >= 1);
        QVERIFY(pollDuring);  // and a poll went out meanwhile
        QVERIFY(c.storyRows(1) > 0);
    }

    // Last: once the program quits, every later wait of this process ends at once.
    void quitDuringAPageFetch() {
        Client c;
        c.svc.setFeedAnswer(1, {{}, 200, "text/html", CorvaneService::Fault::NoAnswer});
        // The program quits once the start-up's first news load waits on feed 1.
        QElapsedTimer sinceQuit;
        bool quitting = false;
        QObject watcher;
        connect(&c.svc, &CorvaneService::requestTaken, &watcher, [&] {
            if (quitting || c.svc.feedRequests() != QStringList{"1"}) return;
            quitting = true;
            QTimer::singleShot(0, [&] {
                sinceQuit.start();
                QCoreApplication::exit(0);
            });
        });
        c.start();
        QVERIFY(sinceQuit.isValid());
        // At once, far within the page's limit.
        QVERIFY2(sinceQuit.elapsed() < TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(sinceQuit.elapsed())));
        QCOMPARE(c.svc.feedRequests(), QStringList{"1"});  // no further page was fetched
        QVERIFY(!c.news().rebuilding());
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstE2eNews t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_e2e_news.moc"

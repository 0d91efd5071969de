// The exit advert, help and tutorial-video windows against the local service: their design,
// which page each loads and when, and the way out through the advert.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "CorvaneService.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "platform/FormRegistry.h"
#include "platform/Style.h"
#include "platform/WebBrowser.h"
#include "services/SpeechVoice.h"
#include "windows/BrowserWindow.h"
#include "windows/frmExit_Ad.h"
#include "windows/frmHelp.h"

namespace {

// A window that refuses to be unloaded, or just counts its queries.
// The count outlives the window.
class ProbeForm : public Form {
public:
    // The counter is held by pointer so a test can still read it after the window has been
    // deleted. It points into TstBrowserWindows::queries, which outlives every probe.
    ProbeForm(bool refuse, int* queries) : refuse(refuse), queries(queries) {}
    // Every unload query is counted. A refusing probe sets `cancel` nonzero to veto the unload,
    // while a plain probe leaves it as it was.
    void Form_QueryUnload(int& cancel, UnloadMode) override {
        ++*queries;
        if (refuse) cancel = 1;
    }
    bool refuse;
    int* queries;
};

// The next control that the Tab key reaches after w (skipping w's own parts and whatever
// cannot take the focus by Tab).
QWidget* nextTabStop(QWidget* w) {
    // The loop walks the focus chain from w until it comes back round to w. Widgets inside w, such
    // as a browser's own render widget, are skipped, so the result is a different control. It
    // returns null when no other widget accepts Tab focus.
    for (QWidget* x = w->nextInFocusChain(); x && x != w; x = x->nextInFocusChain())
        if (!w->isAncestorOf(x) && (x->focusPolicy() & Qt::TabFocus)) return x;
    return nullptr;
}

// The zero-delay timer runs `action` only after the event loop below has started. `exec()` returns
// whatever code the program passes to exit. If nothing ends the loop, the watchdog exits with 99
// after limitMs, so a program that never quits fails the caller's comparison instead of hanging
// the suite.
int runUntilProgramEnds(const std::function<void()>& action, int limitMs = TimeBounds::NeverMs) {
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(limitMs);
    return QCoreApplication::exec();
}

}  // namespace

class TstBrowserWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design_data();
    void design();
    void advertLoadsHiddenWithItsPage();
    void videoPageLoadedOnceAcrossCloseAndReopen_data();
    void videoPageLoadedOnceAcrossCloseAndReopen();
    void helpShowsTheLocalPageEveryTime();
    void advertTitleBarCloseUnloadsEverythingAndEnds();
    void advertTitleBarCloseStaysWhileAWindowRefuses();
    void advertCloseButtonEndsEvenWhenAWindowRefuses();

private:
    // Null when the form is not loaded or is not a BrowserWindow.
    BrowserWindow* window(FormId id) { return app->forms().formAs<BrowserWindow>(id); }
    // A later load of `id` makes a ProbeForm that counts into `queries[id]`, and the count is
    // reset to 0 first. The form is loaded at once. The map entry's address stays valid because
    // std::map does not move elements when others are inserted. The QPointer turns null when the
    // probe is deleted.
    QPointer<ProbeForm> probe(FormId id, bool refuse) {
        int* n = &queries[id];
        *n = 0;
        app->forms().setFactory(id, [refuse, n] { return new ProbeForm(refuse, n); });
        return static_cast<ProbeForm*>(app->forms().load(id));
    }
    // True only when the registry holds a loaded form for none of the ids in AllForms.
    bool noWindowLeft() const {
        for (FormId id : AllForms)
            if (app->forms().form(id)) return false;
        return true;
    }

    // The service lives for the whole test case. `init()` clears its records before each test
    // instead of restarting it.
    CorvaneService svc;
    TestPlatform tp;
    std::unique_ptr<Application> app;
    std::map<FormId, int> queries;  // query-unloads seen by each probe window
};

void TstBrowserWindows::initTestCase() {
    // A nonzero result is taken to mean the service is listening on a port the system chose.
    QVERIFY(svc.listen(0) != 0);
    // The help page beside the program, as the build places it beside the client.
    const QString helpDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Corvane_Help");
    // As in the screenshot program, the old copy is removed first because QFile::copy will not
    // overwrite it.
    QVERIFY(QDir().mkpath(helpDir));
    QFile::remove(helpDir + QStringLiteral("/corvane_help.html"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/Corvane_Help/corvane_help.html"),
                        helpDir + QStringLiteral("/corvane_help.html")));
}

void TstBrowserWindows::init() {
    // Each test function gets cleared request records and a new Application. Request counts
    // therefore start at zero, and no window survives from an earlier test.
    svc.resetRecords();
    app = std::make_unique<Application>(tp.make(QUrl(svc.baseUrl())));
    // Speech is started here so the closing tests can check that the voice is released. A test
    // stops at this point if no voice came up.
    app->speech().Init_Speech();
    QVERIFY(app->speech().Voice);
}

void TstBrowserWindows::cleanup() {
    // Destroying the application and then delivering the pending deferred deletes removes windows
    // scheduled with deleteLater before the next test starts.
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstBrowserWindows::design_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<uint>("back");
    QTest::addColumn<QString>("browserName");
    QTest::addColumn<QRect>("browser");
    QTest::addColumn<QRect>("close");
    QTest::addColumn<bool>("browserFirst");
    // `back` is compared through Style::toBgr, so colours are given in blue-green-red order;
    // 0x00400000 has its set byte in the blue position. `browserFirst` says which of the browser
    // and Close comes first in Tab order.
    QTest::newRow("exit advert") << FormId::frmExit_Ad
                                 << QStringLiteral(" Thank you for choosing Corvane")
                                 << QSize(605, 449) << 0x00400000u << QStringLiteral("WebBrowser1")
                                 << QRect(16, 16, 577, 385) << QRect(256, 416, 97, 25) << false;
    QTest::newRow("help") << FormId::frmHelp << QStringLiteral("Corvane Help") << QSize(772, 421)
                          << 0x00000000u << QStringLiteral("wbHelp") << QRect(8, 8, 753, 369)
                          << QRect(336, 384, 97, 25) << true;
    QTest::newRow("bet video") << FormId::frmVideo_Bet_Forex
                               << QStringLiteral(" Video Tutorials (Learn to Bet Forex)")
                               << QSize(739, 474) << 0x00400000u << QStringLiteral("WebBrowser1")
                               << QRect(16, 16, 705, 409) << QRect(360, 440, 97, 25) << false;
    QTest::newRow("trade video") << FormId::frmVideo_Trade_Forex
                                 << QStringLiteral("Video Tutorials (Learn to Trade Forex)")
                                 << QSize(739, 474) << 0x00400000u << QStringLiteral("WebBrowser1")
                                 << QRect(16, 16, 705, 409) << QRect(360, 440, 97, 25) << false;
}

void TstBrowserWindows::design() {
    QFETCH(FormId, id);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(uint, back);
    QFETCH(QString, browserName);
    QFETCH(QRect, browser);
    QFETCH(QRect, close);
    QFETCH(bool, browserFirst);
    BrowserWindow* w = app->forms().loadAs<BrowserWindow>(id);
    QVERIFY(w);
    QVERIFY(!w->isVisible());  // loading leaves it hidden
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), client);
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    // 0x00E0E0E0 has equal bytes, so the Close button's colour reads the same in either byte
    // order.
    QCOMPARE(Style::toBgr(w->palette().color(QPalette::Window)), back);
    QCOMPARE(w->browser()->objectName(), browserName);
    QCOMPARE(w->browser()->geometry(), browser);
    QCOMPARE(w->cmdClose->geometry(), close);
    QCOMPARE(w->cmdClose->text(), QStringLiteral("&Close"));
    QCOMPARE(Style::toBgr(w->cmdClose->palette().color(QPalette::Button)), 0x00E0E0E0u);
    QVERIFY(w->cmdClose->font().bold());
    QVERIFY(!w->windowIcon().isNull());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre check allows one pixel because halving an odd width or height rounds.
    QVERIFY(qAbs(w->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w->geometry().center().y() - screen.center().y()) <= 1);
    // The browser takes part in Tab order through its view widget, so that widget stands for the
    // browser here.
    QWidget* first = browserFirst ? static_cast<QWidget*>(w->browser()->view()) : w->cmdClose;
    QWidget* second = browserFirst ? static_cast<QWidget*>(w->cmdClose) : w->browser()->view();
    // The browser takes the focus through its page's render widget, one of its parts.
    auto partOf = [](QWidget* part, QWidget* whole) {
        // A widget counts as part of `whole` if it is `whole` or one of its descendants;
        // nextTabStop may land on the view's inner render widget.
        return part && (part == whole || whole->isAncestorOf(part));
    };
    // Tab must cycle between exactly these two controls: from each one, the next stop lies inside
    // the other.
    QVERIFY(partOf(nextTabStop(first), second));
    QVERIFY(partOf(nextTabStop(second), first));
}

void TstBrowserWindows::advertLoadsHiddenWithItsPage() {
    const QString path = QStringLiteral("/mirobox/show_ad.php");
    BrowserWindow* ad = app->forms().loadAs<BrowserWindow>(FormId::frmExit_Ad);
    QVERIFY(ad);
    // The page load starts the web engine as well: seconds on a busy machine.
    QVERIFY(
        TimeBounds::waitLogged("advert requested", [&] { return svc.requestCount(path) == 1; }));
    // Exactly one request means the page was not fetched twice while the engine started. The query
    // string must match byte for byte.
    QCOMPARE(svc.lastRequest(path).rawQuery, QByteArray("app=corvane&kw=forex"));
    // The page is requested while the window stays hidden; loading it does not show the window.
    QVERIFY(!ad->isVisible());
    QVERIFY(TimeBounds::waitLogged("advert complete", [&] {
        return ad->browser()->ReadyState() == WebBrowser::READYSTATE_COMPLETE;
    }));
    QCOMPARE(ad->browser()->view()->title(), QStringLiteral("Thank you for choosing Corvane"));
}

void TstBrowserWindows::videoPageLoadedOnceAcrossCloseAndReopen_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<QString>("path");
    QTest::newRow("bet") << FormId::frmVideo_Bet_Forex << QStringLiteral("/forex_bet_seminar/");
    QTest::newRow("trade") << FormId::frmVideo_Trade_Forex
                           << QStringLiteral("/forex_trading_seminar/");
}

void TstBrowserWindows::videoPageLoadedOnceAcrossCloseAndReopen() {
    QFETCH(FormId, id);
    QFETCH(QString, path);
    auto settle = [](BrowserWindow* w) {
        return TimeBounds::waitLogged("video page complete", [w] {
            return w->browser()->ReadyState() == WebBrowser::READYSTATE_COMPLETE;
        });
    };

    // No request is made before the window is first shown, because the window is only created
    // then.
    QCOMPARE(svc.requestCount(path), 0);
    QPointer<BrowserWindow> first = window(id);
    QVERIFY(!first);  // not created before its first opening
    app->forms().show(id);
    first = window(id);
    QVERIFY(first && first->isVisible());
    QVERIFY(settle(first));
    QCOMPARE(svc.requestCount(path), 1);
    const QString title = first->browser()->view()->title();
    QVERIFY(title.startsWith(QStringLiteral("Video Tutorials")));

    // Close hides it with its page; the next opening shows the same window, not reloaded.
    QTest::mouseClick(first->cmdClose, Qt::LeftButton);
    // The Close button only hides the window. The window, its page and its title survive, so
    // showing it again reuses the same object. The 200 ms pause gives any repeated request time to
    // reach the service before the count is checked.
    QVERIFY(!first->isVisible());
    app->forms().show(id);
    QCOMPARE(window(id), first.data());
    QVERIFY(first->isVisible());
    QTest::qWait(200);
    QCOMPARE(svc.requestCount(path), 1);
    QCOMPARE(first->browser()->view()->title(), title);

    // A title-bar close destroys it; the next opening creates it and loads the page again.
    first->close();
    // A title-bar close schedules deletion. Delivering deferred deletes now makes `first` null,
    // and the registry forgets the window, so the next show creates a new one and the count
    // reaches 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!window(id));
    app->forms().show(id);
    BrowserWindow* again = window(id);
    QVERIFY(again && again->isVisible());
    QVERIFY(settle(again));
    QCOMPARE(svc.requestCount(path), 2);
    QCOMPARE(again->browser()->view()->title(), title);
}

void TstBrowserWindows::helpShowsTheLocalPageEveryTime() {
    // As the main window's start-up does: load hidden, the help link shows it later.
    frmHelp* help = app->forms().loadAs<frmHelp>(FormId::frmHelp);
    // Loading creates the window and starts its page without showing it.
    QVERIFY(help);
    QVERIFY(!help->isVisible());
    const QString helpTitle = QStringLiteral("Corvane Help");
    auto pageTitle = [](frmHelp* h) { return h->wbHelp->view()->title(); };
    QVERIFY(
        TimeBounds::waitLogged("help page shown", [&] { return pageTitle(help) == helpTitle; }));
    QCOMPARE(help->wbHelp->view()->url(), QUrl::fromLocalFile(frmHelp::helpPagePath()));
    // No request reached the service, so the page came from the local file path compared above.
    QCOMPARE(svc.totalRequests(), 0);  // a local page

    // The same window serves two rounds of showing and hiding with Close, with its page still in
    // place each time.
    for (int opening = 1; opening <= 2; ++opening) {
        app->forms().show(FormId::frmHelp);
        QCOMPARE(app->forms().form(FormId::frmHelp), help);
        QVERIFY(help->isVisible());
        QCOMPARE(pageTitle(help), helpTitle);
        QTest::mouseClick(help->cmdClose, Qt::LeftButton);
        QVERIFY(!help->isVisible());
    }

    // Closed through its title bar: the next opening makes a new window that shows the page too.
    QPointer<frmHelp> old = help;
    // The window is shown before its title-bar close so that close acts on a visible window, as
    // the member would see it.
    app->forms().show(FormId::frmHelp);
    old->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    app->forms().show(FormId::frmHelp);
    frmHelp* fresh = app->forms().formAs<frmHelp>(FormId::frmHelp);
    QVERIFY(fresh && fresh->isVisible());
    QVERIFY(TimeBounds::waitLogged("help page shown again",
                                   [&] { return pageTitle(fresh) == helpTitle; }));
}

void TstBrowserWindows::advertTitleBarCloseUnloadsEverythingAndEnds() {
    QPointer<ProbeForm> options = probe(FormId::frmOptions, false);
    QPointer<ProbeForm> calc = probe(FormId::frmPPTCalc, false);
    app->forms().load(FormId::frmHelp);               // hidden
    app->forms().show(FormId::frmVideo_Trade_Forex);  // shown
    Form* ad = app->forms().show(FormId::frmExit_Ad);
    QVERIFY(ad);

    // The advert's title-bar close must end the event loop with code 0: neither the watchdog's 99
    // nor a still-running program.
    const int rc = runUntilProgramEnds([ad] { ad->close(); });
    QCOMPARE(rc, 0);
    QVERIFY(!app->speech().Voice);             // released
    // Each probe was queried exactly once, so the ordinary unload path asked every window before
    // the program ended.
    QCOMPARE(queries[FormId::frmOptions], 1);  // unloaded the ordinary way, asked first
    QCOMPARE(queries[FormId::frmPPTCalc], 1);
    QVERIFY(noWindowLeft());
    // Deleted forms go only after deferred deletes are delivered; until then the QPointers may
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!options && !calc);
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<Form*>(w));
}

void TstBrowserWindows::advertTitleBarCloseStaysWhileAWindowRefuses() {
    QPointer<ProbeForm> refusing = probe(FormId::frmOptions, true);
    app->forms().load(FormId::frmHelp);
    Form* ad = app->forms().show(FormId::frmExit_Ad);
    QVERIFY(ad);

    bool stillOpen = false;
    // The action runs inside the loop: the close is tried, the advert's state is recorded at once,
    // and the loop is ended with 5. The code 5 tells this case apart from the program's own 0 and
    // the watchdog's 99.
    const int rc = runUntilProgramEnds([&] {
        ad->close();
        stillOpen = app->forms().form(FormId::frmExit_Ad) == ad && ad->isVisible();
        QCoreApplication::exit(5);  // the program would go on running
    });
    QCOMPARE(rc, 5);
    QVERIFY(stillOpen);
    // The voice is released even though one window refused and the program did not end. The help
    // window was unloaded, and only the refusing probe remains.
    QVERIFY(!app->speech().Voice);                   // released all the same
    QVERIFY(!app->forms().form(FormId::frmHelp));    // the others went
    QVERIFY(app->forms().form(FormId::frmOptions));  // the refusing one stays
    QCOMPARE(queries[FormId::frmOptions], 1);
}

void TstBrowserWindows::advertCloseButtonEndsEvenWhenAWindowRefuses() {
    QPointer<ProbeForm> refusing = probe(FormId::frmOptions, true);
    app->forms().show(FormId::frmVideo_Bet_Forex);
    auto* ad = static_cast<BrowserWindow*>(app->forms().show(FormId::frmExit_Ad));
    QVERIFY(ad);

    // Unlike the title-bar close, the Close button ends the program with 0 even after the probe
    // refuses; the probe is still asked once and is still deleted in the end.
    const int rc = runUntilProgramEnds([ad] { QTest::mouseClick(ad->cmdClose, Qt::LeftButton); });
    QCOMPARE(rc, 0);
    QCOMPARE(queries[FormId::frmOptions], 1);  // it was asked, and refused
    QVERIFY(!app->speech().Voice);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(noWindowLeft());
    QVERIFY(!refusing);
}

int main(int argc, char** argv) {
    // Qt WebEngine requires shared OpenGL contexts, and this attribute must be set before the
    // QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstBrowserWindows t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_browserwindows.moc"

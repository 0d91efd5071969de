// The whole client against the local service, from an empty folder: the agreement window, the
// acceptance marker, the splash and the main window; the exit advert requested at start-up and
// shown at the end; and later starts that pass straight through.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "CorvaneService.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"
#include "member/SorrelDefs1.h"
#include "news/NewsSubsystem.h"
#include "pivot/PivotSubsystem.h"
#include "platform/BoundedWait.h"
#include "platform/FormRegistry.h"
#include "services/SpeechVoice.h"
#include "windows/frmLicense.h"
#include "windows/frmSplash.h"

namespace {

const QString advertPath = QStringLiteral("/mirobox/show_ad.php");

QByteArray marker() {
    QFile f(QStringLiteral("CORVANE_LA.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One run of the program in the test's folder.
struct Run {
    TestPlatform tp;
    std::unique_ptr<Application> app;
    QString splashCaptionAtMainWindow;  // what the splash showed when the main window was made

    explicit Run(CorvaneService& svc) {
        app = std::make_unique<Application>(tp.make(QUrl(svc.baseUrl())));
        tp.clock->set(QDateTime(QDate(2008, 1, 5), QTime(9, 22)));
        // The first news load lets events run while the main window is made; it stands in
        // here as a wait that ends once the splash has shown its first dot group.
        Application* a = app.get();
        a->forms().setFactory(FormId::frmMainlayout, [this, a]() -> Form* {
            waitUntil(
                [a] {
                    auto* s = a->forms().formAs<frmSplash>(FormId::frmSplash);
                    return s && !s->lblLoading->text().isEmpty();
                },
                TimeBounds::NeverMs);
            if (auto* s = a->forms().formAs<frmSplash>(FormId::frmSplash))
                splashCaptionAtMainWindow = s->lblLoading->text();
            return new frmMainlayout(a->context(), a->connection().state(), a->pivot().defs,
                                     a->news());
        });
    }
    ~Run() {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forgetProgramEnd();  // the next run starts afresh
    }
    FormRegistry& forms() { return app->forms(); }
    frmMainlayout* main() { return forms().formAs<frmMainlayout>(FormId::frmMainlayout); }

    // Waits for the chain to end at the main window, shown, with the splash gone: the start
    // includes the web engine's (the advert, the first news load).
    bool reachMainWindow() {
        return TimeBounds::waitLogged("main window up", [this] {
            return main() && main()->isVisible() && !forms().form(FormId::frmSplash) &&
                   !app->connection().state().Splash_Active;
        });
    }
};

}  // namespace

class TstE2eStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        QVERIFY(QDir::setCurrent(folder.path()));
        QVERIFY(svc.listen(0) != 0);
    }

    // From an empty folder to the main window, and out through the advert.
    void firstStartAcceptThenExit() {
        QCOMPARE(marker(), QByteArray("<missing>"));
        Run run(svc);
        run.app->start();

        // The agreement window waits, with an empty marker and Continue disabled.
        QPointer<frmLicense> license = run.forms().formAs<frmLicense>(FormId::frmLicense);
        QVERIFY(license);
        QTRY_VERIFY_WITH_TIMEOUT(!license->txtLicense->toPlainText().isEmpty(), 5000);
        QVERIFY(license->isVisible());
        QCOMPARE(marker(), QByteArray());
        QVERIFY(!license->cmdContinue->isEnabled());
        QVERIFY(!run.main());
        QCOMPARE(svc.requestCount(advertPath), 0);

        // Accept and continue: the marker holds the fake date.
        QTest::mouseClick(license->optLA[1], Qt::LeftButton);
        QVERIFY(license->cmdContinue->isEnabled());
        QTest::mouseClick(license->cmdContinue, Qt::LeftButton);
        QCOMPARE(marker(), QByteArray("Yes,010508"));

        // The splash counts while the main window is made; then the main window alone.
        QVERIFY(run.reachMainWindow());
        QVERIFY(!license);
        QVERIFY(run.splashCaptionAtMainWindow.startsWith(QStringLiteral("Loading. ")));
        QVERIFY(run.main()->isActiveWindow());

        // The advert was loaded hidden at start-up and its page requested from the service.
        Form* ad = run.forms().form(FormId::frmExit_Ad);
        QVERIFY(ad && !ad->isVisible());
        QVERIFY(TimeBounds::waitLogged("advert requested",
                                       [&] { return svc.requestCount(advertPath) == 1; }));
        QCOMPARE(svc.lastRequest(advertPath).rawQuery, QByteArray("app=corvane&kw=forex"));
        QVERIFY(run.forms().form(FormId::frmHelp));  // created hidden by the main window
        QVERIFY(run.app->speech().Voice);

        // Closing the main window shows the advert; closing that ends the program. The advert
        // is looked at once the main window is gone.
        QPointer<frmMainlayout> main = run.main();
        bool advertShownAlone = false;
        QTimer::singleShot(0, main, [main] { main->close(); });
        connect(main, &QObject::destroyed, ad, [&] {
            QTimer::singleShot(0, ad, [&] {
                advertShownAlone = !main && ad->isVisible();
                ad->close();
            });
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(TimeBounds::NeverMs);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(advertShownAlone);
        QVERIFY(!run.app->speech().Voice);
        for (FormId id : AllForms) QVERIFY(!run.forms().form(id));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
        QCOMPARE(svc.requestCount(advertPath), 1);
        QCOMPARE(marker(), QByteArray("Yes,010508"));
    }

    // The marker from the first start lets the next one pass straight to the main window.
    void secondStartPassesStraightThrough() {
        Run run(svc);
        run.app->start();
        QVERIFY(run.reachMainWindow());
        QVERIFY(!run.forms().form(FormId::frmLicense));
        QCOMPARE(marker(), QByteArray("Yes,010508"));
    }

    // Any content counts as accepted and is left as it is.
    void markerHoldingNoIsLeftUnchanged() {
        {
            QFile f(QStringLiteral("CORVANE_LA.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("No");
        }
        Run run(svc);
        run.app->start();
        QVERIFY(run.reachMainWindow());
        QCOMPARE(marker(), QByteArray("No"));
    }

private:
    QTemporaryDir folder;
    CorvaneService svc;
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstE2eStartup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_e2e_startup.moc"

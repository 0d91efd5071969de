// Not a test: runs the start-up chain against an in-process local service and saves pictures of
// the agreement window, the splash, the exit advert and the help window (run under a real
// display, e.g. xvfb-run):  corvane_startup_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "CorvaneService.h"
#include "TestPlatform.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"
#include "news/NewsSubsystem.h"
#include "pivot/PivotSubsystem.h"
#include "platform/BoundedWait.h"
#include "platform/FormRegistry.h"
#include "platform/WebBrowser.h"
#include "windows/BrowserWindow.h"
#include "windows/frmLicense.h"
#include "windows/frmSplash.h"

namespace {
bool save(QWidget* w, const QString& file) {
    const bool ok = w && w->grab().save(file);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "FAILED", qPrintable(file));
    return ok;
}
bool pageLoaded(Application& app, FormId id) {
    auto* w = app.forms().formAs<BrowserWindow>(id);
    return w && w->browser()->ReadyState() == WebBrowser::READYSTATE_COMPLETE;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    if (argc != 2) {
        qWarning("usage: corvane_startup_screenshots OUTPUT_FOLDER");
        return 2;
    }
    // A relative output folder is resolved here, before the current folder is moved to a temporary
    // one further down, so the pictures still land where the caller meant.
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString helpDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Corvane_Help");
    // The help window reads its page from a Corvane_Help folder beside the executable, so the page
    // is copied there from the source tree. Any older copy is removed first because QFile::copy
    // does not overwrite an existing file.
    QDir().mkpath(helpDir);
    QFile::remove(helpDir + QStringLiteral("/corvane_help.html"));
    QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/Corvane_Help/corvane_help.html"),
                helpDir + QStringLiteral("/corvane_help.html"));

    // The program starts in a fresh temporary folder, so any file it writes in its current folder
    // stays out of the caller's folder and is gone when `folder` is destroyed.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    CorvaneService svc;
    // Port 0 lets the system pick a free port; `baseUrl()` then hands that port to the
    // application.
    if (!svc.listen(0)) return 1;
    TestPlatform tp;
    tp.voiceAvailable = false;
    Application app(tp.make(QUrl(svc.baseUrl())));
    bool ok = true;

    // The splash is pictured while the main window is made, after a few dot groups.
    app.forms().setFactory(FormId::frmMainlayout, [&]() -> Form* {
        // This factory stands in for the normal creation of the main window. The splash is
        // therefore grabbed at the moment start-up asks for the main window. The wait allows up to
        // 5 s for at least three dot groups; a timeout is not counted as a failure, and the grab
        // happens anyway.
        auto* splash = app.forms().formAs<frmSplash>(FormId::frmSplash);
        waitUntil([splash] { return splash && splash->Dot_Count >= 3; }, 5000);
        ok &= save(splash, out.filePath(QStringLiteral("splash.png")));
        return new frmMainlayout(app.context(), app.connection().state(), app.pivot().defs,
                                 app.news());
    });

    app.start();
    auto* license = app.forms().formAs<frmLicense>(FormId::frmLicense);
    ok &=
        QTest::qWaitFor([license] { return !license->txtLicense->toPlainText().isEmpty(); }, 5000);
    // The agreement text is already set, but the pause gives the window time to paint before it is
    // grabbed.
    QTest::qWait(300);
    ok &= save(license, out.filePath(QStringLiteral("license.png")));
    // Clicking the second agreement option and then Continue lets start-up go past this window;
    // the wait below depends on that.
    license->optLA[1]->click();
    license->cmdContinue->click();

    // Up to 20 s for the main window to exist and for the advert and help windows, which are made
    // hidden during start-up, to finish loading their pages.
    ok &= QTest::qWaitFor(
        [&] {
            return app.forms().form(FormId::frmMainlayout) && pageLoaded(app, FormId::frmExit_Ad) &&
                   pageLoaded(app, FormId::frmHelp);
        },
        20000);
    app.forms().show(FormId::frmHelp);
    QTest::qWait(800);
    ok &= save(app.forms().form(FormId::frmHelp), out.filePath(QStringLiteral("help.png")));
    app.forms().hide(FormId::frmHelp);

    app.forms().show(FormId::frmExit_Ad);
    QTest::qWait(800);
    ok &=
        save(app.forms().form(FormId::frmExit_Ad), out.filePath(QStringLiteral("exit-advert.png")));
    // The exit status is 1 if any wait, grab or save above failed, and 0 otherwise.
    return ok ? 0 : 1;
}

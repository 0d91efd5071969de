// Browser-window memory harness: the whole client with its real platform services, started as
// the program starts (the agreement was accepted before), then the help window and the
// bet-forex video window opened as the main window's launchers open them. Prints "ready" once
// the advert, help and video pages have loaded. Argument: the service base address.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/Application.h"
#include "platform/FormRegistry.h"
#include "platform/GraphicsSetup.h"
#include "platform/PlatformServices.h"
#include "platform/WebBrowser.h"
#include "windows/BrowserWindow.h"

int main(int argc, char* argv[]) {
    ClockSetup::beforeApplication();
    GraphicsSetup::beforeApplication();
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: corvane-windows-harness SERVICE_BASE\n");
        return 2;
    }
    Application app(PlatformServices::real(QUrl(args[1])));
    app.start();

    auto loaded = [&app](FormId id) {
        auto* w = app.forms().formAs<BrowserWindow>(id);
        return w && w->browser()->ReadyState() == WebBrowser::READYSTATE_COMPLETE;
    };
    QTimer watch;
    bool opened = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Form* main = app.forms().form(FormId::frmMainlayout);
        if (!main || !main->isVisible()) return;
        if (!opened) {
            opened = true;
            app.forms().show(FormId::frmHelp);
            app.forms().show(FormId::frmVideo_Bet_Forex);
            return;
        }
        if (loaded(FormId::frmExit_Ad) && loaded(FormId::frmHelp) &&
            loaded(FormId::frmVideo_Bet_Forex)) {
            watch.stop();
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    watch.start(20);
    return qapp.exec();
}

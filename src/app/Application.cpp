#include "app/Application.h"

#include "connection/ConnectionSubsystem.h"
#include "news/NewsSubsystem.h"
#include "pivot/PivotSubsystem.h"
#include "windows/WindowsSubsystem.h"

Application::Application(PlatformServices s, QObject* parent)
    : QObject(parent), services(std::move(s)), speechModule(services.createVoice) {
    helpersModule =
        std::make_unique<Helpers>(*services.clock, *services.sound, *services.shell, port);
    ctx.reset(new AppContext{registry, services, settingsModule, parserModule, speechModule,
                             *helpersModule});
    pivotSubsystem = std::make_unique<PivotSubsystem>(*ctx);
    newsSubsystem = std::make_unique<NewsSubsystem>(*ctx);
    connectionSubsystem =
        std::make_unique<ConnectionSubsystem>(*ctx, *pivotSubsystem, *newsSubsystem);
    // The secondary windows read the member's state, which the connection owns.
    windowsSubsystem = std::make_unique<WindowsSubsystem>(*ctx, connectionSubsystem->state());
}

Application::~Application() {
    // Windows go before the modules they point into.
    registry.destroyAll();
}

void Application::start() {
    // The agreement window is the start object; it passes on to the splash, which creates the
    // main window. Activation is asked for, since the chain moves on from it and nothing else
    // activates a window where no window manager runs.
    if (Form* license = registry.show(FormId::frmLicense)) license->activateWindow();
}

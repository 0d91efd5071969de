#pragma once
// The application object: owns the platform seams, every module instance and the window
// registry, and starts the program. A test builds a whole client from its own seams.
#include <QObject>
#include <memory>

#include "platform/FormRegistry.h"
#include "platform/PlatformServices.h"
#include "platform/PortReader.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

class ConnectionSubsystem;
class NewsSubsystem;
class PivotSubsystem;
class WindowsSubsystem;

class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(PlatformServices services, QObject* parent = nullptr);
    ~Application() override;

    // Opens the first window of the program.
    void start();

    AppContext& context() { return *ctx; }
    FormRegistry& forms() { return registry; }
    PlatformServices& platform() { return services; }
    Settings& settings() { return settingsModule; }
    JXParseTagDefs1& parser() { return parserModule; }
    SpeechVoice& speech() { return speechModule; }
    Helpers& helpers() { return *helpersModule; }
    PivotSubsystem& pivot() { return *pivotSubsystem; }
    NewsSubsystem& news() { return *newsSubsystem; }
    ConnectionSubsystem& connection() { return *connectionSubsystem; }
    WindowsSubsystem& windows() { return *windowsSubsystem; }

private:
    PlatformServices services;
    PortReader port;
    FormRegistry registry;
    Settings settingsModule;
    JXParseTagDefs1 parserModule;
    SpeechVoice speechModule;
    std::unique_ptr<Helpers> helpersModule;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<PivotSubsystem> pivotSubsystem;
    std::unique_ptr<NewsSubsystem> newsSubsystem;
    std::unique_ptr<WindowsSubsystem> windowsSubsystem;
    std::unique_ptr<ConnectionSubsystem> connectionSubsystem;
};

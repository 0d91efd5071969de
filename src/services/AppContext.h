#pragma once
// What every window and subsystem is given by the application object: the window registry,
// the platform seams and the shared-service modules.
#include <QUrl>

class FormRegistry;
class Helpers;
class JXParseTagDefs1;
class Settings;
class SpeechVoice;
struct PlatformServices;

struct AppContext {
    FormRegistry& forms;
    PlatformServices& platform;
    Settings& settings;
    JXParseTagDefs1& parser;
    SpeechVoice& speech;
    Helpers& helpers;

    // "http://host:port" + path.
    QUrl serviceUrl(const QString& pathAndQuery) const;
};

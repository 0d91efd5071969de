#pragma once
// The platform seams the application object hands to every module and window.
#include <QUrl>
#include <memory>

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ShellOpener.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceEngine.h"

struct PlatformServices {
    std::unique_ptr<Clock> clock;
    VoiceEngineFactory createVoice;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<ShellOpener> shell;
    std::unique_ptr<MessageBoxes> messageBoxes;
    // http://host:port of the service's web server; every address of the service hangs off it.
    QUrl serviceBase;

    // The real components: system clock, Qt speech, QSoundEffect, desktop browser, QMessageBox.
    static PlatformServices real(const QUrl& serviceBase);
};

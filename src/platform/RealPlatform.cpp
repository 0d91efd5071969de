#include "platform/RealPlatform.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QSoundEffect>

#include "platform/PlatformServices.h"

void DesktopShellOpener::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

int QtMessageBoxes::msgBox(QWidget*, const QString&, int, const QString&) { return Ok; }

QtSoundPlayer::QtSoundPlayer() : effect(nullptr) {}
QtSoundPlayer::~QtSoundPlayer() = default;
void QtSoundPlayer::play(const QString&) {}
void QtSoundPlayer::stop() {}
bool QtSoundPlayer::isPlaying() const { return false; }

std::unique_ptr<VoiceEngine> createQtVoice() { return nullptr; }

PlatformServices PlatformServices::real(const QUrl& serviceBase) {
    PlatformServices s;
    s.clock = std::make_unique<SystemClock>();
    s.createVoice = createQtVoice;
    s.sound = std::make_unique<QtSoundPlayer>();
    s.shell = std::make_unique<DesktopShellOpener>();
    s.messageBoxes = std::make_unique<QtMessageBoxes>();
    s.serviceBase = serviceBase;
    return s;
}

#pragma once
// The real components behind the seams.
#include <QPointer>

#include "platform/MessageBoxes.h"
#include "platform/ShellOpener.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceEngine.h"

class QSoundEffect;
class QTextToSpeech;

// Default browser through QDesktopServices.
class DesktopShellOpener : public ShellOpener {
protected:
    void openUrl(const QUrl& url) override;
};

// QMessageBox, modal.
class QtMessageBoxes : public MessageBoxes {
public:
    int msgBox(QWidget* parent, const QString& prompt, int style, const QString& title) override;
};

// One QSoundEffect; a bundled default sound when the file is missing.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString& fileName) override;
    void stop() override;
    bool isPlaying() const;

private:
    QSoundEffect* effect;
};

// Creates a QTextToSpeech voice (flite first, then speech-dispatcher); nullptr when neither
// engine can be created.
std::unique_ptr<VoiceEngine> createQtVoice();

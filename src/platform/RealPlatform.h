#pragma once
// The real components behind the seams: the desktop browser, QMessageBox, QSoundEffect and the
// Qt speech engines.
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/ShellOpener.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceEngine.h"

class QSoundEffect;

// Default browser through QDesktopServices.
class DesktopShellOpener : public ShellOpener {
protected:
    void openUrl(const QUrl& url) override;
};

// QMessageBox, modal, with the classic style numbers and answers.
class QtMessageBoxes : public MessageBoxes {
public:
    int msgBox(QWidget* parent, const QString& prompt, int style, const QString& title) override;

    // The box msgBox() shows (not yet shown), and the answer for the button that closed it.
    static QMessageBox* build(QWidget* parent, const QString& prompt, int style,
                              const QString& title);
    static int answerFor(int standardButton);
};

// One QSoundEffect; a generated default beep when the file is missing or cannot be played.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    // Plays asynchronously; fileName is taken from the current folder. Replaces a playing sound.
    void play(const QString& fileName) override;
    void stop() override;
    // Playing, or loaded to play as soon as the file is read.
    bool isPlaying() const;
    // The source being played (the default beep's file when the file was missing).
    QUrl source() const;
    bool playingDefault() const { return usingDefault; }

    // The default beep, written once per process to a temporary file.
    static QString defaultSoundFile();

private:
    void start(const QUrl& url, bool isDefault);
    void onStatusChanged();

    QSoundEffect* effect;
    bool usingDefault = false;
    bool wanted = false;  // play() asked for sound that has not ended or been stopped
};

// Creates a QTextToSpeech voice (speech-dispatcher first, then flite); nullptr when there is no
// audio output or neither engine can be created.
std::unique_ptr<VoiceEngine> createQtVoice();

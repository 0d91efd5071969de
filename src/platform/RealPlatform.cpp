// The real components behind the seams (the voice lives in QtVoiceEngine).
#include "platform/RealPlatform.h"

#include <QDataStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QtMath>
#include <memory>

#include "platform/PlatformServices.h"

// Sound messages log under their own category; the shell's category is only declared here, so the
// opener logs under it without defining it.
Q_LOGGING_CATEGORY(lcSound, "corvane.platform.sound")
Q_DECLARE_LOGGING_CATEGORY(lcShell)

void DesktopShellOpener::openUrl(const QUrl& url) {
    // The shell's answer is not the caller's concern; the log keeps it.
    if (!QDesktopServices::openUrl(url))
        qCInfo(lcShell) << "the desktop did not open a link to" << url.host();
}

// --- message boxes ---------------------------------------------------------------------------

QMessageBox* QtMessageBoxes::build(QWidget* parent, const QString& prompt, int style,
                                   const QString& title) {
    // The box is made on the heap with the parent as its owner; msgBox deletes it itself after
    // exec, unless the parent took it down first.
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(title.isEmpty() ? programTitle() : title);
    box->setText(prompt);
    // Bits 16 to 64 choose the icon and the low four bits choose the buttons, so style 36
    // (Question plus YesNo) gives 36 & 0x70 = 32 and 36 & 0x0F = 4.
    switch (style & 0x70) {
        case Critical:
            box->setIcon(QMessageBox::Critical);
            break;
        case Question:
            box->setIcon(QMessageBox::Question);
            break;
        case Exclamation:
            box->setIcon(QMessageBox::Warning);
            break;
        case Information:
            box->setIcon(QMessageBox::Information);
            break;
        default:
            box->setIcon(QMessageBox::NoIcon);
    }
    QList<QMessageBox::StandardButton> buttons;
    // Values 2 and 5 have no Style names but still get their classic button sets; any unlisted
    // value, such as 0 or 6, gives a single Ok.
    switch (style & 0x0F) {
        case OkCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case 2:  // abort, retry, ignore
            buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
            break;
        case YesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case YesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            break;
        case 5:  // retry, cancel
            buttons = {QMessageBox::Retry, QMessageBox::Cancel};
            break;
        default:
            buttons = {QMessageBox::Ok};
    }
    QMessageBox::StandardButtons set;
    for (auto b : buttons) set |= b;
    box->setStandardButtons(set);
    // 0, 256, 512: the first, second or third button is the default.
    const qsizetype def = qMin<qsizetype>((style >> 8) & 3, buttons.size() - 1);
    // The default index follows the list order above and is clamped to the last button: OkOnly
    // with 512 gives (512 >> 8) & 3 = 2, clamped to 0, so Ok.
    box->setDefaultButton(buttons[def]);
    // Escape answers Cancel where there is one; a box with one button closes with it.
    if (set & QMessageBox::Cancel)
        box->setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box->setEscapeButton(buttons[0]);
    // The caller owns the box and decides when it is deleted.
    return box;
}

// Maps Qt's button back to the classic answer numbers; Abort, Retry and Ignore keep 3, 4 and 5,
// which have no Answer names.
int QtMessageBoxes::answerFor(int b) {
    switch (b) {
        case QMessageBox::Ok:
            return Ok;
        case QMessageBox::Cancel:
            return Cancel;
        case QMessageBox::Abort:
            return 3;
        case QMessageBox::Retry:
            return 4;
        case QMessageBox::Ignore:
            return 5;
        case QMessageBox::Yes:
            return Yes;
        case QMessageBox::No:
            return No;
        default:
            return Cancel;  // closed without a button
    }
}

int QtMessageBoxes::msgBox(QWidget* parent, const QString& prompt, int style,
                           const QString& title) {
    // exec runs a nested event loop in which the parent may be destroyed, taking the box with it;
    // the QPointer turns null instead of dangling.
    QPointer<QMessageBox> box = build(parent, prompt, style, title);
    box->exec();
    if (!box) return Cancel;  // destroyed with its parent while it was open
    // When the box closed without a button, clickedButton gives no button, standardButton gives
    // NoButton, and answerFor maps that to Cancel.
    const int answer = answerFor(box->standardButton(box->clickedButton()));
    delete box.data();
    return answer;
}

// --- sound -----------------------------------------------------------------------------------

namespace {

// A short 880 Hz beep, 16-bit mono PCM, faded in and out so it does not click.
QByteArray makeBeepWav() {
    // 22050 * 3 / 10 = 6615 samples, 0.3 s, so 13230 bytes of 16-bit PCM.
    const int rate = 22050;
    const int samples = rate * 3 / 10;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // The ramp spans rate * 0.01 = 220.5 samples (10 ms) at each end: sample 0 has fade 0,
        // sample 110 about 0.5, and the middle stays at 1.
        const double fade = qMin(1.0, qMin(i, samples - i) / (rate * 0.01));
        const auto v = qint16(qRound(12000.0 * fade * qSin(2.0 * M_PI * 880.0 * i / rate)));
        // Low byte first, as WAV PCM is little-endian.
        pcm.append(char(v & 0xFF));
        pcm.append(char((v >> 8) & 0xFF));
    }
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // 36 counts "WAVE", the 24-byte fmt chunk and the 8-byte data header; with 13230 bytes of PCM
    // the RIFF size is 13266.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    // fmt chunk: 16 bytes long, format 1 (PCM), one channel, the rate, 44100 bytes per second,
    // 2-byte frames, 16 bits.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

}  // namespace

QString QtSoundPlayer::defaultSoundFile() {
    // Owned by a static, so the file is removed when the program ends.
    static const std::unique_ptr<QTemporaryFile> file = [] {
        auto f = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                  QStringLiteral("/corvane-beep-XXXXXX.wav"));
        if (f->open()) {
            f->write(makeBeepWav());
            // Flushed so that the bytes are on disk while the file stays open for the player to
            // read by name.
            f->flush();
        } else {
            qCWarning(lcSound) << "could not write the default sound";
        }
        return f;
    }();
    return file->fileName();
}

QtSoundPlayer::QtSoundPlayer() : effect(new QSoundEffect) {
    // Both connections use the effect as their context, so they end when the destructor deletes
    // it.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this] { onStatusChanged(); });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [this] {
        // A normal end of playback clears wanted, so isPlaying turns false.
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready) wanted = false;
    });
}

QtSoundPlayer::~QtSoundPlayer() {
    effect->stop();
    delete effect;
}

void QtSoundPlayer::play(const QString& fileName) {
    // A relative name is taken from the current directory; an absolute one stays as it is.
    const QFileInfo info(QDir::current(), fileName);
    if (!fileName.isEmpty() && info.isFile() && info.isReadable()) {
        start(QUrl::fromLocalFile(info.absoluteFilePath()), false);
    } else {
        qCInfo(lcSound) << "sound file" << fileName << "not found; default sound";
        start(QUrl::fromLocalFile(defaultSoundFile()), true);
    }
}

void QtSoundPlayer::start(const QUrl& url, bool isDefault) {
    // usingDefault marks the fallback, so an error on the default beep is not retried again.
    effect->stop();
    usingDefault = isDefault;
    wanted = true;
    // The source is set only when it changes, so repeating one sound does not reload it.
    if (effect->source() != url) effect->setSource(url);
    // Before the file is loaded, play() is remembered and runs once it is.
    effect->play();
}

void QtSoundPlayer::onStatusChanged() {
    // A failing user file falls back to the beep once; a failing beep, or a sound stopped
    // meanwhile, just clears wanted.
    if (effect->status() != QSoundEffect::Error) return;
    if (!usingDefault && wanted) {
        qCInfo(lcSound) << "sound file could not be played; default sound";
        start(QUrl::fromLocalFile(defaultSoundFile()), true);
    } else {
        wanted = false;
    }
}

void QtSoundPlayer::stop() {
    wanted = false;
    effect->stop();
}

bool QtSoundPlayer::isPlaying() const {
    // Also true while a requested sound is still loading, so that callers do not see a gap before
    // it starts.
    return effect->isPlaying() || (wanted && effect->status() == QSoundEffect::Loading);
}

QUrl QtSoundPlayer::source() const {
    return effect->source();
}

PlatformServices PlatformServices::real(const QUrl& serviceBase) {
    PlatformServices s;
    s.clock = std::make_unique<SystemClock>();
    // A factory, not a voice: the voice is made only when it is called.
    s.createVoice = createQtVoice;
    s.sound = std::make_unique<QtSoundPlayer>();
    s.shell = std::make_unique<DesktopShellOpener>();
    s.messageBoxes = std::make_unique<QtMessageBoxes>();
    s.serviceBase = serviceBase;
    return s;
}

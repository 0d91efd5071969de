#pragma once
// The voice over QTextToSpeech. Qt's engine speaks one text at a time, so this layer keeps the
// queue: asynchronous texts wait their turn, a purge drops them, synchronous calls wait (pumping
// messages, within a time limit) until their own text is done.
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/VoiceEngine.h"

class QTextToSpeech;
class QThread;
class QTimer;

class QtVoiceEngine : public QObject, public VoiceEngine {
    Q_OBJECT
public:
    // Creates the voice over the named Qt engine ("flite", "speechd"); nullptr when the engine
    // is not installed or reports an error. Audio-less machines: see createQtVoice().
    static std::unique_ptr<QtVoiceEngine> create(const QString& engineName);
    // Makes Qt's engine of a name (a test puts one in that hangs or fails).
    using EngineBuilder = std::function<QTextToSpeech*(const QString& engineName)>;
    // A voice over the first of the named engines that can be made and speaks its test text
    // (see startUp), trying them in order. speech-dispatcher takes seconds to set up, so it is
    // built on a worker thread and this returns at once; texts queue until an engine is up.
    // nullptr when none of them is installed; when every one fails, later calls fail.
    static std::unique_ptr<QtVoiceEngine> createStarting(const QStringList& engineNames,
                                                         EngineBuilder build = {});
    // Waits at most ReleaseWaitMs for an engine still being built; one that takes longer (a
    // speech server that hangs while it is set up) is left to its thread and dropped there.
    ~QtVoiceEngine() override;
    static constexpr int ReleaseWaitMs = 1000;

    // A purge returns at once and lets no event run: the queue holds the next text until the
    // stop has settled, so a text asked for later is never overtaken by one asked for earlier.
    bool speak(const QString& text, int flags) override;
    bool pause() override;
    bool resume() override;
    // Speaks the test text for real (a blank included) once an engine is up, and falls back to
    // the next engine when it fails or does not finish in time.
    void startUp(const QString& testText, int testFlags, std::function<void(bool)> done) override;

    QString engineName() const { return engine; }
    bool isSpeaking() const { return current || !pending.empty(); }
    // False while the engine is still being built in the background.
    bool isReady() const { return tts != nullptr; }
    // Every engine failed: no voice for the rest of the run.
    bool hasFailed() const { return creationFailed; }
    int queuedCount() const { return int(pending.size()); }
    // Time allowed for one text: a base plus an allowance per character (a synchronous wait
    // and the watchdog of a text that never ends both use it).
    static int timeLimitMs(const QString& text);
    void setTimeLimitScale(double scale) { limitScale = scale; }

signals:
    // A text is handed to the engine (the test text of one blank included).
    void saying(const QString& text);

private:
    QtVoiceEngine(QTextToSpeech* tts, const QString& engineName);
    void attach(QTextToSpeech* t);
    void buildNext();
    void buildInBackground(const QString& name);
    void engineBuilt(QTextToSpeech* made);
    void engineFailed();
    void runTest();
    void reportStart(bool ok);
    void onStateChanged(int state);
    void startNext();
    void finishCurrent();
    void purge();
    bool broken() const;
    int scaledLimit(const QString& text) const;

    QTextToSpeech* tts = nullptr;
    QString engine;
    EngineBuilder builder;
    // Shared with the thread that builds an engine in the background: it hands the engine over
    // here, or drops it itself once this voice has gone.
    struct Handover {
        std::mutex lock;
        QTextToSpeech* made = nullptr;
        bool abandoned = false;
    };
    std::shared_ptr<Handover> handover;
    QThread* creator = nullptr;   // builds the engine in the background
    bool creationFailed = false;  // no engine is left to try
    QStringList candidates;       // engines still to try after the current one
    std::function<void(bool)> startDone;
    bool startAsked = false;
    QString testText;
    quint64 testSerial = 0;  // the test text while it is queued or speaking
    struct Item {
        QString text;
        quint64 serial;
    };
    std::deque<Item> pending;
    bool current = false;  // one of our texts was handed to the engine and has not ended
    quint64 currentSerial = 0;
    QString currentText;
    bool sawSpeaking = false;  // the engine took the current text up
    bool stopping = false;     // a stop was asked; the engine has not settled yet
    bool paused = false;
    quint64 failedSerial = 0;  // the last text the engine failed on
    quint64 nextSerial = 0;
    quint64 doneSerial = 0;  // every text up to this serial has ended (spoken or dropped)
    QTimer* watchdog;
    QTimer* settle;
    double limitScale = 1.0;
};

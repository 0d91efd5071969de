// The voice over QTextToSpeech and its queue.
#include "platform/QtVoiceEngine.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>

#include "platform/MessagePump.h"
#include "platform/RealPlatform.h"

Q_LOGGING_CATEGORY(lcVoice, "corvane.platform.voice")

namespace {
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}
}  // namespace

std::unique_ptr<QtVoiceEngine> QtVoiceEngine::create(const QString& engineName) {
    if (!QTextToSpeech::availableEngines().contains(engineName)) return nullptr;
    QElapsedTimer t;
    t.start();
    auto* tts = new QTextToSpeech(engineName);
    if (tts->state() == QTextToSpeech::Error) {
        qCInfo(lcVoice) << "speech engine" << engineName << "reports an error";
        delete tts;
        return nullptr;
    }
    qCDebug(lcVoice) << "speech engine" << engineName << "ready in" << t.elapsed() << "ms";
    return std::unique_ptr<QtVoiceEngine>(new QtVoiceEngine(tts, engineName));
}

std::unique_ptr<QtVoiceEngine> QtVoiceEngine::createStarting(const QStringList& engineNames,
                                                             EngineBuilder build) {
    const QStringList installed = QTextToSpeech::availableEngines();
    QStringList names;
    for (const QString& n : engineNames)
        if (installed.contains(n)) names.append(n);
    if (names.isEmpty()) return nullptr;
    std::unique_ptr<QtVoiceEngine> v(new QtVoiceEngine(nullptr, names.first()));
    v->candidates = names;
    v->builder =
        build ? std::move(build) : [](const QString& name) { return new QTextToSpeech(name); };
    v->buildNext();
    return v;
}

void QtVoiceEngine::buildNext() {
    if (candidates.isEmpty()) {
        qCInfo(lcVoice) << "no speech engine could be made";
        creationFailed = true;
        pending.clear();
        doneSerial = nextSerial;
        reportStart(false);
        return;
    }
    engine = candidates.takeFirst();
    if (engine == QLatin1String("speechd")) {
        buildInBackground(engine);
        return;
    }
    // The others are built in some tens of milliseconds.
    QElapsedTimer t;
    t.start();
    auto* made = builder(engine);
    qCDebug(lcVoice) << "speech engine" << engine << "built in" << t.elapsed() << "ms";
    engineBuilt(made);
}

void QtVoiceEngine::buildInBackground(const QString& name) {
    QThread* gui = QThread::currentThread();
    handover = std::make_shared<Handover>();
    // The thread holds only what it shares with this voice, which may be gone when it ends.
    creator = QThread::create([h = handover, build = builder, name, gui] {
        QElapsedTimer t;
        t.start();
        QTextToSpeech* made = build(name);
        qCDebug(lcVoice) << "speech engine" << name << "built in" << t.elapsed() << "ms";
        const std::lock_guard<std::mutex> hold(h->lock);
        if (h->abandoned) {
            delete made;
            return;
        }
        // Hand the engine to the thread that speaks with it.
        if (made) made->moveToThread(gui);
        h->made = made;
    });
    connect(creator, &QThread::finished, this, [this] {
        // finished comes just before the thread's very end.
        creator->wait();
        delete std::exchange(creator, nullptr);
        QTextToSpeech* made = std::exchange(handover, nullptr)->made;
        engineBuilt(made);
    });
    creator->start();
}

void QtVoiceEngine::engineBuilt(QTextToSpeech* made) {
    if (!made || made->state() == QTextToSpeech::Error) {
        qCInfo(lcVoice) << "speech engine" << engine << "reports an error"
                        << (made ? made->errorString() : QString());
        delete made;
        buildNext();
        return;
    }
    attach(made);
    if (startAsked)
        runTest();
    else
        startNext();
}

void QtVoiceEngine::startUp(const QString& text, int flags, std::function<void(bool)> done) {
    Q_UNUSED(flags);  // the test text is always waited for, but without blocking the caller
    startDone = std::move(done);
    startAsked = true;
    testText = text;
    if (creationFailed)
        reportStart(false);
    else if (tts)
        runTest();
    // else: the test runs once the engine is built
}

void QtVoiceEngine::runTest() {
    // Not skipped when blank: the engine has to take it up and end it. Behind anything queued
    // already, so that its end also means theirs.
    testSerial = ++nextSerial;
    pending.push_back({testText, testSerial});
    startNext();
}

void QtVoiceEngine::engineFailed() {
    // The engine took its test text and failed on it (or never ended it): drop it for the next.
    qCInfo(lcVoice) << "speech engine" << engine << "failed its test text";
    watchdog->stop();
    settle->stop();
    current = false;
    stopping = false;
    paused = false;
    testSerial = 0;
    if (tts) {
        tts->disconnect(this);
        // Possibly inside one of its own signals: let it finish first.
        tts->deleteLater();
        tts = nullptr;
    }
    buildNext();
}

void QtVoiceEngine::reportStart(bool ok) {
    if (!startDone) return;
    // Reported from the event loop, never from inside the engine's own signals: whoever hears
    // it may speak at once, or drop this voice.
    QMetaObject::invokeMethod(
        this, [this, ok, done = std::exchange(startDone, nullptr)] { done(ok); },
        Qt::QueuedConnection);
}

QtVoiceEngine::QtVoiceEngine(QTextToSpeech* t, const QString& engineName)
    : engine(engineName), watchdog(new QTimer(this)), settle(new QTimer(this)) {
    if (t) attach(t);
    watchdog->setSingleShot(true);
    settle->setSingleShot(true);
    settle->setInterval(1000);
    connect(watchdog, &QTimer::timeout, this, [this] {
        // A text the engine never finishes (no audio sink behind speech-dispatcher, say)
        // must not hold the queue for ever.
        qCInfo(lcVoice) << "text not finished in time; skipped";
        if (currentSerial == testSerial) failedSerial = currentSerial;
        stopping = true;
        settle->start();
        tts->stop();
        finishCurrent();
    });
    connect(settle, &QTimer::timeout, this, [this] {
        stopping = false;
        startNext();
    });
}

void QtVoiceEngine::attach(QTextToSpeech* t) {
    tts = t;
    tts->setParent(this);
    connect(tts, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State s) { onStateChanged(int(s)); });
}

QtVoiceEngine::~QtVoiceEngine() {
    pending.clear();
    if (creator) {
        // An engine still being built is dropped: waited for a moment, then left to its thread,
        // so that the program ends whatever the speech server does while it is set up.
        const bool ended = creator->wait(QDeadlineTimer(ReleaseWaitMs));
        QTextToSpeech* made = nullptr;
        {
            const std::lock_guard<std::mutex> hold(handover->lock);
            handover->abandoned = true;
            made = std::exchange(handover->made, nullptr);
        }
        delete made;  // handed over already: it is this thread's
        if (ended) {
            delete creator;
        } else {
            qCWarning(lcVoice) << "speech engine" << engine << "still being set up after"
                               << ReleaseWaitMs << "ms; left behind";
            connect(creator, &QThread::finished, creator, &QObject::deleteLater);
            if (creator->isFinished()) creator->deleteLater();
        }
    }
    if (tts && tts->state() != QTextToSpeech::Ready) tts->stop();
}

int QtVoiceEngine::timeLimitMs(const QString& text) {
    return 10000 + 150 * int(text.size());
}

int QtVoiceEngine::scaledLimit(const QString& text) const {
    return qMax(1, int(timeLimitMs(text) * limitScale));
}

bool QtVoiceEngine::broken() const {
    if (!tts) return creationFailed;
    return tts->state() == QTextToSpeech::Error;
}

void QtVoiceEngine::purge() {
    pending.clear();
    doneSerial = nextSerial;
    if (current) {
        watchdog->stop();
        current = false;
        stopping = true;
        settle->start();
        tts->stop();
    }
    if (paused) {
        // A purge also ends a pause; the engine's own paused text is gone with the stop.
        paused = false;
    }
    if (testSerial != 0) {
        // The start-up test is not the caller's to drop: it goes again after the stop.
        testSerial = ++nextSerial;
        pending.push_back({testText, testSerial});
        startNext();
    }
}

bool QtVoiceEngine::speak(const QString& text, int flags) {
    if (broken()) return false;
    // A purge may queue the start-up test again; a blank purge does not wait for it.
    const quint64 beforePurge = nextSerial;
    if (flags & PurgeBeforeSpeak) {
        purge();
        // Nothing to wait for: the next text waits in the queue until the stop has settled.
        // Waiting here would let events run, and a request handled meanwhile would queue its
        // text ahead of this caller's.
        if (isBlank(text)) return true;
    }
    const bool async = flags & Async;
    // A blank has nothing to hear; engines still take a second or more over it.
    const bool queued = !isBlank(text);
    if (queued) {
        pending.push_back({text, ++nextSerial});
        startNext();
    }
    if (async) return true;

    // Synchronous: wait for our own text (and so for everything queued before it).
    const quint64 mine = queued ? nextSerial : beforePurge;
    int limit = 0;
    if (current) limit += scaledLimit(QString(64, QLatin1Char(' ')));
    if (!tts && !pending.empty()) limit += 5000;  // the engine is still being built
    if (stopping) limit += 1500;  // the stop settles within the settle timer's second
    for (const Item& i : pending) limit += scaledLimit(i.text);
    if (limit == 0) return true;
    const bool done = MessagePump::pumpUntil(
        [&] { return broken() || (doneSerial >= mine && !stopping); }, limit);
    if (!done) qCInfo(lcVoice) << "synchronous speech not done within" << limit << "ms";
    return done && !broken() && !(queued && failedSerial == mine);
}

bool QtVoiceEngine::pause() {
    if (broken()) return false;
    paused = true;
    if (current) {
        // Not the engine's own pause: speech-dispatcher holds on only at a point it can resume
        // from, seconds later, and often does not come back at all. The text is stopped at
        // once and goes back to the front of the queue, to be said again from its start.
        watchdog->stop();
        pending.push_front({currentText, currentSerial});
        current = false;
        stopping = true;
        settle->start();
        tts->stop();
    }
    return true;
}

bool QtVoiceEngine::resume() {
    if (broken()) return false;
    if (!paused) return true;
    paused = false;
    startNext();
    return true;
}

void QtVoiceEngine::startNext() {
    if (!tts || current || paused || stopping || pending.empty() || broken()) return;
    const Item item = pending.front();
    pending.pop_front();
    current = true;
    currentSerial = item.serial;
    currentText = item.text;
    sawSpeaking = false;
    watchdog->start(scaledLimit(item.text));
    qCDebug(lcVoice).noquote() << "saying" << item.text.left(60);
    emit saying(item.text);
    tts->say(item.text);
}

void QtVoiceEngine::finishCurrent() {
    if (!current) return;
    watchdog->stop();
    current = false;
    doneSerial = qMax(doneSerial, currentSerial);
    if (testSerial != 0 && currentSerial == testSerial) {
        const bool passed = failedSerial != testSerial;
        testSerial = 0;
        if (!passed) {
            engineFailed();
            return;
        }
        qCDebug(lcVoice) << "speech engine" << engine << "is ready";
        reportStart(true);
    }
    startNext();
}

void QtVoiceEngine::onStateChanged(int s) {
    switch (QTextToSpeech::State(s)) {
        case QTextToSpeech::Speaking:
            if (current) sawSpeaking = true;
            break;
        case QTextToSpeech::Ready:
            if (stopping) {
                // The stop has settled: only now may the next text start, so that this
                // Ready is not taken for the end of it.
                stopping = false;
                settle->stop();
                startNext();
            } else if (current && sawSpeaking) {
                finishCurrent();
            } else if (!current) {
                startNext();  // back from an error
            }
            break;
        case QTextToSpeech::Paused:
            break;
        case QTextToSpeech::Error:
            // The text is lost; an engine that comes back to Ready goes on with the queue,
            // one that stays in error makes every later call fail.
            qCWarning(lcVoice) << "speech engine" << engine << "failed on a text";
            if (current) {
                failedSerial = currentSerial;
                stopping = false;
                finishCurrent();
            }
            break;
        default:
            break;
    }
}

std::unique_ptr<VoiceEngine> createQtVoice() {
    // Without any audio output nothing can be heard: flite fails on the first text and
    // speech-dispatcher never finishes one.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        qCInfo(lcVoice) << "no audio output; no voice";
        return nullptr;
    }
    // speech-dispatcher first: Qt 6.4's flite plugin fails with "Audio streaming error." on
    // ordinary texts ("One.", "Alert, euro dollar.") whenever the audio buffer is full as it
    // writes, so alerts would go unspoken. speech-dispatcher takes about two seconds to set up,
    // so it is built in the background and the start-up does not wait for it.
    // flite is the fallback when speech-dispatcher cannot be made or fails its test text.
    if (auto v =
            QtVoiceEngine::createStarting({QStringLiteral("speechd"), QStringLiteral("flite")}))
        return v;
    qCInfo(lcVoice) << "no speech engine available";
    return nullptr;
}

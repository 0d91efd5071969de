#pragma once
// Recording and scripted stand-ins for the platform seams, for tests.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>

#include "platform/PlatformServices.h"

// A clock that stands still until the test sets or advances it. It starts off the quarter
// hours: the main window's news tick rebuilds the news on those minutes, and a rebuild against
// a service that is down or holds its answers takes each page's whole time limit.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 13), QTime(9, 7, 0)))
        : current(start) {}
    QDateTime now() const override { return current; }
    void set(const QDateTime& t) { current = t; }
    void setTime(const QTime& t) { current.setTime(t); }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }

private:
    QDateTime current;
};

// A voice that records what it was asked to say.
class RecordingVoice : public VoiceEngine {
public:
    struct Call {
        QString text;
        int flags;
    };
    QList<Call> calls;
    bool failSpeak = false;
    int pauses = 0, resumes = 0;
    // Comes up only when the test calls finishStartUp, as an engine built in the background.
    bool startsLate = false;

    void startUp(const QString& testText, int testFlags, std::function<void(bool)> done) override {
        if (!startsLate) return VoiceEngine::startUp(testText, testFlags, std::move(done));
        pendingStart = std::move(done);
        pendingTest = {testText, testFlags};
    }
    bool isStarting() const { return bool(pendingStart); }
    // Ends a late start-up: the test text is spoken when ok, otherwise the engine failed.
    void finishStartUp(bool ok) {
        auto done = std::exchange(pendingStart, nullptr);
        if (ok) ok = speak(pendingTest.text, pendingTest.flags);
        if (done) done(ok);
    }

    bool speak(const QString& text, int flags) override {
        calls.append({text, flags});
        return !failSpeak;
    }
    bool pause() override {
        ++pauses;
        return true;
    }
    bool resume() override {
        ++resumes;
        return true;
    }
    // The texts queued asynchronously (flag 1), in order.
    QStringList spoken() const;

private:
    std::function<void(bool)> pendingStart;
    Call pendingTest;
};

class RecordingSound : public SoundPlayer {
public:
    QStringList played;
    int stops = 0;
    void play(const QString& fileName) override { played.append(fileName); }
    void stop() override { ++stops; }
};

class RecordingShell : public ShellOpener {
public:
    QList<QUrl> opened;

protected:
    void openUrl(const QUrl& url) override { opened.append(url); }
};

// Message boxes answered in advance: each call takes the next answer (Ok when none is left)
// and records the prompt, style and title.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        QString prompt;
        int style;
        QString title;
    };
    std::deque<int> answers;
    QList<Shown> shown;
    int msgBox(QWidget*, const QString& prompt, int style, const QString& title) override {
        shown.append({prompt, style, title});
        if (answers.empty()) return Ok;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// After a test ended a run of the program (QCoreApplication::exit), lets the next run wait
// again: Qt keeps every later event loop from running until exec() has returned once more.
void forgetProgramEnd();

// Platform services made of the stand-ins above; the raw pointers stay valid as long as the
// services (or the application object they were moved into) live.
struct TestPlatform {
    FakeClock* clock = nullptr;
    RecordingVoice* voice = nullptr;  // the voice created by the factory; null until created
    RecordingSound* sound = nullptr;
    RecordingShell* shell = nullptr;
    ScriptedMessageBoxes* boxes = nullptr;
    bool voiceAvailable = true;    // false: the factory reports no speech engine
    bool voiceStartsLate = false;  // the voice comes up when the test calls finishStartUp

    // Builds the services; serviceBase e.g. "http://127.0.0.1:PORT".
    PlatformServices make(const QUrl& serviceBase = QUrl(QStringLiteral("http://127.0.0.1:1")));
};

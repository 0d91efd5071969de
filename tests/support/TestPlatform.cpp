#include "TestPlatform.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/BoundedWait.h"

QStringList RecordingVoice::spoken() const {
    QStringList out;
    for (const auto& c : calls)
        if (c.flags & VoiceEngine::Async) out.append(c.text);
    return out;
}

PlatformServices TestPlatform::make(const QUrl& serviceBase) {
    PlatformServices s;
    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    s.clock = std::move(c);
    auto snd = std::make_unique<RecordingSound>();
    sound = snd.get();
    s.sound = std::move(snd);
    auto sh = std::make_unique<RecordingShell>();
    shell = sh.get();
    s.shell = std::move(sh);
    auto mb = std::make_unique<ScriptedMessageBoxes>();
    boxes = mb.get();
    s.messageBoxes = std::move(mb);
    // The factory captures this, so the TestPlatform must outlive the services. Each call points
    // voice at the newest engine.
    s.createVoice = [this]() -> std::unique_ptr<VoiceEngine> {
        if (!voiceAvailable) return nullptr;
        auto v = std::make_unique<RecordingVoice>();
        v->startsLate = voiceStartsLate;
        voice = v.get();
        return v;
    };
    s.serviceBase = serviceBase;
    return s;
}

void forgetProgramEnd() {
    // The queued exit makes exec() return at once; resetProgramQuitting is called only after that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    resetProgramQuitting();
}

#include "platform/BoundedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {
bool quitSeen = false;
}

bool programQuitting() {
    return quitSeen || QCoreApplication::closingDown();
}

void resetProgramQuitting() {
    quitSeen = false;
}

WaitEnd waitUntil(const std::function<bool()>& done, int timeoutMs, const QObject* watched) {
    QPointer<const QObject> target(watched);
    const bool watching = watched != nullptr;
    if (watching && !target) return WaitEnd::Gone;
    if (done()) return WaitEnd::Done;
    if (!QCoreApplication::instance() || programQuitting()) return WaitEnd::Quit;

    QDeadlineTimer deadline(qMax(0, timeoutMs));
    QEventLoop loop;
    bool ourQuit = false;
    auto wake = [&] {
        ourQuit = true;
        loop.quit();
    };
    // The poll timer notices a condition that changes without an event of its own.
    QTimer poll;
    poll.setInterval(qBound(1, timeoutMs, 20));
    QObject::connect(&poll, &QTimer::timeout, &loop, wake);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, wake);
    if (watching) QObject::connect(watched, &QObject::destroyed, &loop, wake);
    limit.start(qMax(0, timeoutMs));
    poll.start();

    for (;;) {
        ourQuit = false;
        loop.exec();
        // Only our own timers and the watched object end this loop; anything else ending it is
        // QCoreApplication::exit(), which ends every running event loop of the thread.
        if (!ourQuit) {
            quitSeen = true;
            return WaitEnd::Quit;
        }
        if (watching && !target) return WaitEnd::Gone;
        if (done()) return WaitEnd::Done;
        if (deadline.hasExpired()) return WaitEnd::Deadline;
    }
}

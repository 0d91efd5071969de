// Pumping the event loop once or until a condition holds, sleeping between events.
#include "platform/MessagePump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace MessagePump {

void pumpOnce() {
    QCoreApplication::processEvents();
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    if (!QCoreApplication::instance()) return false;
    QDeadlineTimer deadline(timeoutMs);
    // A timer wakes the loop now and then, so a condition that changes without an event of its
    // own (and the deadline) is still noticed. (processEvents with a time limit never sleeps,
    // so the one-argument form is used.)
    QTimer wake;
    wake.setInterval(qBound(1, timeoutMs, 20));
    wake.start();
    while (!done()) {
        if (deadline.hasExpired() || QCoreApplication::closingDown()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace MessagePump

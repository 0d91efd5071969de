#include "platform/MessagePump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace MessagePump {

void pumpOnce() { QCoreApplication::processEvents(); }

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // A timer wakes the loop now and then, so a condition that changes without an event of its
    // own (and the deadline) is still noticed.
    QTimer wake;
    wake.setInterval(20);
    wake.start();
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

}  // namespace MessagePump

#pragma once
// The ticker's one way of waiting while events run, so that moving to another wait primitive
// is a change in this file only.
#include <QCoreApplication>
#include <functional>

#include "platform/MessagePump.h"

namespace NewsWait {

enum class End { Done, Deadline, Quit };

// Runs events until done() holds, the deadline passes or the program is quitting.
inline End waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (MessagePump::pumpUntil(done, timeoutMs)) return End::Done;
    return QCoreApplication::closingDown() ? End::Quit : End::Deadline;
}

}  // namespace NewsWait

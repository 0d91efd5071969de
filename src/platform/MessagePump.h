#pragma once
// Letting the window messages run: once ("DoEvents"), or until a condition holds, which is the
// bounded wait (BoundedWait.h) reduced to "did it hold".
#include "platform/BoundedWait.h"

namespace MessagePump {
void pumpOnce();
// Runs events until done() is true (true) or the wait ended otherwise (false).
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return waitUntil(done, timeoutMs) == WaitEnd::Done;
}
}  // namespace MessagePump

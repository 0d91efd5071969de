#pragma once
// Waiting while the window messages run: what the classic "DoEvents loop" does, without spinning.
#include <functional>

namespace MessagePump {
// Runs pending events once.
void pumpOnce();
// Runs events until done() is true or timeoutMs has passed; true when done() became true.
// Sleeps in the event loop between events instead of spinning.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs);
}  // namespace MessagePump

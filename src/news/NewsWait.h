#pragma once
// The ticker's one way of waiting while events run.
#include <functional>

#include "platform/BoundedWait.h"

namespace NewsWait {

enum class End { Done, Deadline, Quit };

// Runs events until done() holds, the deadline passes or the program is quitting.
inline End waitUntil(const std::function<bool()>& done, int timeoutMs) {
    switch (::waitUntil(done, timeoutMs)) {
        case WaitEnd::Done:
            return End::Done;
        case WaitEnd::Deadline:
            return End::Deadline;
        case WaitEnd::Quit:
        case WaitEnd::Gone:
            break;
    }
    return End::Quit;
}

}  // namespace NewsWait

#pragma once
// The one way this program waits while window messages run (the classic "DoEvents loop"): the
// member request, the page reads, synchronous speech, the news fetch and the SMS request all wait
// through waitUntil. It sleeps in a local event loop instead of spinning, and it ends on the first
// of: its condition, its deadline, the program quitting, or the object it waits on going away.
//
// OneAtATime is the guard for work that must not run twice while such a wait lets other handlers
// in (one member request, one news rebuild, one SMS request, the splash's steps once).
#include <QObject>
#include <functional>
#include <memory>

enum class WaitEnd {
    Done,      // the condition holds
    Deadline,  // the time limit passed first
    Quit,      // the program is quitting: return at once, start no further wait
    Gone       // the watched object was destroyed
};

// Runs events until done() holds or one of the other ends comes. done() is checked before the
// first event, whenever an event woke the loop, and at least every 20 ms. A wait started after
// the program began to quit returns Quit at once.
WaitEnd waitUntil(const std::function<bool()>& done, int timeoutMs,
                  const QObject* watched = nullptr);

// True once a wait saw the program quit (QCoreApplication::exit ends every event loop).
bool programQuitting();
// Forgets that the program quit, for a process that runs the program again (tests); Qt's own
// quit state ends when QCoreApplication::exec() next returns.
void resetProgramQuitting();

class OneAtATime {
public:
    // Held while the work runs; releasing it (going out of scope) frees the guard. Safe when the
    // object owning the guard was destroyed during the work: the flag is shared, not borrowed.
    class Ticket {
    public:
        Ticket() = default;
        explicit Ticket(std::shared_ptr<bool> f) : flag(std::move(f)) {}
        Ticket(Ticket&&) noexcept = default;
        Ticket& operator=(Ticket&& other) noexcept {
            release();
            flag = std::move(other.flag);
            return *this;
        }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { release(); }
        explicit operator bool() const { return flag != nullptr; }
        void release() {
            if (flag) *flag = false;
            flag.reset();
        }

    private:
        std::shared_ptr<bool> flag;
    };

    // An empty ticket when the work is already running.
    Ticket enter() {
        if (*flag) return {};
        *flag = true;
        return Ticket(flag);
    }
    bool running() const { return *flag; }

private:
    std::shared_ptr<bool> flag = std::make_shared<bool>(false);
};

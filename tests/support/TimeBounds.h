#pragma once
// Time bounds of the tests. They hold on a busy machine as well as on a quiet one (checked with
// twice as many busy processes as cores beside the whole suite run in parallel).
#include <QElapsedTimer>
#include <QTest>

namespace TimeBounds {

// How much later than on a quiet machine a wait may end on a busy one: a due timer, or an answer
// on loopback, can sit that long before the test's process runs again. A check of one of the
// program's own time limits allows that limit plus this margin.
inline constexpr int BusyMarginMs = 3000;

// A wait for something that comes within milliseconds when all is well (an answer of the local
// service, a few ticks of a timer, a window closing): only a fault reaches it, so it is generous.
inline constexpr int NeverMs = 30000;

// A wait for work that takes up to a second or two on a quiet machine and many seconds on a busy
// one: the first start of a web engine, of a speech engine or of the whole client, a page of a
// megabyte. speech-dispatcher's first start takes about 2 s on a quiet machine and has taken
// 14 to 33 s on busy ones. Such a test logs how long it took, so that a slow start shows as a figure and only
// one that never ends fails.
inline constexpr int SlowNeverMs = 90000;

// Waits, letting events run, until done() holds or boundMs have passed, and logs how long it
// took under what.
template <typename Done>
bool waitLogged(const char* what, Done done, int boundMs = SlowNeverMs) {
    QElapsedTimer t;
    t.start();
    const bool ok = QTest::qWaitFor(done, boundMs);
    if (ok)
        qInfo("%s after %lld ms", what, t.elapsed());
    else
        qInfo("%s: not within %d ms", what, boundMs);
    return ok;
}

}  // namespace TimeBounds

/*
 * Counts page requests and lets fifteen pass at once. The sixteenth waits, with events running,
 * until the clock's whole-second reading passes the release second, and then starts a new count. A
 * page is fetched only while no quitting wait has been seen, and each fetch is followed by a
 * settle pause.
 */
#include "news/mod_JX_Web_Defs_1.h"

#include <QThread>

#include "news/NewsLog.h"
#include "platform/BoundedWait.h"
#include "platform/Clock.h"
#include "platform/WebPage.h"

mod_JX_Web_Defs_1::mod_JX_Web_Defs_1(Clock& clock, PageLoader& loader)
    : clock(clock), loader(loader) {}

qint64 mod_JX_Web_Defs_1::clockSecs() const {
    return clock.now().toSecsSinceEpoch();
}

void mod_JX_Web_Defs_1::throttle() {
    if (Req_Count < RequestsPerRun) {
        ++Req_Count;
        return;
    }
    if (Req_Count == RequestsPerRun) {
        Throttle_Secs = clockSecs();
        // For example, at second 100 the release becomes 103, and because the wait needs a reading
        // strictly above it, it ends at second 104 or when ThrottleLimitMs runs out.
        Release_Secs = Throttle_Secs + ThrottleSecs;
        Req_Count = RequestsPerRun + 1;
    }
    const WaitEnd end = waitUntil(
        [this] {
            Throttle_Secs = clockSecs();
            return Throttle_Secs > Release_Secs;
        },
        ThrottleLimitMs);
    if (end == WaitEnd::Quit || end == WaitEnd::Gone) Quitting = true;
    if (end == WaitEnd::Deadline) qCInfo(lcNews) << "request throttle ended at its real-time limit";
    // This request is the first of the next run.
    Req_Count = 1;
}

QString mod_JX_Web_Defs_1::Web_Get_Page(const QString& url) {
    throttle();
    // Once Quitting is set, no page is fetched again and the text stays empty.
    Web_Page_Text = Quitting ? QString() : loader.fetch(url, PageLimitMs);
    if (programQuitting()) Quitting = true;
    if (settleMs > 0) Pause_Ms(settleMs);
    return Web_Page_Text;
}

void mod_JX_Web_Defs_1::Pause_Ms(int ms) {
    QThread::msleep(ms);
}

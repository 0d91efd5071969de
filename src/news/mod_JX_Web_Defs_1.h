#pragma once
// Page fetch for the ticker's loaders: a request throttle in front of a page loader. Fifteen
// requests pass at once; the next one waits until more than three seconds have passed on the
// local clock, then counts as the first of the next run.
#include <QString>
#include <cstdint>

class Clock;
class PageLoader;

class mod_JX_Web_Defs_1 {
public:
    static constexpr int RequestsPerRun = 15;
    static constexpr int ThrottleSecs = 3;
    // Our bounds: one page (load and markup) and the throttle's wait in real time, so neither a
    // page that never completes nor a clock that stands still can hold a rebuild for long.
    static constexpr int PageLimitMs = 10000;
    static constexpr int ThrottleLimitMs = 5000;
    static constexpr int SettleMs = 20;

    mod_JX_Web_Defs_1(Clock& clock, PageLoader& loader);

    // The markup of url's own navigation; the empty text when it could not be read.
    QString Web_Get_Page(const QString& url);
    // Blocks without letting events run.
    static void Pause_Ms(int ms);

    // The last fetch's markup.
    QString Web_Page_Text;
    // Throttle state, kept from one call to the next. The readings are whole seconds on a
    // running count (not since midnight), so a wait across midnight ends like any other.
    int32_t Req_Count = 0;
    qint64 Throttle_Secs = 0;
    qint64 Release_Secs = 0;
    // True once a wait was cut short because the program is quitting.
    bool Quitting = false;
    // The settle pause after each page (0 in tests that fetch many pages).
    int settleMs = SettleMs;

private:
    qint64 clockSecs() const;
    void throttle();

    Clock& clock;
    PageLoader& loader;
};

#pragma once
// The news and sponsor ticker: owns its module state (the news rows and the spoken list) and
// the page fetch; the main window's news panel and the read mode work on it.
struct AppContext;

class NewsSubsystem {
public:
    explicit NewsSubsystem(AppContext& ctx);

    AppContext& context() { return ctx; }

private:
    AppContext& ctx;
};

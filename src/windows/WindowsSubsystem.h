#pragma once
// The secondary windows: registers them with the window registry.
struct AppContext;

class WindowsSubsystem {
public:
    explicit WindowsSubsystem(AppContext& ctx);

private:
    AppContext& ctx;
};

#pragma once
// The secondary windows: registers them with the window registry.
#include <QLoggingCategory>

struct AppContext;
class SorrelDefs1;

// The secondary windows' log.
Q_DECLARE_LOGGING_CATEGORY(lcWindows)

class WindowsSubsystem {
public:
    // member: the connection state the windows read (who is logged in, the membership).
    WindowsSubsystem(AppContext& ctx, SorrelDefs1& member);

private:
    AppContext& ctx;
    SorrelDefs1& member;
};

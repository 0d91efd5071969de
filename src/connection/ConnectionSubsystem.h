#pragma once
// The member connection: owns the connection state and registers the main window.
struct AppContext;
class PivotSubsystem;

class ConnectionSubsystem {
public:
    ConnectionSubsystem(AppContext& ctx, PivotSubsystem& pivot);

private:
    AppContext& ctx;
    PivotSubsystem& pivot;
};

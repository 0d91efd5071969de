#pragma once
// The member connection: owns the connection state and registers the main window. Later
// subsystems hook into the main window through setup steps run before its start-up.
#include <functional>
#include <vector>

#include "connection/SorrelDefs1.h"

struct AppContext;
class PivotSubsystem;
class frmMainlayout;

class ConnectionSubsystem {
public:
    ConnectionSubsystem(AppContext& ctx, PivotSubsystem& pivot);

    SorrelDefs1& state() { return sorrel; }

    // Runs on each new main window after its controls exist and before its start-up, in the
    // order added (news loader, read-mode keys and help, ...).
    void addMainWindowSetup(std::function<void(frmMainlayout&)> step);

private:
    AppContext& ctx;
    PivotSubsystem& pivot;
    SorrelDefs1 sorrel;
    std::vector<std::function<void(frmMainlayout&)>> setupSteps;
};

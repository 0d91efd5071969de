#pragma once
// The secondary windows: registers them with the window registry.
#include <QLoggingCategory>

#include "platform/Form.h"

struct AppContext;
class FormRegistry;
class SorrelDefs1;

// The secondary windows' log.
Q_DECLARE_LOGGING_CATEGORY(lcWindows)

class WindowsSubsystem {
public:
    // member: the connection state the windows read (who is logged in, the membership, whether
    // the splash is up).
    WindowsSubsystem(AppContext& ctx, SorrelDefs1& member);

    // Ends the program at once: every window is destroyed without being asked (`caller`, whose
    // handler is still running, once control is back in the event loop) and the loop ends.
    static void endProgram(FormRegistry& forms, FormId caller);

private:
    AppContext& ctx;
    SorrelDefs1& member;
};

#pragma once
// The secondary windows: registers them with the window registry.
#include <QLoggingCategory>

#include "platform/Form.h"

Q_DECLARE_LOGGING_CATEGORY(lcWindows)

struct AppContext;
class FormRegistry;
class SorrelDefs1;

class WindowsSubsystem {
public:
    explicit WindowsSubsystem(AppContext& ctx);

    // The member connection's state, which the splash and the SMS window work on; set once by
    // the application object before any window opens.
    void setConnectionState(SorrelDefs1& state) { sorrel = &state; }

    // Ends the program at once: every window is destroyed without being asked (`caller`, whose
    // handler is still running, once control is back in the event loop) and the loop ends.
    static void endProgram(FormRegistry& forms, FormId caller);

private:
    AppContext& ctx;
    SorrelDefs1* sorrel = nullptr;
};

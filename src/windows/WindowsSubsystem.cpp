#include "windows/WindowsSubsystem.h"

#include "services/AppContext.h"

WindowsSubsystem::WindowsSubsystem(AppContext& ctx) : ctx(ctx) {}

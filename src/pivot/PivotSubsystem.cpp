#include "pivot/PivotSubsystem.h"

#include "services/AppContext.h"

PivotSubsystem::PivotSubsystem(AppContext& ctx) : ctx(ctx) {}

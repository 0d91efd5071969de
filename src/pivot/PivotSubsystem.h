#pragma once
// The pivot calculators: owns their module state and registers their windows.
#include "pivot/mod_Pivot_Calc_Defs1.h"

struct AppContext;

class PivotSubsystem {
public:
    explicit PivotSubsystem(AppContext& ctx);
    mod_Pivot_Calc_Defs1 defs;

private:
    AppContext& ctx;
};

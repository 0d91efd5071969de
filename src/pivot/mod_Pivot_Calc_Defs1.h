#pragma once
// State of the pivot calculators shared with the main window.

class mod_Pivot_Calc_Defs1 {
public:
    // Which calculator the main window's icon opens: 0 standard, 1 Camarilla. Not saved.
    int PPT_Calc_Type = 0;
};

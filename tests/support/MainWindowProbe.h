#pragma once
// Test access to the main window's private controls and form state, for tests and benchmarks
// that drive the window as a user would and look at what it shows.
#include "connection/frmMainlayout.h"

struct MainWindowProbe {
    static auto& ui(frmMainlayout& w) { return w.ui; }
    static auto& state(frmMainlayout& w) { return w.st; }
    static NewsPanel* newsPanel(frmMainlayout& w) { return w.newsPanel; }
    static ReadMode* readMode(frmMainlayout& w) { return w.readMode; }
};

inline auto& ui(frmMainlayout* w) {
    return MainWindowProbe::ui(*w);
}
inline auto& st(frmMainlayout* w) {
    return MainWindowProbe::state(*w);
}

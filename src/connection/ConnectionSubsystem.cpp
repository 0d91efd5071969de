#include "connection/ConnectionSubsystem.h"

#include "connection/frmMainlayout.h"
#include "pivot/PivotSubsystem.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"

ConnectionSubsystem::ConnectionSubsystem(AppContext& c, PivotSubsystem& p) : ctx(c), pivot(p) {
    ctx.forms.setFactory(FormId::frmMainlayout, [this]() -> Form* {
        auto* w = new frmMainlayout(ctx, sorrel, pivot.defs);
        for (const auto& step : setupSteps) step(*w);
        return w;
    });
}

void ConnectionSubsystem::addMainWindowSetup(std::function<void(frmMainlayout&)> step) {
    setupSteps.push_back(std::move(step));
}

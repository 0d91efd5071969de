/*
 * Registers with the form registry the factory that builds the main window, passing it the
 * context, the connection state, the pivot definitions and the news.
 */
#include "connection/ConnectionSubsystem.h"

#include "connection/frmMainlayout.h"
#include "pivot/PivotSubsystem.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"

ConnectionSubsystem::ConnectionSubsystem(AppContext& c, PivotSubsystem& p, NewsSubsystem& n)
    : ctx(c), pivot(p), news(n) {
    // The factory keeps this pointer, so this object has to outlive every call to it.
    ctx.forms.setFactory(FormId::frmMainlayout, [this]() -> Form* {
        return new frmMainlayout(ctx, sorrel, pivot.defs, news);
    });
}

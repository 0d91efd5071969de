/*
 * Gives the shared pivot state the window registry, then registers both calculator windows'
 * factories; each new window receives this subsystem's single defs instance.
 */
#include "pivot/PivotSubsystem.h"

#include "pivot/frmPPTCalc.h"
#include "pivot/frmPPTCalc_Camarilla.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"

PivotSubsystem::PivotSubsystem(AppContext& c) : ctx(c) {
    defs.forms = &ctx.forms;
    ctx.forms.setFactory(FormId::frmPPTCalc, [this] { return new frmPPTCalc(ctx, defs); });
    ctx.forms.setFactory(FormId::frmPPTCalc_Camarilla,
                         [this] { return new frmPPTCalc_Camarilla(ctx, defs); });
}

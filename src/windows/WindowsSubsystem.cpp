/*
 * Registers factories with the window registry, so the exit advert, options and SMS-profile
 * windows are each created on demand from the shared context.
 */
#include "windows/WindowsSubsystem.h"

#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "windows/frmExit_Ad.h"
#include "windows/frmOptions.h"
#include "windows/frmSMSProfile.h"

Q_LOGGING_CATEGORY(lcWindows, "corvane.windows")

WindowsSubsystem::WindowsSubsystem(AppContext& c, SorrelDefs1& m) : ctx(c), member(m) {
    ctx.forms.setFactory(FormId::frmExit_Ad, [this] { return new frmExit_Ad(ctx); });
    ctx.forms.setFactory(FormId::frmOptions, [this] { return new frmOptions(ctx); });
    // Only the SMS-profile window also receives the connection state.
    ctx.forms.setFactory(FormId::frmSMSProfile, [this] { return new frmSMSProfile(ctx, member); });
}

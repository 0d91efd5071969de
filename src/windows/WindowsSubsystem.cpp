#include "windows/WindowsSubsystem.h"

#include <QCoreApplication>

#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "windows/frmExit_Ad.h"
#include "windows/frmHelp.h"
#include "windows/frmLicense.h"
#include "windows/frmOptions.h"
#include "windows/frmSMSProfile.h"
#include "windows/frmSplash.h"
#include "windows/frmVideo_Bet_Forex.h"
#include "windows/frmVideo_Trade_Forex.h"

Q_LOGGING_CATEGORY(lcWindows, "corvane.windows")

WindowsSubsystem::WindowsSubsystem(AppContext& c, SorrelDefs1& m) : ctx(c), member(m) {
    ctx.forms.setFactory(FormId::frmLicense, [this] { return new frmLicense(ctx); });
    ctx.forms.setFactory(FormId::frmSplash, [this] { return new frmSplash(ctx, member); });
    ctx.forms.setFactory(FormId::frmExit_Ad, [this] { return new frmExit_Ad(ctx); });
    ctx.forms.setFactory(FormId::frmHelp, [this] { return new frmHelp(ctx); });
    ctx.forms.setFactory(FormId::frmVideo_Bet_Forex,
                         [this] { return new frmVideo_Bet_Forex(ctx); });
    ctx.forms.setFactory(FormId::frmVideo_Trade_Forex,
                         [this] { return new frmVideo_Trade_Forex(ctx); });
    ctx.forms.setFactory(FormId::frmOptions, [this] { return new frmOptions(ctx); });
    ctx.forms.setFactory(FormId::frmSMSProfile, [this] { return new frmSMSProfile(ctx, member); });
}

void WindowsSubsystem::endProgram(FormRegistry& forms, FormId caller) {
    forms.unloadAllExcept(caller);
    if (Form* self = forms.form(caller)) {
        // Its handler is still running: it goes once control is back in the event loop.
        self->hide();
        self->deleteLater();
    }
    QCoreApplication::exit(0);
}

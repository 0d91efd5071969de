#include "windows/WindowsSubsystem.h"

#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "windows/frmExit_Ad.h"

WindowsSubsystem::WindowsSubsystem(AppContext& c) : ctx(c) {
    ctx.forms.setFactory(FormId::frmExit_Ad, [this] { return new frmExit_Ad(ctx); });
}

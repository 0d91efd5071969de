/*
 * Creates the ticker's fetch throttle and its row module, and serves their page fetches from a
 * substitute loader when one is set, otherwise from a browser page made on first use.
 */
#include "news/NewsSubsystem.h"

#include "news/ScrollLabelDefs1.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "platform/PlatformServices.h"
#include "services/AppContext.h"

NewsSubsystem::NewsSubsystem(AppContext& c) : ctx(c) {
    webDefs =
        std::make_unique<mod_JX_Web_Defs_1>(*ctx.platform.clock, static_cast<PageLoader&>(*this));
    // Made after webDefs because it keeps a reference to it; being declared later, it is also
    // destroyed first.
    scrollDefs =
        std::make_unique<ScrollLabelDefs1>(*ctx.platform.clock, *webDefs, ctx.platform.serviceBase);
}

NewsSubsystem::~NewsSubsystem() = default;

QString NewsSubsystem::fetch(const QString& url, int timeoutMs) {
    if (substitute) return substitute->fetch(url, timeoutMs);
    if (!page) page = std::make_unique<WebPage>();
    return page->fetch(url, timeoutMs);
}

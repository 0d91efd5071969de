#pragma once
// The news and sponsor ticker: owns its module state (the news rows and the spoken list) and
// the page fetch; the main window's news panel and the read mode work on it.
#include <memory>

#include "platform/WebPage.h"

struct AppContext;
class ScrollLabelDefs1;
class mod_JX_Web_Defs_1;

class NewsSubsystem : private PageLoader {
public:
    explicit NewsSubsystem(AppContext& ctx);
    ~NewsSubsystem() override;

    AppContext& context() { return ctx; }
    // The ticker module: row tables, rebuild, spoken list, panel state.
    ScrollLabelDefs1& scroll() { return *scrollDefs; }
    mod_JX_Web_Defs_1& web() { return *webDefs; }

    // Pages come from this loader instead of the browser page (tests); null: the browser page.
    void setPageLoader(PageLoader* loader) { substitute = loader; }
    // The browser page, made on the first fetch so that a client that never loads news pays
    // nothing for it; it then lives as long as the application.
    WebPage* browserPage() const { return page.get(); }

private:
    QString fetch(const QString& url, int timeoutMs) override;

    AppContext& ctx;
    std::unique_ptr<WebPage> page;
    PageLoader* substitute = nullptr;
    std::unique_ptr<mod_JX_Web_Defs_1> webDefs;
    std::unique_ptr<ScrollLabelDefs1> scrollDefs;
};

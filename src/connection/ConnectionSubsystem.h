#pragma once
// The member connection: owns the connection state and registers the main window, which works
// on it together with the news, pivot and read-mode parts.
#include "member/SorrelDefs1.h"

struct AppContext;
class NewsSubsystem;
class PivotSubsystem;

class ConnectionSubsystem {
public:
    ConnectionSubsystem(AppContext& ctx, PivotSubsystem& pivot, NewsSubsystem& news);

    SorrelDefs1& state() { return sorrel; }

private:
    AppContext& ctx;
    PivotSubsystem& pivot;
    NewsSubsystem& news;
    SorrelDefs1 sorrel;
};

// Times a whole news rebuild with the four pages already fetched, at their largest (31 long
// items with a link in every description per feed, 100 sponsor links): parse, record store,
// end markers, merge, spoken list and row count, with events let run as in the program.
// Prints the median and the slowest run; the goal is under 10 ms.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "NewsFixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.debug=false"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 201;
    NewsFixture f;
    // The program's own event pacing (the fixture's counting stand-in replaced); NO_PUMP=1
    // leaves events out to show the cost of the work alone.
    ScrollLabelDefs1 program(f.clock, f.web, QUrl(QStringLiteral("http://svc.test:8765")));
    f.news.pumpOnce = program.pumpOnce;
    if (qEnvironmentVariableIsSet("NO_PUMP")) f.news.pumpOnce = nullptr;
    for (int slot = 1; slot <= 3; ++slot) f.pages.pages[f.feedUrl(slot)] = maximalNewsPage(slot);
    f.pages.pages[f.adsUrl()] = maximalSponsorPage();
    f.web.Req_Count = -1000000;  // no throttle pauses: the pages are already here

    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f.news.Update_SL_News_Dat();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "news rebuild (3 maximal feeds + 100 sponsor links): median %.2f ms, max %.2f ms "
        "over %d runs; %d rows shown, %d spoken items\n",
        ms[ms.size() / 2], ms.back(), runs, f.news.SL_News_Row_Count, f.news.News_Speech_Count);
    return 0;
}

// libFuzzer target: any bytes as the four pages of a news rebuild (split at NUL characters into
// feed 1, 2, 3 and the sponsor page), then the whole rebuild: parse, record store, end markers,
// merge and spoken list. Checks that it ends and that the tables keep their bounds and shapes.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "news/ScrollLabelDefs1.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "platform/Clock.h"
#include "platform/WebPage.h"

namespace {

class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 13), QTime(10, 15)); }
};

class Pages : public PageLoader {
public:
    QStringList parts;
    int next = 0;
    QString fetch(const QString&, int) override {
        return next < parts.size() ? parts.at(next++) : QString();
    }
};

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FixedClock clock;
    Pages pages;
    pages.parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QChar(0));
    mod_JX_Web_Defs_1 web(clock, pages);
    web.settleMs = 0;
    ScrollLabelDefs1 news(clock, web, QUrl(QStringLiteral("http://svc.test")));
    news.pumpOnce = nullptr;
    check(news.Update_SL_News_Dat());

    const int shown = news.SL_News_Row_Count;
    check(shown >= 0 && shown < ScrollLabelDefs1::Rows);
    if (shown > 0) check(news.News_Span == 34 * shown - 1);
    for (int i = 0; i < shown; ++i) {
        check(!news.SL_News_Dat[i].isEmpty());
        check(news.SL_News_Dat[i].count(QLatin1Char('|')) >= 5);
        check(news.SL_News_Dat[i].startsWith(QLatin1String("0|")) ||
              news.SL_News_Dat[i].startsWith(QLatin1String("1|")));
    }
    check(news.News_Speech_Count >= 0 && news.News_Speech_Count <= ScrollLabelDefs1::Rows);
    for (int i = news.News_Speech_Count; i < ScrollLabelDefs1::Rows; ++i)
        check(news.News_Speech[i].isEmpty());
    for (int i = 0; i < news.News_Speech_Count; ++i)
        check(news.News_Speech[i].contains(QLatin1Char('|')));
    return 0;
}

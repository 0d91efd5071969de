/*
 * Serves a news ticker its pages from a hash instead of the network, on a fake clock. FakePages
 * records each request's address and the clock's reading at that moment, and it can run a hook
 * mid-fetch. NewsFixture builds its members in declaration order: the clock, then the pages, then
 * the web loader, then the ticker. Each one holds references to those above it. The free builders
 * produce feed and sponsor markup whose items are numbered so tests can tell them apart.
 */
#pragma once
// A ticker without network: page texts by address behind the page-loader seam, the fake clock,
// and builders for feed and sponsor pages in the markup the loaders read.
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>

#include "TestPlatform.h"
#include "news/ScrollLabelDefs1.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "platform/WebPage.h"

class FakePages : public PageLoader {
public:
    explicit FakePages(const Clock& clock) : clock(clock) {}
    QHash<QString, QString> pages;  // address -> markup; a missing address gives ""
    QStringList requested;
    QList<QDateTime> requestTimes;
    std::function<void()> duringFetch;  // runs inside each fetch, as events would
    // The address and time are recorded before the hook runs, so a hook sees its own request
    // logged. The int argument is ignored.
    QString fetch(const QString& url, int) override {
        requested.append(url);
        requestTimes.append(clock.now());
        if (duringFetch) duringFetch();
        return pages.value(url);
    }

private:
    // A reference only: the clock must outlive this loader. In NewsFixture this holds because the
    // clock is declared first.
    const Clock& clock;
};

struct NewsFixture {
    FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 5, 0))};
    FakePages pages{clock};
    mod_JX_Web_Defs_1 web{clock, pages};
    ScrollLabelDefs1 news{clock, web, QUrl(QStringLiteral("http://svc.test:8765")),
                          QStringLiteral("http://portal.test/")};
    int pumps = 0;
    NewsFixture() {
        // A settle time of zero keeps each fetch from waiting.
        web.settleMs = 0;
        // Counts pump calls instead of running events.
        news.pumpOnce = [this] { ++pumps; };
    }
    QString feedUrl(int slot) const { return news.newsFeedUrl(slot); }
    QString adsUrl() const { return news.sponsorUrl(); }
    // The data rows of a table (up to its first empty row).
    static QStringList rows(const std::array<QString, ScrollLabelDefs1::Rows>& t) {
        QStringList out;
        for (const QString& r : t) {
            // Stops at the first empty entry, so any rows after a gap are dropped.
            if (r.isEmpty()) break;
            out.append(r);
        }
        return out;
    }
};

// One news item of a page.
struct PageItem {
    QString link;
    QString title;
    QString description;
    QString moreLink;  // set: the description opens with <a href="moreLink">moreText</a>
    QString moreText;
};

// The header goes in an h3 and the subheader in an h4. Each item is its own tbody: a linked bold
// title, then a cell whose description ends in a br. The two-argument arg fills both placeholders
// in one pass.
inline QString newsPage(const QString& header, const QString& sub, const QList<PageItem>& items) {
    QString p = QStringLiteral("<head><title>t</title></head><body><h3>%1</h3><h4>%2</h4><table>")
                    .arg(header, sub);
    for (const PageItem& i : items) {
        p += QStringLiteral(
                 "<tbody><tr><td><h3><a href=\"%1\"><b>%2</b></a></h3></td></tr>"
                 "<tr><td>")
                 .arg(i.link, i.title);
        if (!i.moreLink.isEmpty())
            p += QStringLiteral("<a href=\"%1\">%2</a>").arg(i.moreLink, i.moreText);
        p += i.description + QStringLiteral("<br></td></tr></tbody>");
    }
    return p + QStringLiteral("</table></body>");
}

inline QList<PageItem> numberedItems(int n, const QString& tag = QStringLiteral("n")) {
    QList<PageItem> items;
    for (int i = 1; i <= n; ++i)
        items.append({QStringLiteral("http://x.test/%1%2").arg(tag).arg(i),
                      QStringLiteral("Title %1%2").arg(tag).arg(i),
                      QStringLiteral("Text %1%2").arg(tag).arg(i),
                      {},
                      {}});
    return items;
}

struct PageAd {
    QString link, title, description;
};

// Each ad becomes one paragraph holding a link with the title, followed by the bold description.
inline QString sponsorPage(const QList<PageAd>& ads) {
    QString p = QStringLiteral("<head></head><body>");
    for (const PageAd& a : ads)
        p += QStringLiteral("<p><a href=\"%1\">%2</a> <b>%3</b></p>")
                 .arg(a.link, a.title, a.description);
    return p + QStringLiteral("</body>");
}

inline QList<PageAd> numberedAds(int n) {
    QList<PageAd> ads;
    for (int i = 1; i <= n; ++i)
        ads.append({QStringLiteral("http://ad.test/%1").arg(i), QStringLiteral("Ad %1").arg(i),
                    QStringLiteral("Offer %1").arg(i)});
    return ads;
}

// The largest pages the loaders take: 31 items with long texts and a link in every
// description, and 100 sponsor links.
inline QString maximalNewsPage(int slot) {
    // Builds 40 items, past the 31 named above. Each description carries an &amp; entity and a
    // "Full story" more-link.
    QList<PageItem> items;
    for (int i = 1; i <= 40; ++i)
        items.append({QStringLiteral("http://news.test/%1/%2").arg(slot).arg(i),
                      QStringLiteral("Headline %1 of feed %2: EUR/USD and the forex market move "
                                     "on data")
                          .arg(i)
                          .arg(slot),
                      QStringLiteral(" The dollar held its ground against major currencies as "
                                     "traders waited for the monthly USD jobs figures &amp; "
                                     "more, item %1.")
                          .arg(i),
                      QStringLiteral("http://news.test/%1/%2/more").arg(slot).arg(i),
                      QStringLiteral("Full story")});
    return newsPage(QStringLiteral("Feed %1 headlines").arg(slot), QStringLiteral("Market news"),
                    items);
}

inline QString maximalSponsorPage() {
    QList<PageAd> ads;
    // Builds 120 ads, past the 100 named above.
    for (int i = 1; i <= 120; ++i)
        ads.append({QStringLiteral("http://ad.test/%1").arg(i),
                    QStringLiteral("Sponsor offer number %1 for traders").arg(i),
                    QStringLiteral("Open a practice account and trade forex with virtual money "
                                   "first; learn the platform, test your plan and keep a "
                                   "journal before real money, offer %1")
                        .arg(i)});
    return sponsorPage(ads);
}

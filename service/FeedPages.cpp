/*
 * Generates the three news feed pages, the sponsor-link page and the pages those links lead to as
 * HTML text, plus broken or oversized byte pages for tests of the client's loaders. Every feed
 * picks its items from quarterIndex of the given time, so requests within one quarter hour get the
 * same page and the selection rotates with the next quarter. newsFeed picks the slot's Feed entry
 * and item builder, writes the header and one pair of table rows per item, and then passes only
 * the body through tags(). That step upper-cases the markup for the capitals feed. The story and
 * sponsor links written here point at paths whose pages storyPage and sponsorPage return.
 */
#include "FeedPages.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include "SitePages.h"

namespace FeedPages {
namespace {

// One feed entry: title becomes the linked bold heading and description the text row. A non-empty
// moreText makes newsFeed put a second link, the story address plus "-more", in front of the
// description.
struct Item {
    QString title;
    QString description;
    QString moreText;  // empty: the description has no link of its own
};

// Texts and tag case of one slot; newsFeed reads kFeeds at slot minus one.
struct Feed {
    const char* header;
    const char* subHeader;
    bool capitals;  // written in capital-letter tags
};

constexpr Feed kFeeds[SlotCount] = {
    {"Forex Headlines", "Market news", false},
    {"Daily FX", "Analysis and outlook", true},
    {"Corvane News", "From the signal desk", false},
};

// The three tables hold eight entries each, and headlines indexes all of them modulo 8, so none
// may hold fewer than eight.
const char* const kPairs[] = {"EUR/USD", "GBP/USD", "USD/JPY", "AUD/USD",
                              "USD/CAD", "USD/CHF", "NZD/USD", "EUR/JPY"};
const char* const kMoves[] = {"edges higher", "slips",  "holds steady",  "jumps",
                              "retreats",     "climbs", "extends gains", "falls back"};
const char* const kCauses[] = {
    "after stronger than expected retail sales",
    "as traders wait for the central bank",
    "on upbeat manufacturing figures",
    "while bond yields climb in Asian trade",
    "ahead of the monthly jobs report",
    "as S&amp;P 500 futures turn lower",
    "after comments from a central bank speaker",
    "on a quiet day with few data releases",
};

// Slot 1: many short market items, picked anew every quarter hour.
QList<Item> headlines(int quarter) {
    QList<Item> items;
    // k shifts the pair with each item and the quarter shifts the whole page. Example: quarter 0,
    // i 0 gives the title "EUR/USD edges higher" and a description from kMoves[5] and kCauses[0].
    // Items with i % 9 == 2 (i = 2, 11, 20, 29, 38) get a "Full story" link, five per page.
    for (int i = 0; i < 40; ++i) {
        const int k = quarter + i;
        Item it;
        it.title = QStringLiteral("%1 %2").arg(QLatin1String(kPairs[k % 8]),
                                               QLatin1String(kMoves[(k * 3 + quarter) % 8]));
        it.description = QStringLiteral(
                             "The pair %1 %2; support and resistance levels are "
                             "updated in the members' area.")
                             .arg(QLatin1String(kMoves[(k + 5) % 8]),
                                  QLatin1String(kCauses[(k * 5 + quarter) % 8]));
        if (i % 9 == 2) it.moreText = QStringLiteral("Full story");
        items.append(it);
    }
    return items;
}

// Slot 2: fewer, longer analysis items.
QList<Item> analysis(int quarter) {
    const QList<Item> pool = {
        {QStringLiteral("EUR/USD technical outlook"),
         QStringLiteral("Support near the weekly low keeps the trend intact; a break would "
                        "open the way to the monthly pivot."),
         QStringLiteral("Chart")},
        {QStringLiteral("GBP/USD range trading continues"),
         QStringLiteral("The pair keeps to its range between two round numbers."), QString()},
        {QStringLiteral("USD/JPY breakout watch"),
         QStringLiteral("A close above resistance would open the way higher &amp; test the "
                        "year's top."),
         QString()},
        {QStringLiteral("Week ahead: central banks in focus"),
         QStringLiteral("Three rate decisions and an inflation report fill the calendar."),
         QStringLiteral("Calendar")},
        {QStringLiteral("Gold &amp; the dollar"),
         QStringLiteral("Gold prices move against the dollar again as real yields ease."),
         QString()},
        {QStringLiteral("Carry trades under pressure"),
         QStringLiteral("Higher volatility makes funding currencies harder to hold."), QString()},
        {QStringLiteral("Commodity currencies mixed"),
         QStringLiteral("The Australian and Canadian dollars part ways after oil and metals "
                        "diverge."),
         QString()},
    };
    QList<Item> items;
    // Six consecutive entries of the seven-entry pool, starting at quarter % 7 and wrapping. For
    // example, quarter 5 takes entries 5, 6, 0, 1, 2, 3.
    for (int i = 0; i < 6; ++i) items.append(pool[(quarter + i) % pool.size()]);
    return items;
}

// Slot 3: the service's own notices.
QList<Item> notices(int quarter) {
    const QList<Item> pool = {
        {QStringLiteral("Signals posted every ten minutes"),
         QStringLiteral("Each signal carries its time tag in GMT so your alarm sounds in time."),
         QString()},
        {QStringLiteral("New video tutorials"),
         QStringLiteral("Two seminars for beginners are online now."), QStringLiteral("Watch")},
        {QStringLiteral("Set your alarm sound"),
         QStringLiteral("Choose one of four sounds in the options window."), QString()},
        {QStringLiteral("SMS forwarding for Deluxe members"),
         QStringLiteral("Register your cell phone number to get signals on the go."), QString()},
        {QStringLiteral("Talking alerts"),
         QStringLiteral("Signals &amp; notices can be read aloud by your computer."), QString()},
        {QStringLiteral("Pivot point calculators"),
         QStringLiteral("Work out standard and Camarilla levels in seconds."), QString()},
    };
    QList<Item> items;
    // Every notice appears on each page; only the one that comes first rotates.
    for (int i = 0; i < pool.size(); ++i) items.append(pool[(quarter + i) % pool.size()]);
    return items;
}

// Counts quarter hours: 96 per Julian day, 4 per hour, and minute / 15. At 14:37 that adds 14 * 4
// + 2 = 58 to the day's base. The count is reduced modulo 100000 to stay within int. The time is
// taken as given, with no conversion, so the caller must pass UTC.
int quarterIndex(const QDateTime& utc) {
    const QTime t = utc.time();
    return int((utc.date().toJulianDay() * 96 + t.hour() * 4 + t.minute() / 15) % 100000);
}

// For lower-case feeds the text passes unchanged. Otherwise each listed tag prefix is replaced by
// its upper-case form, so "<a href=" becomes "<A HREF=". Text between tags and entities such as
// "&amp;" keep their case.
QString tags(QString html, bool capitals) {
    if (!capitals) return html;
    static const char* const names[] = {
        "<h3",  "</h3", "<h4", "</h4", "<a href=", "</a",    "<b>",    "</b",
        "<tr>", "</tr", "<td", "</td", "<br>",     "<table", "</table"};
    for (const char* n : names) html.replace(QLatin1String(n), QString::fromLatin1(n).toUpper());
    return html;
}

}  // namespace

// Minutes are rounded down to the quarter, so 14:37 gives "14h30GMT".
QString quarterTag(const QDateTime& utc) {
    const QTime t = utc.time();
    return QStringLiteral("%1h%2GMT")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute() / 15 * 15, 2, 10, QLatin1Char('0'));
}

QString newsFeed(int slot, const QDateTime& utc, const QString& baseUrl) {
    // Slot 0, negative slots and slots above SlotCount give an empty text.
    if (slot < 1 || slot > SlotCount) return QString();
    const Feed& f = kFeeds[slot - 1];
    const int quarter = quarterIndex(utc);
    const QList<Item> items = slot == 1   ? headlines(quarter)
                              : slot == 2 ? analysis(quarter)
                                          : notices(quarter);
    QString body = QStringLiteral("<h3>%1</h3>\n<h4>%2, updated %3</h4>\n<table>\n")
                       .arg(QLatin1String(f.header), QLatin1String(f.subHeader), quarterTag(utc));
    // n numbers the items from 1, so each link on a page gets its own id of the form
    // "slot-(quarter % 96)-n". The address needs no "&".
    int n = 0;
    for (const Item& item : items) {
        ++n;
        const QString story =
            baseUrl +
            QStringLiteral("/mirobox/story.php?id=%1-%2-%3").arg(slot).arg(quarter % 96).arg(n);
        body += QStringLiteral("<tr><td><h3><a href=\"%1\"><b>%2</b></a></h3></td></tr>\n<tr><td>")
                    .arg(story, item.title);
        // The extra link and a blank come before the description, inside the same cell.
        if (!item.moreText.isEmpty())
            body += QStringLiteral("<a href=\"%1-more\">%2</a> ").arg(story, item.moreText);
        body += item.description + QStringLiteral("<br></td></tr>\n");
    }
    body += QStringLiteral("</table>\n");
    // The DOCTYPE and head are added outside tags(), so they stay lower-case even in the capitals
    // feed.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Corvane feed "
               "%1</title></head>\n<body>\n")
               .arg(slot) +
           tags(body, f.capitals) + QStringLiteral("</body></html>\n");
}

QString sponsorLinks(const QDateTime& utc, const QString& baseUrl) {
    static const char* const ads[][2] = {
        {"Open a practice account", "Trade forex with virtual money first"},
        {"Forex seminar near you", "Free evening classes for beginners"},
        {"Corvane Executive", "All signals, SMS forwarding and more"},
        {"Pivot levels by e-mail", "Daily levels before the London open"},
        {"Charts &amp; indicators", "A charting package with a free trial month"},
        {"Learn to read the calendar", "Which data move the USD pairs, and why"},
        {"Trading journal", "Keep track of every trade you take"},
        {"Corvane on your phone", "Signals by SMS wherever you are"},
    };
    const int quarter = quarterIndex(utc);
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sponsor links</title></head>\n"
        "<body>\n");
    // Six to eight links, a different selection each quarter hour.
    const int count = 6 + quarter % 3;
    // k runs over consecutive ads modulo 8, and count is at most 8, so no ad repeats on a page.
    // Example: quarter 10 gives count 6 + 10 % 3 = 7 and k = 2..7, 0, that is ids 3 to 8 and then
    // 1.
    for (int i = 0; i < count; ++i) {
        const int k = (quarter + i) % 8;
        html += QStringLiteral("<p><a href=\"%1\">%2</a> <b>%3</b></p>\n")
                    .arg(baseUrl + QStringLiteral("/mirobox/sponsor.php?id=%1").arg(k + 1),
                         QLatin1String(ads[k][0]), QLatin1String(ads[k][1]));
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

// The id comes from the request, so it is HTML-escaped before it enters the page.
QString storyPage(const QString& id) {
    return SitePages::simplePage(
        QStringLiteral("Corvane news"),
        QStringLiteral("<p>News story %1 of the demo feed.</p>").arg(id.toHtmlEscaped()));
}

QString sponsorPage(const QString& id) {
    return SitePages::simplePage(
        QStringLiteral("Sponsor"),
        QStringLiteral("<p>Sponsor offer %1 of the demo service.</p>").arg(id.toHtmlEscaped()));
}

// Has a heading but no <body> tag, for loaders that start at "<body>".
QByteArray pageWithoutBody() {
    return "<html><head><title>Feed</title></head><h3>No body here</h3></html>";
}

// Fills every byte with a value from 0 to 255, so the page can hold any byte, zeros included.
QByteArray garbagePage(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator gen(20261213);  // the same bytes every run
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

QByteArray hugePage(int bytes) {
    QByteArray b = "<html><body><h3>Huge feed</h3><h4>filler follows</h4>\n";
    const QByteArray filler = "<p>Lorem ipsum dolor sit amet, forex filler text.</p>\n";
    // Whole filler lines are appended until the size reaches bytes. The result exceeds bytes by up
    // to one filler line, plus the closing tags. A size no larger than the header gives no filler
    // at all.
    b.reserve(bytes + filler.size() + 32);
    while (b.size() < bytes) b += filler;
    b += "</body></html>";
    return b;
}

}  // namespace FeedPages

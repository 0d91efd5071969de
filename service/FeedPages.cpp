#include "FeedPages.h"

#include <QStringList>

#include "SignalBoard.h"
#include "SitePages.h"

namespace FeedPages {
namespace {

struct Item {
    const char* title;
    const char* description;
    const char* moreText;  // nullptr: the description has no link of its own
};

struct Feed {
    const char* header;
    const char* subHeader;
    QList<Item> items;
};

const Feed& feed(int slot) {
    static const Feed feeds[SlotCount] = {
        {"Forex Headlines",
         "Market news",
         {
             {"Dollar steadies ahead of jobs report",
              "The dollar held its ground against major currencies as traders waited for the "
              "monthly jobs figures.",
              nullptr},
             {"Euro edges higher on upbeat survey",
              "A stronger business survey lifted the euro for a second day.", "Full story"},
             {"Yen weakens as yields climb",
              "Rising bond yields weighed on the yen in Asian trade.", nullptr},
             {"Sterling flat before rate decision",
              "Sterling moved little as the central bank meeting drew near.", nullptr},
             {"Commodity currencies mixed",
              "The Australian and Canadian dollars parted ways after mixed commodity prices.",
              nullptr},
         }},
        {"Daily FX",
         "Analysis and outlook",
         {
             {"EUR/USD technical outlook", "Support near the weekly low keeps the trend intact.",
              "Chart"},
             {"GBP/USD range trading continues",
              "The pair keeps to its range between two round numbers.", nullptr},
             {"USD/JPY breakout watch", "A close above resistance would open the way higher.",
              nullptr},
             {"Week ahead: central banks in focus",
              "Three rate decisions and an inflation report fill the calendar.", nullptr},
         }},
        {"Corvane News",
         "From the signal desk",
         {
             {"Signals posted every ten minutes",
              "Each signal carries its time tag in GMT so your alarm sounds in time.", nullptr},
             {"New video tutorials", "Two seminars for beginners are online now.", "Watch"},
             {"Set your alarm sound", "Choose one of four sounds in the options window.", nullptr},
             {"SMS forwarding for Deluxe members",
              "Register your cell phone number to get signals on the go.", nullptr},
             {"Talking alerts", "Signals and notices can be read aloud by your computer.", nullptr},
             {"Pivot point calculators", "Work out standard and Camarilla levels in seconds.",
              nullptr},
         }},
    };
    return feeds[slot - 1];
}

QString link(const QString& baseUrl, const QString& path) {
    return baseUrl + path;
}

}  // namespace

QString newsFeed(int slot, const QDateTime& utc, const QString& baseUrl) {
    if (slot < 1 || slot > SlotCount) return QString();
    const Feed& f = feed(slot);
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Corvane feed "
                       "%1</title></head>\n<body>\n<h3>%2</h3>\n<h4>%3, updated %4</h4>\n<table>\n")
                       .arg(slot)
                       .arg(QLatin1String(f.header), QLatin1String(f.subHeader),
                            SignalBoard::serverTimeStamp(utc));
    int n = 0;
    for (const Item& item : f.items) {
        ++n;
        const QString id = QStringLiteral("%1-%2").arg(slot).arg(n);
        html += QStringLiteral("<tr><td><h3><a href=\"%1\"><b>%2</b></a></h3></td></tr>\n<tr><td>")
                    .arg(link(baseUrl, QStringLiteral("/mirobox/story.php?id=") + id),
                         QLatin1String(item.title));
        if (item.moreText)
            html += QStringLiteral("<a href=\"%1\">%2</a> ")
                        .arg(link(baseUrl, QStringLiteral("/mirobox/story.php?id=") + id +
                                               QStringLiteral("-more")),
                             QLatin1String(item.moreText));
        html += QLatin1String(item.description) + QStringLiteral("<br></td></tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html;
}

QString sponsorLinks(const QString& baseUrl) {
    static const char* const ads[][2] = {
        {"Open a practice account", "Trade forex with virtual money first"},
        {"Forex seminar near you", "Free evening classes for beginners"},
        {"Corvane Executive", "All signals, SMS forwarding and more"},
    };
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sponsor links</title></head>\n"
        "<body>\n");
    int n = 0;
    for (const auto& ad : ads) {
        ++n;
        html += QStringLiteral("<p><a href=\"%1\">%2</a> <b>%3</b></p>\n")
                    .arg(link(baseUrl, QStringLiteral("/mirobox/sponsor.php?id=%1").arg(n)),
                         QLatin1String(ad[0]), QLatin1String(ad[1]));
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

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

}  // namespace FeedPages

#pragma once
// The news feed pages (/mirobox/rss_fd.php?rss_slot=1..3) and the sponsor-link page
// (/mirobox/qn_ads_fd.php), in the markup the client's loaders take apart by text markers:
//
// news:    <body> <h3>header</h3> <h4>sub-header<  then per item
//          <tr><td><h3><a href="link"><b>title</b></a></h3></td></tr>
//          <tr><td>description<br></td></tr>
//          (a description may open with <a href="link2">text2</a>)
// sponsor: <body> per link  <a href="link">title</a> <b>description</b>
//
// The three feeds differ as real ones do: slot 1 carries 40 items (the client takes 31), slot 2
// is written in capital-letter tags, texts hold entities such as "&amp;" (left as they are),
// and every feed changes its texts with each quarter hour of the service's clock.
//
// The pages survive a browser's re-serialisation unchanged where the markers lie: no "&" in
// links, only "&amp;" in texts, no attributes on <tr>, and no "<br>" between a sponsor link and
// its <b>.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace FeedPages {

constexpr int SlotCount = 3;

// The page of slot 1 to 3; an empty text for any other slot.
QString newsFeed(int slot, const QDateTime& utc, const QString& baseUrl);
QString sponsorLinks(const QDateTime& utc, const QString& baseUrl);
// The page a news item links to (/mirobox/story.php?id=...).
QString storyPage(const QString& id);
// The page a sponsor link leads to (/mirobox/sponsor.php?id=...).
QString sponsorPage(const QString& id);
// "14h15GMT": the start of the quarter hour that utc falls in, as the feeds show it.
QString quarterTag(const QDateTime& utc);

// Broken pages for tests of the client's loaders.
QByteArray pageWithoutBody();
QByteArray garbagePage(int bytes);
// A well-formed feed page of about `bytes` bytes: one header, then filler text.
QByteArray hugePage(int bytes);

}  // namespace FeedPages

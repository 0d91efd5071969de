// The word wrap, the news and sponsor loaders' marker parse and the record store, on page texts
// fed through the page-loader seam.
#include <QElapsedTimer>
#include <QTest>

#include "NewsFixture.h"
#include "services/Helpers.h"

namespace {

// Reads field n of a table row, split at "|"; the tests ask for field 5 to get a row's link.
QString field(const QString& row, int n) {
    return Helpers::Get_Field(row, n, QStringLiteral("|"));
}

// The records of a table: each record's lines joined by "/", e.g. "Title n1/".
QStringList records(const QStringList& rows) {
    // Rows are grouped into records: the text column (section 3) of each row is appended, with a
    // "/" before it unless the record so far is empty, and a row starting with "1|" closes the
    // record. For example, "0|f|0|Title n1|0|L" followed by "1|f|0||0|L" gives "Title n1/", and a
    // one-row "1|" record with text "H S" gives "H S".
    QStringList out;
    QString current;
    for (const QString& r : rows) {
        current += (current.isEmpty() ? QString() : QStringLiteral("/")) + r.section('|', 3, 3);
        if (r.startsWith(QLatin1String("1|"))) {
            // A closed record whose texts are all empty is returned as "/" so it still counts.
            // Rows after the last "1|" row belong to no closed record and are dropped.
            out.append(current.isEmpty() ? QStringLiteral("/") : current);
            current.clear();
        }
    }
    return out;
}

}  // namespace

// Drives the word wrap, the news and sponsor page parsers and the table store directly through the
// fixture, one page text at a time.
class TestNewsText : public QObject {
    Q_OBJECT
private slots:
    // The wrap width is 24. Text shorter than the width gets a trailing "\r\n". Text of exactly 24
    // characters with no blank is returned unchanged. Longer text with no blank is cut hard at 24.
    void wordWrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        const QString x24(24, 'x');
        QTest::newRow("23 characters") << QString(23, 'a') << QString(23, 'a') + "\r\n";
        QTest::newRow("empty") << QString() << QStringLiteral("\r\n");
        QTest::newRow("24 without blank") << x24 << x24;
        QTest::newRow("25 without blank") << x24 + "y" << x24 + "\r\ny";
        QTest::newRow("30 without blank") << x24 + "yyyyyy" << x24 + "\r\nyyyyyy";
        QTest::newRow("quick fox") << "The quick brown fox jumps over the lazy dog a"
                                   << "The quick brown fox \r\njumps over the lazy dog \r\na";
        // The blank that falls just past the width ends up on a line of its own: x24, "\r\n", " ",
        // "\r\n", "bbb".
        QTest::newRow("blank right after width") << x24 + " bbb" << x24 + "\r\n \r\nbbb";
        // Twenty x's and a blank take 21 columns, so "aaa " would overflow and a break comes
        // first. After that, "aaa bbb" is only 7 characters, yet the expected text still breaks
        // before "bbb".
        QTest::newRow("breaks although the rest fits")
            << QString(20, 'x') + " aaa bbb" << QString(20, 'x') + " \r\naaa \r\nbbb";
        QTest::newRow("blank at width")
            << QString(23, 'x') + " tail" << QString(23, 'x') + " \r\ntail";
    }
    void wordWrap() {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        NewsFixture f;
        QCOMPARE(f.news.Word_Wrap(text, 24), wrapped);
    }

    // Each record takes two rows, starting "0|" and then "1|". A 12-character headline fits in the
    // first row and leaves the second row empty. The header rows carry the portal address instead
    // of an item link.
    void twelveCharacterHeadline() {
        NewsFixture f;
        f.news.parseNewsPage(newsPage("H", "S", {{"L", "Headline12ch", "d", {}, {}}}));
        const QStringList rows = NewsFixture::rows(f.news.SL_News_Dat);
        // header (2 rows), headline (2 rows), description (2 rows)
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], QStringLiteral("0|f|0|H S|8421376|http://portal.test/"));
        QCOMPARE(rows[1], QStringLiteral("1|f|0||8421376|http://portal.test/"));
        QCOMPARE(rows[2], QStringLiteral("0|f|4194304|Headline12ch|65535|L"));
        QCOMPARE(rows[3], QStringLiteral("1|f|4194304||65535|L"));
        QCOMPARE(rows[4], QStringLiteral("0|f|4194304|d|16777215|L"));
        QCOMPARE(f.news.SL_News_Count, 6);
        QCOMPARE(f.news.SL_News_Last, 1);
    }

    // A link inside the description becomes its own headline record ("More"), placed before the
    // description text. The description's leading blank is dropped.
    void descriptionWithLinkGivesSecondHeadline() {
        NewsFixture f;
        f.news.parseNewsPage(newsPage(
            "H", "S", {{"http://a.test/1", "T", " full text", "http://b.test/2", "More"}}));
        const QStringList rows = NewsFixture::rows(f.news.SL_News_Dat);
        QCOMPARE(records(rows), (QStringList{"H S/", "T/", "More/", "full text/"}));
        // rows[4] is the first row of the "More" record and carries the description's link.
        // rows[6] is the description record, which keeps the item's link.
        QCOMPARE(field(rows[4], 5), QStringLiteral("http://b.test/2"));
        QCOMPARE(field(rows[6], 5), QStringLiteral("http://a.test/1"));  // the item's own link
    }

    // A page gives at most 31 items. Each item adds a headline and a description record after the
    // one header record, so 40 items give 1 + 2*31 = 63 records.
    void itemCounts_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("taken");
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("31") << 31 << 31;
        QTest::newRow("40") << 40 << 31;
        QTest::newRow("none") << 0 << 0;
    }
    void itemCounts() {
        QFETCH(int, items);
        QFETCH(int, taken);
        NewsFixture f;
        f.news.parseNewsPage(newsPage("H", "S", numberedItems(items)));
        const QStringList recs = records(NewsFixture::rows(f.news.SL_News_Dat));
        QCOMPARE(recs.size(), 1 + 2 * taken);
        if (taken) QCOMPARE(recs.last(), QStringLiteral("Text n%1/").arg(taken));
    }

    // The tags are written in capitals, so the parser has to find them regardless of case.
    // Entities and inline markup inside texts are stored as they stand, without being decoded.
    void markupKeptAndCapitalTagsFound() {
        NewsFixture f;
        QString page = newsPage("Daily &amp; FX", "S",
                                {{"L", "AT&amp;T <i>up</i>", "&lt;b&gt; stays", {}, {}}});
        page = page.toUpper().replace("HTTP", "http");  // tags and texts in capitals
        f.news.parseNewsPage(page);
        const QStringList recs = records(NewsFixture::rows(f.news.SL_News_Dat));
        QCOMPARE(recs,
                 (QStringList{"DAILY &AMP; FX S/", "AT&AMP;T <I>UP</I>/", "&LT;B&GT; STAYS/"}));
    }

    void itemWithoutLineBreakRestartsFromTop() {
        NewsFixture f;
        QString page = newsPage("H", "S", numberedItems(2));
        page.replace(page.lastIndexOf("<br>"), 4, QString());  // the 2nd item has no <br>
        f.news.parseNewsPage(page);
        const QStringList recs = records(NewsFixture::rows(f.news.SL_News_Dat));
        // 31 items are counted, taking the page from its top again after each second item.
        QCOMPARE(recs.count("Title n1/"), 16);
        // The two counts add up to 31, the same item limit that itemCounts shows.
        QCOMPARE(recs.count("Title n2/"), 15);
    }

    void separatorsInTitles() {
        NewsFixture f;
        f.news.parseNewsPage(newsPage("H", "S",
                                      {{"L1", "cut~off", "d1", {}, {}},
                                       {"L2", "a|b", "d2", {}, {}},
                                       {"L3", "x^Ghost", "d3", {}, {}},
                                       {"L4", "after", "d4", {}, {}}}));
        const QStringList rows = NewsFixture::rows(f.news.SL_News_Dat);
        const QStringList recs = records(rows);
        // A "~" ends the title there, so "off" is dropped. A "|" is not removed, so the row gains
        // a seventh field.
        QVERIFY(recs.contains("cut/"));
        QVERIFY(rows.contains("0|f|4194304|a|b|65535|L2"));  // seven fields
        // A "^" cuts the title: the piece after it has no kind and is skipped, so the record
        // before is not written a second time and the feed goes on.
        QCOMPARE(recs.mid(4, 4), (QStringList{"d2/", "x/", "d3/", "after/"}));
        QCOMPARE(recs.count("d2/"), 1);
    }

    // Each page here lacks, or breaks, one marker the news parser depends on.
    void brokenPagesAddNothing_data() {
        QTest::addColumn<QString>("page");
        const QString good = newsPage("H", "S", numberedItems(2));
        QTest::newRow("empty") << QString();
        QTest::newRow("no body") << QString(good).remove("<body>");
        QTest::newRow("no h3 header") << QStringLiteral("<body><h4>x</h4></body>");
        QTest::newRow("no h4") << QStringLiteral("<body><h3>x</h3></body>");
        QTest::newRow("item without link")
            << QString(good).replace("<a href=\"http://x.test/n2\">", "");
        QTest::newRow("description link without </a")
            << newsPage("H", "S", {{"L", "T", "d", "http://m.test", "More"}})
                   .replace("More</a>", "More");
        // Control characters, stray angle brackets and quotes, and an "<h3" that is never closed.
        QTest::newRow("garbage") << QStringLiteral("<body>\x01\x02<<>>\"\"\"<h3");
    }
    void brokenPagesAddNothing() {
        QFETCH(QString, page);
        NewsFixture f;
        f.news.parseNewsPage(page);
        // Both the count and the first row are checked, which shows a failed parse leaves no
        // partial record behind.
        QCOMPARE(f.news.SL_News_Count, 0);
        QVERIFY(f.news.SL_News_Dat[0].isEmpty());
    }

    // Load_And_Parse_DailyFX_News asks the page seam for feed slot 2, and Load_And_Parse_QN_Ads
    // asks for the sponsor address. The parsed header shows the slot-2 page was the one read.
    void loaderFetchesItsSlot() {
        NewsFixture f;
        f.pages.pages[f.feedUrl(2)] = newsPage("Two", "S", numberedItems(1));
        f.news.Load_And_Parse_DailyFX_News();
        QCOMPARE(f.pages.requested,
                 QStringList{"http://svc.test:8765/mirobox/rss_fd.php?rss_slot=2"});
        QCOMPARE(records(NewsFixture::rows(f.news.SL_News_Dat)).first(), QStringLiteral("Two S/"));
        f.news.Load_And_Parse_QN_Ads();
        QCOMPARE(f.pages.requested.last(),
                 QStringLiteral("http://svc.test:8765/mirobox/qn_ads_fd.php"));
    }

    // A sponsor link is stored as four records in six rows: an opening divider, the title, the
    // description wrapped at 24 (30 D's become 24 + 6), and a closing divider of 43 dashes. The
    // news table is left untouched.
    void sponsorBuyNow() {
        NewsFixture f;
        const QString desc30(30, 'D');
        f.news.parseSponsorPage(sponsorPage({{"http://ad.test/1", "Buy now", desc30}}));
        const QString t = QStringLiteral("|16384|");
        const QString l = QStringLiteral("|http://ad.test/1");
        QCOMPARE(NewsFixture::rows(f.news.SL_Ads_Dat),
                 (QStringList{"1|t" + t + "-{ Sponsor Link }-----------------|16777215" + l,
                              "0|t" + t + "Buy now|16777215" + l, "1|t" + t + "|16777215" + l,
                              "0|t" + t + QString(24, 'D') + "|13421772" + l,
                              "1|t" + t + "DDDDDD|13421772" + l,
                              "1|t" + t + QString(43, '-') + "|16777215" + l}));
        QCOMPARE(f.news.SL_Ads_Count, 6);
        QCOMPARE(f.news.SL_News_Count, 0);
    }

    void sponsorDescriptionFromNextBold() {
        NewsFixture f;
        // The first link has no bold text: it takes the second link's, and the second link is
        // skipped; the third is whole.
        f.news.parseSponsorPage(
            "<body><a href=\"L1\">One</a> plain <a href=\"L2\">Two</a> <b>Bold two</b>"
            "<a href=\"L3\">Three</a><B>Bold three</B></body>");
        const QStringList recs = records(NewsFixture::rows(f.news.SL_Ads_Dat));
        // Two links are written, at four records each. recs[2] is the description of the first
        // link and recs[5] is the title of the second link.
        QCOMPARE(recs.size(), 8);
        QCOMPARE(recs[2], QStringLiteral("Bold two/"));
        QCOMPARE(recs[5], QStringLiteral("Three/"));
        QCOMPARE(recs[6], QStringLiteral("Bold three/"));
    }

    // With no bold text after the link, only the opening divider and the title are written. There
    // is no description and no closing divider.
    void sponsorWithoutAnyBoldAfter() {
        NewsFixture f;
        f.news.parseSponsorPage("<body><a href=\"L1\">One</a></body>");
        QCOMPARE(records(NewsFixture::rows(f.news.SL_Ads_Dat)),
                 (QStringList{"-{ Sponsor Link }-----------------", "One/"}));
    }

    // 150 links are capped at 100. Each broken marker makes the page give no links at all. Links
    // are counted by their opening divider rows.
    void sponsorCountsAndFaults_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("links");
        QTest::newRow("150 links") << sponsorPage(numberedAds(150)) << 100;
        QTest::newRow("capital tags") << sponsorPage(numberedAds(7)).toUpper() << 7;
        QTest::newRow("missing </a")
            << sponsorPage(numberedAds(3)).replace("Ad 3</a>", "Ad 3") << 0;
        QTest::newRow("missing closing quote")
            << sponsorPage(numberedAds(3)).replace("ad.test/3\"", "ad.test/3") << 0;
        QTest::newRow("bold without end")
            << sponsorPage(numberedAds(2)).replace("Offer 2</b></p></body>", "Offer 2") << 0;
        QTest::newRow("no body") << QStringLiteral("<a href=\"x\">y</a><b>z</b>") << 0;
    }
    void sponsorCountsAndFaults() {
        QFETCH(QString, page);
        QFETCH(int, links);
        NewsFixture f;
        f.news.parseSponsorPage(page);
        const QStringList rows = NewsFixture::rows(f.news.SL_Ads_Dat);
        QCOMPARE(rows.filter("-{ Sponsor Link }").size(), links);
    }

    void hugePageIsParsedQuickly() {
        // 10 MB of markup after a header: one pass over the text.
        NewsFixture f;
        QString page = newsPage("H", "S", numberedItems(3));
        // About ten million characters are inserted before the item table. The result must still
        // be the header plus 3 items x 2 records, that is 7 records.
        page.insert(page.indexOf("<table>"), QString(10 * 1024 * 1024, 'x'));
        QElapsedTimer t;
        t.start();
        f.news.parseNewsPage(page);
        QCOMPARE(records(NewsFixture::rows(f.news.SL_News_Dat)).size(), 7);
        QVERIFY(t.elapsed() < 2000);
    }

    // Twelve maximal pages ask for more rows than the table holds. The count stops at Rows, and
    // the last row, 999, is still written.
    void storeStopsAtTableEnd() {
        NewsFixture f;
        // Three maximal feeds and more: the store writes up to row 999 and stops there.
        for (int i = 0; i < 12; ++i) f.news.parseNewsPage(maximalNewsPage(1));
        QCOMPARE(f.news.SL_News_Count, ScrollLabelDefs1::Rows);
        QVERIFY(!f.news.SL_News_Dat[999].isEmpty());
    }
};

// Runs the slots without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestNewsText)
#include "tst_news_text.moc"

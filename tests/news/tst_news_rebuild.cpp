// The rebuild: quarter-hour schedule, table ends, the merge of news and sponsor blocks, the
// spoken news list and the shown row count.
#include <QTest>

#include "NewsFixture.h"

namespace {

using Table = std::array<QString, ScrollLabelDefs1::Rows>;

// One-row records: news "1|f|0|N<i>|0|n<i>", sponsor links of four records "A<i><k>".
void fillNews(Table& t, int records) {
    int r = 0;
    for (int i = 1; i <= records; ++i) t[r++] = QStringLiteral("1|f|0|N%1|0|n%1").arg(i);
    t[r + 1] = QStringLiteral("-1|");
}

void fillAds(Table& t, int links) {
    int r = 0;
    for (int i = 1; i <= links; ++i)
        for (char k : {'a', 'b', 'c', 'd'})
            t[r++] = QStringLiteral("1|t|16384|A%1%2|0|a%1").arg(i).arg(QLatin1Char(k));
    t[r + 1] = QStringLiteral("-1|");
}

// The merged list as short names: N<i>, A<i> for a whole sponsor link, "" for an empty row, up
// to the last non-empty row.
QStringList merged(const Table& t) {
    QStringList out;
    int end = ScrollLabelDefs1::Rows;
    while (end > 0 && t[end - 1].isEmpty()) --end;
    for (int i = 0; i < end; ++i) {
        const QString line = t[i].section('|', 3, 3);
        if (line.startsWith('A')) {
            if (line.endsWith('a')) out.append(line.chopped(1));
            continue;
        }
        out.append(t[i] == "-1|" ? QStringLiteral("end") : line);
    }
    return out;
}

QStringList names(const QString& list) {
    return list.split(' ', Qt::SkipEmptyParts).replaceInStrings("_", "");
}

class Timer : public NewsTimerControl {
public:
    QList<bool> calls;
    void setNewsTimerEnabled(bool on) override { calls.append(on); }
};

}  // namespace

class TestNewsRebuild : public QObject {
    Q_OBJECT
private slots:
    void merge_data() {
        QTest::addColumn<int>("news");
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("expected");  // "_" stands for the empty row
        QTest::newRow("3 news, 2 links") << 3 << 2 << "N1 N2 N3 _ A1 N1 N2 N3 _ A2 N1 N2";
        QTest::newRow("20 news, 1 link")
            << 20 << 1
            << "N1 N2 N3 N4 N5 N6 N7 N8 A1 N9 N10 N11 N12 N13 N14 N15 N16 N17 N18 N19 N20";
        // The sponsor turns write and take back the sponsor table's empty row; the news
        // table's marker stays behind the list from the copy the merge starts from.
        QTest::newRow("no links") << 10 << 0 << "N1 N2 N3 N4 N5 N6 N7 N8 N9 N10 _ end";
        QTest::newRow("no news") << 0 << 2 << "_ A1 _ A2";
    }
    void merge() {
        QFETCH(int, news);
        QFETCH(int, links);
        QFETCH(QString, expected);
        NewsFixture f;
        fillNews(f.news.SL_News_Dat, news);
        fillAds(f.news.SL_Ads_Dat, links);
        f.news.Merge_SL_News(8);
        QCOMPARE(merged(f.news.SL_News_Dat), names(expected));
    }

    void mergeCountsRecordsNotRows() {
        NewsFixture f;
        Table& t = f.news.SL_News_Dat;
        // Nine two-row records: the block ends after the 8th record's last row.
        for (int i = 0; i < 9; ++i) {
            t[2 * i] = QStringLiteral("0|f|0|R%1a|0|r").arg(i + 1);
            t[2 * i + 1] = QStringLiteral("1|f|0|R%1b|0|r").arg(i + 1);
        }
        t[19] = "-1|";
        fillAds(f.news.SL_Ads_Dat, 1);
        f.news.Merge_SL_News(8);
        QCOMPARE(f.news.SL_News_Dat[15].section('|', 3, 3), QStringLiteral("R8b"));
        QCOMPARE(f.news.SL_News_Dat[16].section('|', 3, 3), QStringLiteral("A1a"));
        QCOMPARE(f.news.SL_News_Dat[20].section('|', 3, 3), QStringLiteral("R9a"));
    }

    void mergeStopsAtTableEnd() {
        NewsFixture f;
        fillNews(f.news.SL_News_Dat, 900);
        fillAds(f.news.SL_Ads_Dat, 3);
        f.news.Merge_SL_News(8);
        // The merge ran to the end of the table; its last rows give way to the empty row that
        // ends the shown list, so the panel still has a list to show.
        f.news.countShownRows();
        const int shown = f.news.SL_News_Row_Count;
        QVERIFY(shown > 990 && shown <= 999);
        QVERIFY(f.news.SL_News_Dat[shown - 1].startsWith("1|"));  // ends on a whole record
        QCOMPARE(f.news.News_Span, 34 * shown - 1);
        for (int i = shown; i < ScrollLabelDefs1::Rows; ++i)
            QVERIFY(f.news.SL_News_Dat[i].isEmpty());
    }

    void spokenList_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two rows, one item")
            << QStringList{"0|f|4194304|Fed raises |65535|L1", "1|f|4194304|rates again|65535|L1"}
            << QStringList{" Fed raises rates again|L1"};
        QTest::newRow("empty last line")
            << QStringList{"0|f|4194304|Headline12ch|65535|L", "1|f|4194304||65535|L"}
            << QStringList{" Headline12ch |L"};
        QTest::newRow("divider after header")
            << QStringList{"0|f|0|Forex Headlines Market |8421376|P", "1|f|0|news|8421376|P",
                           "1|t|16384|-{ Sponsor Link }-----------------|16777215|S"}
            << QStringList{" 4 EX Headlines Market news|P", " - Sponsor Link -----------------|P"};
        QTest::newRow("words for speech")
            << QStringList{"0|f|0|forex Forex FOREX FoReX|0|L", "1|f|0|USD {x}|0|L"}
            << QStringList{" 4 EX 4 EX 4 EX FoReX (U)(S)(D) x|L"};
        QTest::newRow("same text twice")
            << QStringList{"0|f|0|Same|0|L1", "1|f|0||0|L1", "0|f|0|Same|0|L2", "1|f|0||0|L2"}
            << QStringList{" Same |L1", "|L2"};
        QTest::newRow("closing divider of a sponsor link")
            << QStringList{"1|t|16384|-{ Sponsor Link }-----------------|0|S",
                           "0|t|16384|Buy now|0|S", "1|t|16384||0|S",
                           "1|t|16384|" + QString(43, '-') + "|0|S"}
            << QStringList{" - Sponsor Link -----------------|", " Buy now |S",
                           " End of Sponsor Link.|S"};
        QTest::newRow("cut-off record and markers")
            << QStringList{"", "-1|", "0|f|0|open|0|L"} << QStringList{};
    }
    void spokenList() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, items);
        NewsFixture f;
        for (int i = 0; i < rows.size(); ++i) f.news.SL_News_Dat[i] = rows[i];
        f.news.News_Speech[5] = "stale";
        f.news.Build_News_Speech_List();
        QCOMPARE(f.news.News_Speech_Count, items.size());
        QStringList got;
        for (int i = 0; i < f.news.News_Speech_Count; ++i) got.append(f.news.News_Speech[i]);
        QCOMPARE(got, items);
        QVERIFY(f.news.News_Speech[items.size()].isEmpty());
        QVERIFY(f.news.News_Speech[5].isEmpty() || items.size() > 5);
    }

    void ninetySixTags() {
        int count = 0;
        for (int m = 0; m < 24 * 60; ++m)
            count += ScrollLabelDefs1::isQuarterHourTag(QStringLiteral("%1h%2GMT")
                                                            .arg(m / 60, 2, 10, QChar('0'))
                                                            .arg(m % 60, 2, 10, QChar('0')));
        QCOMPARE(count, 96);
        QVERIFY(ScrollLabelDefs1::isQuarterHourTag("00h00GMT"));
        QVERIFY(ScrollLabelDefs1::isQuarterHourTag("23h45GMT"));
        QVERIFY(!ScrollLabelDefs1::isQuarterHourTag("24h00GMT"));
        QVERIFY(!ScrollLabelDefs1::isQuarterHourTag("10h15gmt"));
    }

    void schedule_data() {
        QTest::addColumn<QTime>("first");
        QTest::addColumn<QList<QTime>>("ticks");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("entering 10:15") << QTime(10, 14, 59)
                                        << QList<QTime>{QTime(10, 15, 0), QTime(10, 15, 30),
                                                        QTime(10, 15, 59), QTime(10, 16, 0)}
                                        << 1;
        QTest::newRow("first tick in 10:30")
            << QTime(10, 30, 5) << QList<QTime>{QTime(10, 30, 6)} << 1;
        QTest::newRow("first tick at 10:31") << QTime(10, 31, 0) << QList<QTime>{} << 0;
        QTest::newRow("midnight") << QTime(23, 59, 59) << QList<QTime>{QTime(0, 0, 0)} << 1;
        QTest::newRow("three quarters")
            << QTime(10, 44, 0)
            << QList<QTime>{QTime(10, 45, 0), QTime(11, 0, 0), QTime(11, 0, 1), QTime(11, 15, 0)}
            << 3;
    }
    void schedule() {
        QFETCH(QTime, first);
        QFETCH(QList<QTime>, ticks);
        QFETCH(int, rebuilds);
        NewsFixture f;
        f.clock.setTime(first);
        f.news.Check_News_Update();
        for (const QTime& t : ticks) {
            f.clock.setTime(t);
            f.news.Check_News_Update();
        }
        QCOMPARE(f.news.rebuildCount(), rebuilds);
        QCOMPARE(f.pages.requested.size(), 4 * rebuilds);
    }

    void rebuildOrderAndCounts() {
        NewsFixture f;
        Timer timer;
        f.news.setTimerControl(&timer);
        for (int slot = 1; slot <= 3; ++slot)
            f.pages.pages[f.feedUrl(slot)] = newsPage(QStringLiteral("Feed%1").arg(slot), "S",
                                                      numberedItems(2, QString::number(slot)));
        f.pages.pages[f.adsUrl()] = sponsorPage(numberedAds(2));
        bool timerOffDuringFetch = true;
        f.pages.duringFetch = [&] { timerOffDuringFetch &= timer.calls == QList<bool>{false}; };
        QVERIFY(f.news.Update_SL_News_Dat());
        QCOMPARE(f.pages.requested,
                 (QStringList{f.feedUrl(1), f.feedUrl(2), f.feedUrl(3), f.adsUrl()}));
        QVERIFY(timerOffDuringFetch);
        QCOMPARE(timer.calls, (QList<bool>{false, true}));
        // 3 feeds x (header + 2 items x 2 records) = 15 records of 2 rows; 8 records, a link
        // of 6 rows, 7 records, the empty row.
        QCOMPARE(f.news.SL_News_Row_Count, 16 + 6 + 14);
        QCOMPARE(f.news.News_Span, 34 * f.news.SL_News_Row_Count - 1);
        QVERIFY(f.news.SL_News_Dat[f.news.SL_News_Row_Count].isEmpty());
        // The three header rows link to the one portal address.
        int headers = 0;
        for (int i = 0; i < f.news.SL_News_Row_Count; ++i)
            if (f.news.SL_News_Dat[i].startsWith("1|f|0|"))
                headers += f.news.SL_News_Dat[i].endsWith("|http://portal.test/");
        QCOMPARE(headers, 3);
        QVERIFY(f.news.News_Speech_Count > 15);
        QVERIFY(f.pumps > 0);  // events ran during the rebuild
    }

    void oneRebuildAtATime() {
        NewsFixture f;
        int nested = 0;
        f.pages.duringFetch = [&] {
            if (!f.news.Update_SL_News_Dat()) ++nested;
        };
        QVERIFY(f.news.Update_SL_News_Dat());
        QCOMPARE(nested, 4);
        QCOMPARE(f.news.rebuildCount(), 1);
        QVERIFY(!f.news.rebuilding());
    }

    void failingFeedsLeaveTheOthers() {
        NewsFixture f;
        f.pages.pages[f.feedUrl(2)] = newsPage("Two", "S", numberedItems(3));  // 1 and 3 fail
        f.pages.pages[f.adsUrl()] = "<html>no body</html>";
        f.news.Update_SL_News_Dat();
        // News only: header + 3 items x 2 records, 2 rows each, then the empty row.
        QCOMPARE(f.news.SL_News_Row_Count, 14);
        QVERIFY(f.news.SL_News_Dat[0].contains("|Two S|"));
    }

    void nothingAtAll() {
        NewsFixture f;
        f.pages.pages[f.adsUrl()] = sponsorPage(numberedAds(2));
        f.news.Update_SL_News_Dat();
        QCOMPARE(f.news.SL_News_Row_Count, 0);
        QCOMPARE(f.news.News_Span, -1);
        // The spoken list holds the sponsor links the merge wrote after the empty row.
        QCOMPARE(f.news.News_Speech_Count, 8);
    }

    void fullTablesKeepRoomForTheirEnd() {
        NewsFixture f;
        for (int slot = 1; slot <= 3; ++slot)
            f.pages.pages[f.feedUrl(slot)] = maximalNewsPage(slot);
        f.pages.pages[f.adsUrl()] = maximalSponsorPage();
        f.news.Clear_SL_News_Dat();
        f.news.Load_And_Parse_Yahoo_News();
        f.news.Load_And_Parse_DailyFX_News();
        f.news.Load_And_Parse_QN_News();
        f.news.Load_And_Parse_QN_Ads();
        QCOMPARE(f.news.SL_News_Count, 1000);  // both tables are full
        QCOMPARE(f.news.SL_Ads_Count, 1000);
        // The whole rebuild stays within the tables and ends each on a whole record.
        f.news.Update_SL_News_Dat();
        // The merged list of the largest pages reaches the table's end too: the panel shows it
        // up to its last whole record, and the spoken list stops at the same place.
        const int shown = f.news.SL_News_Row_Count;
        QVERIFY2(shown > 900, qPrintable(QString::number(shown)));
        QVERIFY(f.news.SL_News_Dat[shown - 1].startsWith("1|"));
        QVERIFY(f.news.SL_News_Dat[shown].isEmpty());
        QVERIFY(f.news.News_Speech_Count > 0);
        QVERIFY(f.news.News_Speech[f.news.News_Speech_Count - 1].endsWith(
            f.news.SL_News_Dat[shown - 1].section('|', 5, 5)));
        f.news.Clear_SL_News_Dat();
        f.news.Load_And_Parse_Yahoo_News();
        f.news.Load_And_Parse_DailyFX_News();
        f.news.Load_And_Parse_QN_News();
        int32_t count = f.news.SL_News_Count;
        f.news.closeTable(f.news.SL_News_Dat, count);
        QVERIFY(count <= 999);
        QCOMPARE(f.news.SL_News_Dat[count], QStringLiteral("-1|"));
        QVERIFY(f.news.SL_News_Dat[count - 1].isEmpty());
        QVERIFY(f.news.SL_News_Dat[count - 2].startsWith("1|"));
    }
};

QTEST_GUILESS_MAIN(TestNewsRebuild)
#include "tst_news_rebuild.moc"

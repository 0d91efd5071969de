// The ticker's rebuild: quarter-hour schedule, table ends, merge of news and sponsor blocks, the
// spoken list and the count of shown rows.
#include "news/ScrollLabelDefs1.h"

#include <QElapsedTimer>
#include <algorithm>

#include "news/NewsLog.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "services/Helpers.h"
#include "services/TextUtil.h"

namespace {

int32_t rowFlag(const QString& row) {
    return int32_t(TextUtil::wholeNumber(Helpers::Get_Field(row, 0, QStringLiteral("|"))));
}

// Lets pending events run, at most once a millisecond: a rebuild has a few thousand steps, and
// an empty pass of the event loop costs more than most of them.
std::function<void()> pacedPump() {
    return [last = QElapsedTimer()]() mutable {
        if (last.isValid() && last.elapsed() < 1) return;
        MessagePump::pumpOnce();
        last.start();
    };
}

}  // namespace

ScrollLabelDefs1::ScrollLabelDefs1(Clock& clock, mod_JX_Web_Defs_1& web, const QUrl& serviceBase,
                                   const QString& portal)
    : pumpOnce(pacedPump()), clock(clock), web(web), serviceBase(serviceBase), portal(portal) {}

bool ScrollLabelDefs1::isQuarterHourTag(const QString& tag) {
    if (tag.size() != 8 || !tag.endsWith(QLatin1String("GMT")) || tag.at(2) != QLatin1Char('h'))
        return false;
    bool okHour = false;
    const int hour = tag.left(2).toInt(&okHour);
    const QStringView minute = QStringView(tag).mid(3, 2);
    return okHour && tag.at(0).isDigit() && tag.at(1).isDigit() && hour >= 0 && hour <= 23 &&
           (minute == u"00" || minute == u"15" || minute == u"30" || minute == u"45");
}

void ScrollLabelDefs1::Check_News_Update() {
    // Forty times a second: the tag is only written out when the minute differs from the one
    // it was last written for (and Last_News_Time still holds that tag).
    const QTime now = clock.now().time();
    const int minute = now.hour() * 60 + now.minute();
    if (minute == checkedMinute && Last_News_Time == checkedTag) return;
    const QString tag = TextUtil::timeTag(now);
    checkedMinute = minute;
    checkedTag = tag;
    if (tag == Last_News_Time) return;
    Last_News_Time = tag;
    if (isQuarterHourTag(tag)) Update_SL_News_Dat();
}

void ScrollLabelDefs1::Clear_SL_News_Dat() {
    SL_News_Dat.fill(QString());
    SL_Ads_Dat.fill(QString());
    SL_Ads_Count = SL_Ads_Last = SL_News_Count = SL_News_Last = 0;
}

void ScrollLabelDefs1::closeTable(std::array<QString, Rows>& rows, int32_t& count) {
    // The empty row and the end marker need the two rows after the data. A table filled to the
    // end gives up its last rows for them, back to the end of a whole record.
    if (count > Rows - 2) {
        count = Rows - 2;
        while (count > 0 &&
               Helpers::Get_Field(rows[count - 1], 0, QStringLiteral("|")) != QLatin1String("1"))
            --count;
        for (int i = count; i < Rows; ++i) rows[i].clear();
    }
    count += 1;
    rows[count] = QLatin1String(EndMarker);
}

bool ScrollLabelDefs1::Update_SL_News_Dat() {
    const OneAtATime::Ticket ticket = rebuildGuard.enter();
    if (!ticket) return false;
    ++rebuilds;
    if (timerControl) timerControl->setNewsTimerEnabled(false);
    Clear_SL_News_Dat();
    Load_And_Parse_Yahoo_News();
    Load_And_Parse_DailyFX_News();
    Load_And_Parse_QN_News();
    closeTable(SL_News_Dat, SL_News_Count);
    Load_And_Parse_QN_Ads();
    closeTable(SL_Ads_Dat, SL_Ads_Count);
    Merge_SL_News(NewsPerBlock);
    Build_News_Speech_List();
    countShownRows();
    qCDebug(lcNews) << "news rebuilt:" << SL_News_Row_Count << "rows shown," << News_Speech_Count
                    << "spoken items";
    if (timerControl) timerControl->setNewsTimerEnabled(true);
    return true;
}

void ScrollLabelDefs1::countShownRows() {
    SL_News_Row_Count = 0;
    for (int i = 0; i < Rows; ++i) {
        if (SL_News_Dat[i].isEmpty()) {
            SL_News_Row_Count = i;
            News_Span = 34 * i - 1;
            break;
        }
    }
}

void ScrollLabelDefs1::Merge_SL_News(int n) {
    std::array<QString, Rows> t = SL_News_Dat;
    int w = 0, p = 0, q = 0, c = 0, d = 0;
    bool newsTurn = true, newsEnded = false, adsEnded = false;
    for (;;) {
        pump();
        if (newsTurn) {
            const int32_t f = rowFlag(SL_News_Dat[p]);
            if (f == -1) {
                newsEnded = true;
                p = 0;
                newsTurn = false;
            } else {
                t[w] = SL_News_Dat[p];
                c += f;
                ++p;
                ++w;
                if (c == n) {
                    c = 0;
                    newsTurn = false;
                }
                if (w > Rows - 1) break;
            }
        } else {
            const int32_t f = rowFlag(SL_Ads_Dat[q]);
            if (f == -1) {
                // The sponsor table's empty row, written just before, is taken back.
                --w;
                adsEnded = true;
                q = 0;
                d = 0;
                newsTurn = true;
            } else {
                t[w] = SL_Ads_Dat[q];
                d += f;
                ++q;
                ++w;
                if (d == SponsorRecordsPerLink) {
                    d = 0;
                    newsTurn = true;
                }
                if (w > Rows - 1) break;
            }
        }
        if (newsEnded && adsEnded) break;
        // A table without an end marker ends at its last row; one whose first row is its
        // marker can take w below 0 only on the step that ends the merge.
        if (p >= Rows) p = 0;
        if (q >= Rows) q = 0;
        if (w < 0) w = 0;
    }
    // A merged list that filled every row has no empty row to end what the panel shows, so it
    // would show nothing: give up the last rows, back to the end of a whole record.
    if (std::none_of(t.begin(), t.end(), [](const QString& row) { return row.isEmpty(); })) {
        int keep = Rows - 1;
        while (keep > 0 && rowFlag(t[keep - 1]) != 1) --keep;
        for (int i = keep; i < Rows; ++i) t[i].clear();
    }
    SL_News_Dat = t;
}

QString ScrollLabelDefs1::speechText(const QString& line) {
    static const TextUtil::Replacements subs = {
        {QStringLiteral("forex"), QStringLiteral("4 EX")},
        {QStringLiteral("Forex"), QStringLiteral("4 EX")},
        {QStringLiteral("FOREX"), QStringLiteral("4 EX")},
        {QStringLiteral("USD"), QStringLiteral("(U)(S)(D)")},
        {QStringLiteral("{"), QString()},
        {QStringLiteral("}"), QString()},
    };
    return TextUtil::replaceAll(line, subs);
}

void ScrollLabelDefs1::Build_News_Speech_List() {
    static const QString bar = QStringLiteral("|");
    News_Speech.fill(QString());
    QString text, link;
    QString previous = QStringLiteral("~^<>/\\@");
    bool newItem = true;
    int32_t count = 0;
    for (int r = 0; r < Rows; ++r) {
        const QString& row = SL_News_Dat[r];
        const QString flag = Helpers::Get_Field(row, 0, bar);
        if (flag == QLatin1String("0")) {
            if (newItem) {
                link = Helpers::Get_Field(row, 5, bar);
                text.clear();
                newItem = false;
            }
            text += QLatin1Char(' ') + speechText(Helpers::Get_Field(row, 3, bar));
        } else if (flag == QLatin1String("1")) {
            QString line = Helpers::Get_Field(row, 3, bar);
            if (Helpers::Get_Field(row, 1, bar) == QLatin1String("t"))
                line.replace(QLatin1String(SponsorCloseDivider),
                             QLatin1String("End of Sponsor Link."));
            text += QLatin1Char(' ') + speechText(line);
            text.remove(previous);
            previous = text;
            News_Speech[count] = text + bar + link;
            ++count;
            newItem = true;
        }
    }
    News_Speech_Count = count;
}

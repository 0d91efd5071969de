// The three news feed loaders and the sponsor-link loader: fixed text markers picked out of the
// page's markup, records built as one text, then the record store into the row tables.
#include <QStringList>

#include "news/NewsLog.h"
#include "news/ScrollLabelDefs1.h"
#include "news/mod_JX_Web_Defs_1.h"
#include "services/TextUtil.h"

namespace {

// Ends a loader: a marker search that would begin at position 0.
struct LoaderStop {};

// Positions count from 1; 0 means "not found". Searches ignore letter case.
class Marked {
public:
    // Holds the text by reference: the string must outlive the Marked.
    explicit Marked(const QString& text) : text(text) {}
    // Converts to Qt's 0-based search and back: in "xx<h3", find(1, "<h3") searches from index 0,
    // hits index 2 and returns 3. A 0 from a failed search, passed straight in as the next start,
    // throws LoaderStop and ends the loader.
    qsizetype find(qsizetype from, QLatin1String marker) const {
        if (from <= 0) throw LoaderStop{};
        if (from > text.size()) return 0;
        const qsizetype at = text.indexOf(marker, from - 1, Qt::CaseInsensitive);
        return at < 0 ? 0 : at + 1;
    }
    // The |e - s| characters from s (fewer, or none, past the end of the text).
    QString between(qsizetype s, qsizetype e) const {
        if (s <= 0) throw LoaderStop{};
        // With e from a later search the slice ends just before e: s = 5, e = 9 give characters 5
        // to 8.
        return text.mid(s - 1, qAbs(e - s));
    }
    // From s to the last character.
    QString from(qsizetype s) const {
        if (s <= 0) throw LoaderStop{};
        return text.mid(s - 1);
    }

private:
    const QString& text;
};

const QLatin1String kQuote("\"");

// Builds kind~flag~link~text^, which storeRecords splits on "^" then "~": record("[header]", "f",
// "x", "Hi") gives "[header]~f~x~Hi^". A "~" in the text keeps only the part before it.
QString record(const char* kind, const char* flag, const QString& link, const QString& text) {
    return QLatin1String(kind) + QLatin1Char('~') + QLatin1String(flag) + QLatin1Char('~') + link +
           QLatin1Char('~') + text + QLatin1Char('^');
}

// Per record kind: the colours written into each stored row and whether its text is trimmed and
// word-wrapped.
struct Kind {
    const char* name;
    int32_t back;
    int32_t fore;
    bool wrapped;  // false: taken untrimmed as one row
    bool sponsor;
};

// The names must match, letter case included, what the page parsers write; storeRecords skips
// other kinds.
constexpr Kind kKinds[] = {
    {"[header]", ScrollLabelDefs1::HeaderBack, ScrollLabelDefs1::HeaderFore, true, false},
    {"[headline]", ScrollLabelDefs1::NewsBack, ScrollLabelDefs1::HeadlineFore, true, false},
    {"[description]", ScrollLabelDefs1::NewsBack, ScrollLabelDefs1::DescriptionFore, true, false},
    {"[ad_div]", ScrollLabelDefs1::SponsorBack, ScrollLabelDefs1::SponsorFore, false, true},
    {"[ad_headline]", ScrollLabelDefs1::SponsorBack, ScrollLabelDefs1::SponsorFore, true, true},
    {"[ad_description]", ScrollLabelDefs1::SponsorBack, ScrollLabelDefs1::SponsorDescriptionFore,
     true, true},
};

const Kind* findKind(const QString& name) {
    for (const Kind& k : kKinds)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

}  // namespace

// Keeps the base's scheme and host and replaces path and query: slot 2 gives rss_slot=2.
QString ScrollLabelDefs1::newsFeedUrl(int slot) const {
    QUrl u = serviceBase;
    u.setPath(QLatin1String(NewsFeedPath));
    u.setQuery(QStringLiteral("rss_slot=%1").arg(slot));
    return u.toString();
}

QString ScrollLabelDefs1::sponsorUrl() const {
    QUrl u = serviceBase;
    u.setPath(QLatin1String(SponsorPath));
    u.setQuery(QString());
    return u.toString();
}

void ScrollLabelDefs1::Load_And_Parse_Yahoo_News() {
    loadNews(1);
}

void ScrollLabelDefs1::Load_And_Parse_DailyFX_News() {
    loadNews(2);
}

void ScrollLabelDefs1::Load_And_Parse_QN_News() {
    loadNews(3);
}

void ScrollLabelDefs1::loadNews(int slot) {
    // parseNewsPage stores the page's rows only when every marker of the walk was found.
    parseNewsPage(web.Web_Get_Page(newsFeedUrl(slot)));
}

void ScrollLabelDefs1::Load_And_Parse_QN_Ads() {
    parseSponsorPage(web.Web_Get_Page(sponsorUrl()));
}

void ScrollLabelDefs1::parseNewsPage(const QString& page) {
    const Marked m(page);
    QString records;
    try {
        // A page without "<body" ends the load here, with no log line and no rows.
        const qsizetype b = m.find(1, QLatin1String("<body"));
        if (b == 0) return;
        qsizetype h = m.find(b, QLatin1String("<h3"));
        qsizetype s = m.find(h, QLatin1String(">")) + 1;
        qsizetype e = m.find(s, QLatin1String("</h3>"));
        QString header = m.between(s, e);
        // The header line joins the first h3 text with the first h4 text up to the next tag.
        h = m.find(e + 1, QLatin1String("<h4"));
        s = m.find(h, QLatin1String(">")) + 1;
        e = m.find(s, QLatin1String("<"));
        header += QLatin1Char(' ') + m.between(s, e);
        qsizetype p = e + 1;
        records += record("[header]", "f", portal, header);

        int count = 0;
        do {
            pump();
            h = m.find(p, QLatin1String("<h3"));
            // No further h3 is the normal end of the list; the records so far are stored.
            if (h == 0) break;
            const qsizetype a = m.find(h, QLatin1String("<a href="));
            // The link is what lies between the first two quotes after "<a href=".
            qsizetype q1 = m.find(a, kQuote);
            qsizetype q2 = m.find(q1 + 1, kQuote);
            const QString link = m.between(q1 + 1, q2);

            qsizetype t = m.find(q2 + 1, QLatin1String("<b"));
            s = m.find(t, QLatin1String(">")) + 1;
            e = m.find(s, QLatin1String("</b"));
            const QString title = m.between(s, e);
            p = e + 1;
            records += record("[headline]", "f", link, title);

            // The description sits in the first cell of the row after the headline's row, up to
            // its first "<br>".
            t = m.find(p, QLatin1String("</td>"));
            t = m.find(t, QLatin1String("</tr>"));
            t = m.find(t, QLatin1String("<tr>"));
            t = m.find(t, QLatin1String("<td"));
            s = m.find(t, QLatin1String(">")) + 1;
            e = m.find(s, QLatin1String("<br>"));
            QString description = m.between(s, e);
            p = e + 1;

            // A description that holds a link gives that link a headline of its own; what
            // stands before and in the link is dropped from the description.
            const Marked d(description);
            // Searched from 1, so a description without a link gives 0 rather than a throw; a link
            // without "</a" still throws and drops the whole feed.
            const qsizetype a2 = d.find(1, QLatin1String("<a href="));
            if (a2 > 0) {
                q1 = d.find(a2, kQuote);
                q2 = d.find(q1 + 1, kQuote);
                const QString link2 = d.between(q1 + 1, q2);
                qsizetype s2 = d.find(q2, QLatin1String(">")) + 1;
                const qsizetype e2 = d.find(s2, QLatin1String("</a"));
                records += record("[headline]", "f", link2, d.between(s2, e2));
                s2 = d.find(e2, QLatin1String(">")) + 1;
                // E.g. "Read <a href="u">more</a> now" adds a headline "more" linked to u and
                // leaves " now" as the description.
                description = d.from(s2);
            }
            // The description keeps the item's own link, not one found inside it.
            records += record("[description]", "f", link, description);
            ++count;
        } while (p <= page.size() && count < MaxNewsItems);
    } catch (const LoaderStop&) {
        // Rows gathered before the missing marker are dropped too: storeRecords runs only after a
        // walk that did not throw.
        qCDebug(lcNews) << "news page: a marker is missing; the feed adds nothing";
        return;
    }
    storeRecords(records, Table::News);
}

void ScrollLabelDefs1::parseSponsorPage(const QString& page) {
    const Marked m(page);
    QString records;
    try {
        const qsizetype b = m.find(1, QLatin1String("<body"));
        if (b == 0) return;
        qsizetype p = b;
        qsizetype e = 0;
        int count = 0;
        do {
            // Each anchor after "<body" is one sponsor entry; each later search starts at the
            // previous entry's "</a" or "</b".
            const qsizetype a = m.find(p, QLatin1String("<a href="));
            if (a == 0) break;
            const qsizetype q1 = m.find(a, kQuote);
            const qsizetype q2 = m.find(q1 + 1, kQuote);
            const QString link = m.between(q1 + 1, q2);
            qsizetype s = m.find(q2, QLatin1String(">")) + 1;
            e = m.find(s, QLatin1String("</a"));
            const QString title = m.between(s, e);
            p = e;
            records += record("[ad_div]", "t", link, QLatin1String(SponsorOpenDivider));
            records += record("[ad_headline]", "t", link, title);
            // An entry with no later "<b" gets neither a description nor a closing divider.
            const qsizetype d = m.find(e, QLatin1String("<b"));
            if (d > 0) {
                s = m.find(d, QLatin1String(">")) + 1;
                e = m.find(s, QLatin1String("</b"));
                const QString description = m.between(s, e);
                p = e;
                records += record("[ad_description]", "t", link, description);
                records += record("[ad_div]", "t", link, QLatin1String(SponsorCloseDivider));
            }
            ++count;
        } while (e <= page.size() && count < MaxSponsorLinks);
    } catch (const LoaderStop&) {
        qCDebug(lcNews) << "sponsor page: a marker is missing; no sponsor links";
        return;
    }
    storeRecords(records, Table::Ads);
}

// Appends after the table's current count, up to Rows, rows of six "|" fields,
// last|flag|back|line|fore|link, which Display_SL_News splits; last is 1 only on the final line of
// a record's split text, so a record wrapped into two lines gives a row starting "0|" and then one
// starting "1|".
void ScrollLabelDefs1::storeRecords(const QString& records, Table table) {
    auto& rows = table == Table::News ? SL_News_Dat : SL_Ads_Dat;
    int32_t& count = table == Table::News ? SL_News_Count : SL_Ads_Count;
    int32_t& last = table == Table::News ? SL_News_Last : SL_Ads_Last;
    const QStringList pieces = records.split(QLatin1Char('^'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        pump();
        const QString& piece = pieces.at(i);
        // The text ends with "^": its empty last piece ends the store. Any other piece without
        // a kind of ours is what a "^" in the page's text cut off a record: it is skipped.
        if (piece.isEmpty()) {
            if (i == pieces.size() - 1) return;
            continue;
        }
        const QStringList fields = piece.split(QLatin1Char('~'));
        const Kind* kind = findKind(TextUtil::trimBlanks(fields.at(0)));
        if (!kind) continue;
        // A known kind with fewer than four fields ends the whole store, not only this piece.
        if (fields.size() < 4) return;
        const QString flag = TextUtil::trimBlanks(fields.at(1));
        const QString link = TextUtil::trimBlanks(fields.at(2));
        QString text = fields.at(3);
        // A text shorter than the width comes back as text plus CRLF, so it splits into its line
        // and an empty line, and the empty one is the row marked last.
        if (kind->wrapped) text = Word_Wrap(TextUtil::trimBlanks(text), WrapWidth);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QString head = QLatin1Char('|') + flag + QLatin1Char('|') +
                             QString::number(kind->back) + QLatin1Char('|');
        const QString tail =
            QLatin1Char('|') + QString::number(kind->fore) + QLatin1Char('|') + link;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (count >= Rows) return;
            last = l == lines.size() - 1 ? 1 : 0;
            rows[count] = QString::number(last) + head + lines.at(l) + tail;
            ++count;
            if (count >= Rows) return;
        }
    }
}

// Cuts text into pieces of at most width characters joined by CRLF, each ending after the last
// blank it can hold: width 5 on "ab cd efgh" gives "ab ", "cd ", "efgh", that is "ab \r\ncd
// \r\nefgh".
QString ScrollLabelDefs1::Word_Wrap(const QString& text, int width) {
    static const QString crlf = QStringLiteral("\r\n");
    width = qMax(width, 1);  // a width below 1 would never move on
    const qsizetype length = text.size();
    // Only this case ends with CRLF; the loop puts CRLF only between pieces.
    if (length < width) return text + crlf;
    QString result;
    result.reserve(length + length / width * 2 + 2);
    qsizetype start = 0;  // 0-based here
    bool first = true;
    do {
        pump();
        if (!first) result += crlf;
        first = false;
        qsizetype lastBlank = 0;  // count (from 1) of the last blank within width
        bool blankBeyond = false;
        // One character past the width is looked at: a blank there means the first width
        // characters end on a whole word.
        const qsizetype scan = qMin<qsizetype>(width + 1, length - start);
        for (qsizetype k = 1; k <= scan; ++k) {
            if (text.at(start + k - 1) != QLatin1Char(' ')) continue;
            if (k <= width)
                lastBlank = k;
            else
                blankBeyond = true;
        }
        // Without a blank inside the width the piece is cut at width characters, or takes the
        // whole remainder when fewer are left.
        qsizetype take;
        if (lastBlank > 0)
            take = lastBlank;
        else if (blankBeyond)
            take = width;
        else
            take = qMin<qsizetype>(width, length - start);
        result += QStringView(text).mid(start, take);
        start += take;
    } while (start < length);
    return result;
}

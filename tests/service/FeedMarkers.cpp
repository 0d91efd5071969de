/*
 * Pulls the fields out of a news page and a sponsor page by plain text search. Each page gets one
 * Scanner, and its failure flag is sticky: after the first missing marker, every later find
 * returns -1 and every between() returns an empty string. A parse can therefore run straight
 * through and check ok only at the end. Each found position is the start of the next search, so
 * markers must appear in the order the readers look for them. A news page gives a header and at
 * most 31 items, and a sponsor page gives at most 100 links.
 */
#include "FeedMarkers.h"

namespace {

struct Scanner {
    const QString& text;
    // Set by the first missing marker or negative start and never cleared, which is why the loops
    // test it instead of checking each position.
    bool failed = false;
    // 0-based position of marker at or after from; marks a failure when it is missing.
    qsizetype find(const QString& marker, qsizetype from) {
        // A negative start only comes from an earlier miss, whose flag is already set, so this
        // just keeps the failure in place.
        if (failed || from < 0) {
            failed = true;
            return -1;
        }
        const qsizetype at = text.indexOf(marker, from, Qt::CaseInsensitive);
        if (at < 0) failed = true;
        return at;
    }
    // Leaves the flag alone: it is used only to look for the next item, where finding none ends
    // the loop normally.
    qsizetype findOptional(const QString& marker, qsizetype from) const {
        return text.indexOf(marker, from, Qt::CaseInsensitive);
    }
    QString between(qsizetype s, qsizetype e) const {
        return failed ? QString() : text.mid(s, e - s);
    }
};

const QString kQuote = QStringLiteral("\"");

}  // namespace

NewsPageRead readNewsPage(const QString& page) {
    NewsPageRead out;
    Scanner p{page};
    const qsizetype b = p.find(QStringLiteral("<body"), 0);
    qsizetype h = p.find(QStringLiteral("<h3"), b);
    // The +1 steps past the '>' of an opening tag that may carry attributes, so the text starts
    // right after it.
    qsizetype s = p.find(QStringLiteral(">"), h) + 1;
    qsizetype e = p.find(QStringLiteral("</h3>"), s);
    out.header = p.between(s, e);
    h = p.find(QStringLiteral("<h4"), e + 1);
    s = p.find(QStringLiteral(">"), h) + 1;
    // The second header part runs from the <h4> tag to the next '<' of any kind.
    e = p.find(QStringLiteral("<"), s);
    out.header += QLatin1Char(' ') + p.between(s, e);
    qsizetype pos = e + 1;
    // Stops at 31 items even when more follow, and ok stays true in that case.
    while (!p.failed && out.items.size() < 31) {
        h = p.findOptional(QStringLiteral("<h3"), pos);
        if (h < 0) break;
        NewsItemRead item;
        const qsizetype a = p.find(QStringLiteral("<a href="), h);
        const qsizetype q1 = p.find(kQuote, a);
        const qsizetype q2 = p.find(kQuote, q1 + 1);
        item.link = p.between(q1 + 1, q2);
        const qsizetype t = p.find(QStringLiteral("<b"), q2 + 1);
        s = p.find(QStringLiteral(">"), t) + 1;
        e = p.find(QStringLiteral("</b"), s);
        item.title = p.between(s, e);
        pos = e + 1;
        // The description sits in the next table row: close this cell and row, open the next row
        // and cell, then read up to <br>.
        qsizetype c = p.find(QStringLiteral("</td>"), pos);
        c = p.find(QStringLiteral("</tr>"), c);
        c = p.find(QStringLiteral("<tr>"), c);
        c = p.find(QStringLiteral("<td"), c);
        s = p.find(QStringLiteral(">"), c) + 1;
        e = p.find(QStringLiteral("<br>"), s);
        QString d = p.between(s, e);
        pos = e + 1;
        // When the description holds a link, a second Scanner over the description text alone
        // pulls out its URL and text, and its failure fails the whole page. Example: See <a
        // href="u">more</a> tail gives link2 u, text2 more, and description tail once the part
        // before the rest is cut and the result trimmed.
        const qsizetype a2 = d.indexOf(QStringLiteral("<a href="), 0, Qt::CaseInsensitive);
        if (a2 >= 0) {
            Scanner ds{d};
            const qsizetype d1 = ds.find(kQuote, a2);
            const qsizetype d2 = ds.find(kQuote, d1 + 1);
            item.link2 = ds.between(d1 + 1, d2);
            const qsizetype ts = ds.find(QStringLiteral(">"), d2) + 1;
            const qsizetype te = ds.find(QStringLiteral("</a"), ts);
            item.text2 = ds.between(ts, te);
            const qsizetype rest = ds.find(QStringLiteral(">"), te) + 1;
            if (ds.failed) p.failed = true;
            d = d.mid(rest);
        }
        item.description = d.trimmed();
        out.items.append(item);
    }
    out.ok = !p.failed;
    return out;
}

SponsorPageRead readSponsorPage(const QString& page) {
    SponsorPageRead out;
    Scanner p{page};
    qsizetype pos = p.find(QStringLiteral("<body"), 0);
    while (!p.failed && out.links.size() < 100) {
        const qsizetype a = p.findOptional(QStringLiteral("<a href="), pos);
        if (a < 0) break;
        SponsorRead r;
        const qsizetype q1 = p.find(kQuote, a);
        const qsizetype q2 = p.find(kQuote, q1 + 1);
        r.link = p.between(q1 + 1, q2);
        qsizetype s = p.find(QStringLiteral(">"), q2) + 1;
        qsizetype e = p.find(QStringLiteral("</a"), s);
        r.title = p.between(s, e);
        // The next search starts at the closing </a, so the <b that follows must come after the
        // link text.
        pos = e;
        const qsizetype d = p.find(QStringLiteral("<b"), e);
        s = p.find(QStringLiteral(">"), d) + 1;
        e = p.find(QStringLiteral("</b"), s);
        r.description = p.between(s, e);
        // The next link is searched from the closing </b onward.
        pos = e;
        out.links.append(r);
    }
    out.ok = !p.failed;
    return out;
}

// The reply-tag scanner over Tag_Buf (see the header for the rules the reply format relies on).
#include "services/JXParseTagDefs1.h"

#include <algorithm>

namespace {

bool isAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// s[b, e) with the blanks (U+0020 only) at both ends removed.
QString blankTrimmedMid(const QString& s, qsizetype b, qsizetype e) {
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

}  // namespace

void JXParseTagDefs1::Init_Tag_Parser() {
    Tag_Buf.clear();
    for (int i = 0; i < MaxPairs; ++i) {
        Tag_Names[i].clear();
        Tag_Values[i].clear();
    }
    Tag_Pos = 1;
    Tag_End = 1;
    Tag_Len = 0;
    quoteBuf.clear();
    quoteMemo = {};
}

bool JXParseTagDefs1::Parse_Next_Tag() {
    const qsizetype from = std::max(Tag_Pos, 1) - 1;
    const qsizetype lt = Tag_Buf.indexOf(QLatin1Char('<'), from);
    if (lt < 0) return false;
    const qsizetype gt = Tag_Buf.indexOf(QLatin1Char('>'), lt);
    if (gt < 0) return false;  // an unclosed "<" ends the walk
    Tag_End = static_cast<int>(gt + 1);
    // The name scan starts one past where the "<" search began, not past the "<" itself.
    Tag_Pos += 1;
    Tag_Len = std::max(0, Tag_End - Tag_Pos);
    Parse_Tag_Attrs();
    Tag_Pos = Tag_End + 1;
    return true;
}

int JXParseTagDefs1::Find_Alnum_Pos(int start) const {
    const int len = Tag_Len;
    const qsizetype first = std::max(start, 1) - 1;
    const qsizetype last = std::min<qsizetype>(qsizetype(start) - 1 + len, Tag_Buf.size() - 1);
    for (qsizetype i = first; i <= last; ++i)
        if (isAsciiAlnum(Tag_Buf[i])) return static_cast<int>(i + 1);
    return 0;
}

qsizetype JXParseTagDefs1::findQuote(qsizetype from) {
    if (Tag_Buf.isSharedWith(quoteBuf)) {
        for (const QuoteMemo& m : quoteMemo)
            if (m.from >= 0 && from >= m.from && from <= m.at)
                return m.at < Tag_Buf.size() ? m.at : -1;
    } else {
        quoteMemo = {};
        quoteBuf = Tag_Buf;  // shares the data; a later change to Tag_Buf detaches it
    }
    const qsizetype q = Tag_Buf.indexOf(QLatin1Char('\''), from);
    if (from >= 0) {
        quoteMemo[nextMemo] = {from, q >= 0 ? q : Tag_Buf.size()};
        nextMemo = 1 - nextMemo;
    }
    return q;
}

void JXParseTagDefs1::Parse_Tag_Attrs() {
    for (int i = 0; i < MaxPairs; ++i) {
        Tag_Names[i].clear();
        Tag_Values[i].clear();
    }
    const int first = Find_Alnum_Pos(Tag_Pos);
    if (first == 0) return;

    qsizetype nameStart = first - 1;  // 0-based from here on
    for (int i = 0; i < MaxPairs; ++i) {
        const qsizetype eq = Tag_Buf.indexOf(QLatin1Char('='), nameStart);
        if (eq < 0) return;
        const qsizetype open = findQuote(eq);
        if (open < 0) return;
        const qsizetype close = findQuote(open + 1);
        if (close < 0) return;
        Tag_Names[i] = blankTrimmedMid(Tag_Buf, nameStart, eq);
        Tag_Values[i] = blankTrimmedMid(Tag_Buf, open + 1, close);
        Tag_Values[i].replace(QLatin1Char('~'), QLatin1Char('\''));
        // The normal end: the closing "'" stands just before the ">" (1-based Tag_End - 1).
        if (close + 1 >= qsizetype(Tag_End) - 1) return;
        nameStart = close + 1;
    }
    // Sixteen pairs stored: further pairs of this tag are dropped. Nothing else depends on
    // them, and the walk resumes behind Tag_End as for any tag.
}

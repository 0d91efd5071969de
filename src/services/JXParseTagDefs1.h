#pragma once
// The reply-tag parser: walks a member reply tag by tag and splits each tag into name/value
// pairs. The state is public: the reply dispatch reads the pairs and appends to Tag_Buf.
//
// It is a scanner, not a markup parser: a value runs from the first "'" after its "=" to the
// next "'" anywhere further on (even past the tag's ">"), and the walk resumes one character
// after the tag's ">". The reply format relies on both (the message-line block nests tags in a
// value). Positions are 1-based character positions.
#include <QString>
#include <array>

class JXParseTagDefs1 {
public:
    static constexpr int MaxPairs = 16;

    QString Tag_Buf;
    int Tag_Pos = 1;  // 1-based, as are the other positions
    int Tag_End = 1;
    int Tag_Len = 0;
    std::array<QString, MaxPairs> Tag_Names;
    std::array<QString, MaxPairs> Tag_Values;

    void Init_Tag_Parser();
    // True when a further tag was found; its pairs are then in Tag_Names/Tag_Values. Pairs
    // beyond the sixteenth of one tag are dropped; the walk goes on behind the tag.
    bool Parse_Next_Tag();
    int Find_Alnum_Pos(int start) const;
    void Parse_Tag_Attrs();

private:
    // The first "'" at or after the 0-based index `from`, or -1. Remembers its last answer so
    // that the raw tags of a message-line block, whose values all reach for the same far "'",
    // do not each scan the rest of the block again.
    qsizetype findQuote(qsizetype from);

    // Memo of findQuote: no "'" in [from, at) and a "'" at at (at == size: none up to the end).
    // Two of them, one for the opening
    // and one for the closing search. Valid while Tag_Buf still shares its data with quoteBuf:
    // any change to Tag_Buf (append, clear, assignment) detaches it from this copy.
    struct QuoteMemo {
        qsizetype from = -1;
        qsizetype at = -1;
    };
    QString quoteBuf;
    std::array<QuoteMemo, 2> quoteMemo;
    int nextMemo = 0;
};

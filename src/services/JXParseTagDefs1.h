#pragma once
// The reply-tag parser: walks a member reply tag by tag and splits each tag into name/value
// pairs. The state is public: the reply dispatch reads the pairs and appends to Tag_Buf.
#include <QString>
#include <array>

class JXParseTagDefs1 {
public:
    QString Tag_Buf;
    int Tag_Pos = 1;  // 1-based, as are the other positions
    int Tag_End = 1;
    int Tag_Len = 0;
    std::array<QString, 16> Tag_Names;
    std::array<QString, 16> Tag_Values;

    void Init_Tag_Parser();
    bool Parse_Next_Tag();
    int Find_Alnum_Pos(int start) const;
    void Parse_Tag_Attrs();
};

#include "services/JXParseTagDefs1.h"

void JXParseTagDefs1::Init_Tag_Parser() {}
bool JXParseTagDefs1::Parse_Next_Tag() { return false; }
int JXParseTagDefs1::Find_Alnum_Pos(int) const { return 0; }
void JXParseTagDefs1::Parse_Tag_Attrs() {}

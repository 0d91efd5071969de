// libFuzzer target: any bytes as a member reply, walked and dispatched as the client does,
// twice in a row (a changed and then an unchanged message-line block) from a state that the
// first byte varies. Checks that the walk ends and the lists keep their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "member/MemberProtocol.h"
#include "member/MemberReplyUi.h"
#include "member/SorrelDefs1.h"
#include "services/JXParseTagDefs1.h"

namespace {

// The window's part as far as it changes state: the log-out clears the log-in flag and the
// parser's buffer, as the log-in button does.
class FuzzUi : public NullReplyUi {
public:
    FuzzUi(SorrelDefs1& s, JXParseTagDefs1& p) : sorrel(s), parser(p) {}
    void logOut() override {
        sorrel.Logged_In = false;
        parser.Tag_Buf.clear();
    }

private:
    SorrelDefs1& sorrel;
    JXParseTagDefs1& parser;
};

void check(bool ok) {
    if (!ok) std::abort();
}

void walkOnce(SorrelDefs1& sorrel, JXParseTagDefs1& parser, FuzzUi& ui, const QString& reply) {
    parser.Init_Tag_Parser();
    if (MemberProtocol::judgeReply(reply) != MemberProtocol::Verdict::Taken) return;
    parser.Tag_Buf = reply;
    MemberProtocol::walkReply(sorrel, parser, ui);
    check(sorrel.AB_Count >= 0 && sorrel.AB_Count <= SorrelDefs1::BetSlots);
    check(sorrel.EB_Count >= 0 && sorrel.EB_Count <= SorrelDefs1::BetSlots);
    check(sorrel.AM_Last >= -1 && sorrel.AM_Last < SorrelDefs1::AmSlots);
    check(parser.Tag_Buf.size() <= std::max<qsizetype>(reply.size(), SorrelDefs1::MaxTagBufChars));
    const int last = sorrel.Get_Last_AM_Index();
    check(last >= -1 && last < SorrelDefs1::AmSlots);
    check(sorrel.Alarm_Trigger >= 0 && sorrel.Alarm_Trigger <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    // The client reads at most 65,535 bytes of a reply, as UTF-8.
    const size_t n =
        size > size_t(MemberProtocol::ReplyLimit) ? size_t(MemberProtocol::ReplyLimit) : size;
    const QString reply = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(n));

    SorrelDefs1 sorrel;
    JXParseTagDefs1 parser;
    FuzzUi ui(sorrel, parser);
    sorrel.Clear_AM_Data();
    sorrel.Logged_In = mode & 1;
    if (mode & 2) {
        // Entries left from an earlier block.
        for (int i = 0; i < (mode >> 2) * 4 && i < SorrelDefs1::AmSlots; ++i) {
            sorrel.AM_Msgs[i] = QStringLiteral("old");
            sorrel.AM_Last = i;
        }
    }
    walkOnce(sorrel, parser, ui, reply);
    walkOnce(sorrel, parser, ui, reply);
    SorrelDefs1::Is_CB_Alarm_Time(sorrel.Server_TS, sorrel.CB_Text);
    return 0;
}

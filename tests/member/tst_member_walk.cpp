// The reply walk over real reply texts: the parser drives the dispatch, the message-line block
// is walked twice (raw and appended), the lists are rebuilt from every reply.
#include <QtTest>

#include "RecordingReplyUi.h"
#include "member/MemberProtocol.h"
#include "member/SorrelDefs1.h"
#include "services/JXParseTagDefs1.h"

namespace {
// The service's message-line block: entries as tags with "~"-quoted values inside one value.
QString amBlock(int entries, const QString& prefix = QStringLiteral("msg")) {
    QString inner = QStringLiteral("<am_clear=~yes~>");
    for (int i = 0; i < entries; ++i)
        inner +=
            QStringLiteral("<am_dat=~%1 %2~ am_lnk=~http://l/%2~ am_clr=~red~>").arg(prefix).arg(i);
    return QStringLiteral("<vtk_am_update='") + inner + QStringLiteral("'>");
}
}  // namespace

class TstMemberWalk : public QObject {
    Q_OBJECT

    SorrelDefs1 sorrel;
    JXParseTagDefs1 parser;
    RecordingReplyUi ui;

    // Each walk starts the parser afresh and loads the whole reply into Tag_Buf. Between walks in
    // one test, only sorrel and ui keep their state.
    void walk(const QString& reply) {
        parser.Init_Tag_Parser();
        parser.Tag_Buf = reply;
        MemberProtocol::walkReply(sorrel, parser, ui);
    }
    // Counts the shown entries from the last index: four entries give index 3, so the result is 4.
    int shownEntries() const { return sorrel.Get_Last_AM_Index() + 1; }

private slots:
    // Runs before every test function. ui is reset field by field rather than rebuilt, and
    // windowAlive is not touched here. Logged_In is set because a walk with it false stops early
    // (see logOutDuringTheWalkEndsIt).
    void init() {
        sorrel = SorrelDefs1();
        parser = JXParseTagDefs1();
        ui.log.clear();
        ui.onPump = nullptr;
        ui.pumps = 0;
        sorrel.Logged_In = true;
        sorrel.Clear_AM_Data();
    }

    void fullReply() {
        walk(QStringLiteral(
            "<vtk_client_id='C1'>\r\n<vtk_server_ts='14h23'>\r\n<vtk_mbr_level='deluxe'>\r\n"
            "<vtk_acct_active='yes'>\r\n<vtk_date='13-Dec-26'>\r\n<vtk_exp_date='99-Dec-99'>\r\n"
            "<vtk_cb='frxEURUSD Up_ 1.0950 14h30GMT'>\r\n<vtk_ab='GBPUSD Up_ 1'>\r\n"
            "<vtk_ab='USDJPY Down_ 2'>\r\n<vtk_eb='AUDUSD WIN'>\r\n"));
        QCOMPARE(sorrel.Client_ID, QStringLiteral("C1"));
        QCOMPARE(sorrel.AB_Count, 2);
        QCOMPARE(sorrel.EB_Count, 1);
        QCOMPARE(sorrel.AB_Read[1], QStringLiteral("USDJPY Down_ 2"));
        // The second ab tag lands at index 1, so the list is stored in the order the reply gives
        // it, from index 0.
        QCOMPARE(sorrel.EB_Read[0], QStringLiteral("AUDUSD WIN"));
        QCOMPARE(sorrel.Acct_Status, 1);
        QCOMPARE(sorrel.Alarm_Trigger, 1);
        QCOMPARE(sorrel.Last_CB_Time, QStringLiteral("14h30GMT"));
        QCOMPARE(ui.log.last(), QStringLiteral("display"));
        QVERIFY(ui.log.contains("level:deluxe"));
        // An expiry of 99-Dec-99 is shown as a lifetime membership, not as a date.
        QVERIFY(ui.log.contains("exp:Expires: *LIFETIME"));
        QVERIFY(ui.pumps >= 10);  // events run after every tag
    }

    void replyWithoutTagsEmptiesTheLists() {
        walk(QStringLiteral("<vtk_ab='a'><vtk_cb='c'>"));
        QCOMPARE(sorrel.AB_Count, 1);
        // The reply holds line breaks and no tags, yet the lists and the CB text are still rebuilt
        // empty.
        walk(QStringLiteral("\r\n\r\n"));
        QCOMPARE(sorrel.AB_Count, 0);
        QVERIFY(sorrel.AB_Read[0].isEmpty());
        QVERIFY(sorrel.CB_Text.isEmpty());
        QCOMPARE(ui.log.last(), QStringLiteral("display"));
    }

    void fullListThenShorterLeavesNothingBehind() {
        QString full;
        // 147 tags go in but only 146 are kept, so index 145 is the last slot.
        for (int i = 0; i < 147; ++i) full += QStringLiteral("<vtk_ab='s%1'>").arg(i);
        walk(full);
        QCOMPARE(sorrel.AB_Count, 146);
        QCOMPARE(sorrel.AB_Read[145], QStringLiteral("s145"));
        walk(QStringLiteral("<vtk_ab='only'>"));
        QCOMPARE(sorrel.AB_Count, 1);
        // Every slot past the new count is emptied, not only the count lowered.
        for (int i = 1; i < 146; ++i) QVERIFY(sorrel.AB_Read[i].isEmpty());
    }

    // The rows cover a shrinking block, a shrink across 100 entries, a growing block and an equal
    // block of 200.
    void messageBlock_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("5 then 3") << 5 << 3;
        QTest::newRow("110 then 105") << 110 << 105;
        QTest::newRow("3 then 5") << 3 << 5;
        QTest::newRow("200 then 200") << 200 << 200;
    }
    void messageBlock() {
        QFETCH(int, first);
        QFETCH(int, second);
        walk(QStringLiteral("<vtk_cb='x'>") + amBlock(first, "a"));
        QCOMPARE(shownEntries(), first);
        QCOMPARE(sorrel.AM_Msgs[0], QStringLiteral("a 0"));
        QCOMPARE(sorrel.AM_Links[first - 1], QStringLiteral("http://l/%1").arg(first - 1));
        QCOMPARE(sorrel.AM_Colors[0], QStringLiteral("red"));
        walk(QStringLiteral("<vtk_cb='x'>") + amBlock(second, "b"));
        QCOMPARE(shownEntries(), second);
        QCOMPARE(sorrel.AM_Last, second - 1);
        QCOMPARE(sorrel.AM_Msgs[second - 1], QStringLiteral("b %1").arg(second - 1));
        // The slots past the new count are empty, so nothing of a longer earlier block survives.
        for (int i = second; i < SorrelDefs1::AmSlots; ++i) QVERIFY(sorrel.AM_Msgs[i].isEmpty());
    }

    void sameBlockAgainChangesNothing() {
        walk(amBlock(4));
        QCOMPARE(shownEntries(), 4);
        // The scroll position is set by hand. An identical block must keep it, and a reply with no
        // block must keep the old entries.
        sorrel.AM_Char_Pos = 17;  // the line is moving
        walk(amBlock(4));
        QCOMPARE(shownEntries(), 4);
        QCOMPARE(sorrel.AM_Char_Pos, 17);
        walk(QStringLiteral("<vtk_cb='no block'>"));
        QCOMPARE(shownEntries(), 4);
    }

    void logOutDuringTheWalkEndsIt() {
        // The pump runs after the first tag. Logging out and emptying the buffer there means the
        // ab and level tags are never handled.
        ui.onPump = [this] {
            if (sorrel.CB_Text == QLatin1String("first")) {
                sorrel.Logged_In = false;
                parser.Tag_Buf.clear();
            }
        };
        walk(QStringLiteral("<vtk_cb='first'><vtk_ab='never'><vtk_mbr_level='deluxe'>"));
        QCOMPARE(sorrel.AB_Count, 0);
        QCOMPARE(ui.log, QStringList{"display"});  // the redraw still runs
    }

    void closedWindowIsNotTouched() {
        // The data is still stored after the window closes, but nothing is sent to the UI.
        ui.onPump = [this] { ui.windowAlive = false; };
        walk(QStringLiteral("<vtk_ab='a'><vtk_server_ts='10h00'>"));
        // Restored by hand, because init does not reset windowAlive.
        ui.windowAlive = true;
        QCOMPARE(sorrel.AB_Read[0], QStringLiteral("a"));
        QVERIFY(ui.log.isEmpty());
    }

    void selfFeedingBlocksStayBounded() {
        // Every walked block carries a different block: the walk must still end.
        QString reply;
        for (int i = 0; i < 64; ++i)
            reply += QStringLiteral("<vtk_am_update='<vtk_am_update=~%1~>'>").arg(i);
        // Pads the reply to exactly 60000 characters, so the walk starts well over any small
        // buffer bound.
        reply += QString(60000 - reply.size(), QLatin1Char('x'));
        walk(reply);
        QVERIFY(parser.Tag_Buf.size() <= SorrelDefs1::MaxTagBufChars);
        QCOMPARE(ui.log.last(), QStringLiteral("display"));
    }
};

QTEST_GUILESS_MAIN(TstMemberWalk)
#include "tst_member_walk.moc"

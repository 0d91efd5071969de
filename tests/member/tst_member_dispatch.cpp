// The member protocol without a window: the query, the verdict on a reply, the dispatch of each
// reply key, the limits of the lists and the alert trigger.
#include <QUrlQuery>
#include <QtTest>

#include "RecordingReplyUi.h"
#include "member/MemberProtocol.h"
#include "member/SorrelDefs1.h"
#include "services/JXParseTagDefs1.h"

using MemberProtocol::Verdict;

// Each slot drives SorrelDefs1 through the tag helper below, or calls MemberProtocol's static
// functions directly, then checks sorrel's fields and the text lines the recording UI logged.
class TstMemberDispatch : public QObject {
    Q_OBJECT

    SorrelDefs1 sorrel;
    JXParseTagDefs1 parser;
    // init resets only ui's log and onLogOut, so pumps, onPump and windowAlive carry over from one
    // test function to the next; nothing in this class sets them.
    RecordingReplyUi ui;

    // Puts one tag's pairs into the parser and dispatches it, as the walk does.
    void tag(const QString& key, const QString& value,
             const QList<QPair<QString, QString>>& more = {}) {
        // Every name and value slot is emptied first so pairs from the previous call cannot leak
        // in; for example, a vtk_error sent without a code must find an empty name at index 1.
        for (auto& s : parser.Tag_Names) s.clear();
        for (auto& s : parser.Tag_Values) s.clear();
        // The key goes at index 0 and the extra pairs at 1, 2 and so on, because the dispatch
        // reads them by position: in messageLineEntries a colour counts only in third place.
        parser.Tag_Names[0] = key;
        parser.Tag_Values[0] = value;
        for (int i = 0; i < more.size(); ++i) {
            parser.Tag_Names[i + 1] = more[i].first;
            parser.Tag_Values[i + 1] = more[i].second;
        }
        // The same entry point the walk uses, with the recording UI receiving every effect.
        sorrel.Process_Server_Tag(parser, ui);
    }

private slots:
    // QtTest runs init before each test function and each data row, so fresh objects are assigned
    // and Logged_In is set so that logged-in-only keys act.
    void init() {
        sorrel = SorrelDefs1();
        parser = JXParseTagDefs1();
        ui.log.clear();
        // Clearing onLogOut keeps a handler set by an earlier test from running on a later logout.
        ui.onLogOut = nullptr;
        sorrel.Logged_In = true;
        sorrel.Clear_AM_Data();
    }

    // The rows show the encoding: underscore becomes %5F even in key names, '@' becomes %40, a
    // blank becomes %20 rather than '+', and non-ASCII goes out as UTF-8 bytes, e.g. ü as %C3%BC.
    // Letters, digits, '-', '.' and '~' stay as typed; ver is fixed at 1.05, and an empty id still
    // sends "c%5Fid=".
    void queryEncoding_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("query");
        QTest::newRow("underscore and at") << "a_b@c.d"
                                           << "x"
                                           << ""
                                           << "mbr%5Femail=a%5Fb%40c.d&mbr%5Fpw=x&ver=1.05&c%5Fid=";
        QTest::newRow("query characters in the password")
            << "m@x.io"
            << "p&w=1+2 #%"
            << "7"
            << "mbr%5Femail=m%40x.io&mbr%5Fpw=p%26w%3D1%2B2%20%23%25&ver=1.05&c%5Fid=7";
        QTest::newRow("non-ASCII as UTF-8")
            << "m@x.io"
            << "grüß€"
            << ""
            << "mbr%5Femail=m%40x.io&mbr%5Fpw=gr%C3%BC%C3%9F%E2%82%AC"
               "&ver=1.05&c%5Fid=";
        QTest::newRow("unreserved kept") << "a-b.c~d@e"
                                         << "AZaz09"
                                         << "id_1"
                                         << "mbr%5Femail=a-b.c~d%40e&mbr%5Fpw=AZaz09&ver=1.05"
                                            "&c%5Fid=id%5F1";
    }
    void queryEncoding() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        QFETCH(QString, id);
        QFETCH(QString, query);
        QCOMPARE(MemberProtocol::buildQuery(email, pw, id), query);
        // Whatever was typed arrives as typed once the server decodes the query.
        QUrlQuery q(query);
        // Because '&', '=' and '+' in the password are encoded, decoding yields exactly four items
        // in order rather than splitting the password into extra keys.
        const auto items = q.queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0], qMakePair(QStringLiteral("mbr_email"), email));
        QCOMPARE(items[1], qMakePair(QStringLiteral("mbr_pw"), pw));
        QCOMPARE(items[2], qMakePair(QStringLiteral("ver"), QStringLiteral("1.05")));
        QCOMPARE(items[3], qMakePair(QStringLiteral("c_id"), id));
    }

    // requestPath prefixes /corvane/index.php?, the header block is one form content-type line
    // ending in CRLF, and expiryText gives scheme, host and port with no trailing slash.
    void requestAddresses() {
        QVERIFY(MemberProtocol::requestPath("a", "b", "")
                    .startsWith("/corvane/index.php?mbr%5Femail=a&"));
        QCOMPARE(MemberProtocol::requestHeaders(),
                 QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"));
        const QUrl base(QStringLiteral("http://127.0.0.1:8765"));
        QCOMPARE(MemberProtocol::clientPageAddress(base),
                 QStringLiteral("http://127.0.0.1:8765/client/"));
        QCOMPARE(MemberProtocol::expiryText(QUrl(QStringLiteral("http://svc.test:81/"))),
                 QStringLiteral("You're account has Expired: to re-new your subscription please go "
                                "to http://svc.test:81"));
    }

    // Empty and all-blank replies count as NoReply, but "\r\n" is taken as content. The error-page
    // phrase is matched in any case, even inside a tag value. The two failure status texts differ
    // in the capital of "Internet".
    void verdict_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("status");
        QTest::newRow("empty") << "" << int(Verdict::NoReply) << "can't connect to the internet.";
        QTest::newRow("blanks") << "    " << int(Verdict::NoReply)
                                << "can't connect to the internet.";
        QTest::newRow("line breaks are content")
            << "\r\n"
            << int(Verdict::Taken) << "Database Transfer Completed.";
        QTest::newRow("error page any case")
            << "<html>The PAGE Cannot be displayed</html>" << int(Verdict::PageCannot)
            << "can't connect to the Internet.";
        QTest::newRow("inside an admin message")
            << "<vtk_admin_msg='this page cannot load'>" << int(Verdict::PageCannot)
            << "can't connect to the Internet.";
        QTest::newRow("tags") << "<vtk_cb='x'>" << int(Verdict::Taken)
                              << "Database Transfer Completed.";
    }
    void verdict() {
        QFETCH(QString, reply);
        QFETCH(int, verdict);
        QFETCH(QString, status);
        QCOMPARE(int(MemberProtocol::judgeReply(reply)), verdict);
        // statusText is fed the expected verdict, not the judged one, so each row checks both
        // functions on their own.
        QCOMPARE(MemberProtocol::statusText(Verdict(verdict)), status);
    }

    void unescape_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("tilde") << "it~s"
                               << "it's";
        QTest::newRow("escaped quote") << "it\\SQs"
                                       << "it's";
        QTest::newRow("backslash") << "a\\\\b"
                                   << "a\\b";
        QTest::newRow("equals, less, greater") << "a\\EQLb\\LTc\\GT"
                                               << "a=b<c>";
        QTest::newRow("double backslash then SQ") << "\\\\SQ"
                                                  << "'";
        QTest::newRow("case matters") << "\\sq\\lt"
                                      << "\\sq\\lt";
    }
    void unescape() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SorrelDefs1::Unescape_Value(in), out);
    }

    // The second level arrives after logging out and must not be shown.
    void memberLevelOnlyWhileLoggedIn() {
        tag("vtk_mbr_level", "deluxe");
        sorrel.Logged_In = false;
        tag("vtk_mbr_level", "standard");
        QCOMPARE(ui.log, QStringList{"level:deluxe"});
    }

    // The first tag, 1.05, gives no message. A new version is announced once, with the client page
    // address the UI holds, and repeats stay silent until Last_Client_Version is cleared.
    void clientVersionAnnouncedOnce() {
        tag("vtk_client_version", "1.05");
        QVERIFY(ui.log.isEmpty());
        tag("vtk_client_version", "1.06");
        tag("vtk_client_version", "1.06");
        QCOMPARE(ui.log,
                 QStringList{"admin:Version 1.06 is now available\r\nPlease visit:\r\n"
                             "http://svc.test/client/\r\nto update you're version and then log-in "
                             "again, thank you."});
        sorrel.Last_Client_Version.clear();  // what a click of the log-in button does
        tag("vtk_client_version", "1.06");
        QCOMPARE(ui.log.size(), 2);
    }

    // A message equal to the previous one is not shown again. An empty one is shown because it
    // differs. "[alarm_test]" is replaced by a test text and sets Alarm_Trigger to 2.
    void adminMessages() {
        tag("vtk_admin_msg", "hello");
        tag("vtk_admin_msg", "hello");
        tag("vtk_admin_msg", "");
        tag("vtk_admin_msg", "[alarm_test]");
        QCOMPARE(ui.log, (QStringList{"admin:hello", "admin:", "admin:[This is only a test.]"}));
        QCOMPARE(sorrel.Alarm_Trigger, 2);
    }

    // Only lower-case "yes" sets Conn_State to 4, and key names are case-sensitive, so the empty
    // key and VTK_CB do nothing. Of these keys, only the server time stamp reaches the UI; the
    // banner address logs nothing.
    void accessDeniedAndSimpleKeys() {
        tag("vtk_access_denied", "Yes");
        QCOMPARE(int(sorrel.Conn_State), 0);
        tag("vtk_access_denied", "yes");
        QCOMPARE(int(sorrel.Conn_State), 4);
        tag("vtk_client_id", "C42");
        tag("vtk_server_ts", "14h23");
        tag("vtk_cb", "frxEURUSD Up_ 14h30GMT");
        tag("vtk_banner_url", "http://x");
        tag("", "ignored");
        tag("VTK_CB", "ignored");
        QCOMPARE(sorrel.Client_ID, QStringLiteral("C42"));
        QCOMPARE(sorrel.Server_TS, QStringLiteral("14h23"));
        QCOMPARE(sorrel.CB_Text, QStringLiteral("frxEURUSD Up_ 14h30GMT"));
        QCOMPARE(ui.log, QStringList{"ts:14h23"});
    }

    // With 150 of each sent, the counts stop at 146. Indexes 0 to 145 keep the first values and
    // the rest are dropped. Clear_Server_Data then zeroes the counts, empties the entries and
    // clears the parser's tag names.
    void signalListsDropPast146() {
        for (int i = 0; i < 150; ++i) {
            tag("vtk_ab", QString::number(i));
            tag("vtk_eb", QString::number(i));
        }
        QCOMPARE(sorrel.AB_Count, 146);
        QCOMPARE(sorrel.EB_Count, 146);
        QCOMPARE(sorrel.AB_Bets[145], QStringLiteral("145"));
        QCOMPARE(sorrel.EB_Bets[0], QStringLiteral("0"));
        sorrel.Clear_Server_Data(parser);
        QCOMPARE(sorrel.AB_Count, 0);
        QVERIFY(sorrel.AB_Bets[145].isEmpty());
        QVERIFY(parser.Tag_Names[0].isEmpty());
    }

    // The rows show how the code is read. It is trimmed (" 1" works) and rounded half to even, so
    // 1.5 and 2.5 both give 2. A missing or non-numeric value gives 0, and one beyond int range
    // clamps to 2147483647. The box always comes first; a logout follows only for codes 1 and 2,
    // and only while logged in.
    void errorTag_data() {
        QTest::addColumn<bool>("secondPair");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<bool>("logsOut");
        QTest::newRow("code 2 logs out") << true << "2" << true << 2 << true;
        QTest::newRow("code 1 logs out") << true << " 1" << true << 1 << true;
        QTest::newRow("code 3 stays") << true << "3" << true << 3 << false;
        QTest::newRow("1.5 rounds to 2") << true << "1.5" << true << 2 << true;
        QTest::newRow("2.5 rounds to 2") << true << "2.5" << true << 2 << true;
        QTest::newRow("no second pair") << false << "" << true << 0 << false;
        QTest::newRow("not a number") << true << "abc" << true << 0 << false;
        // A negative code is kept as sent: polling goes on (only 0 and above stop it).
        QTest::newRow("negative") << true << "-7" << true << -7 << false;
        QTest::newRow("huge") << true << "99999999999999" << true << 2147483647 << false;
        QTest::newRow("already logged out") << true << "1" << false << 1 << false;
    }
    void errorTag() {
        QFETCH(bool, secondPair);
        QFETCH(QString, code);
        QFETCH(bool, loggedIn);
        QFETCH(int, errorCode);
        QFETCH(bool, logsOut);
        sorrel.Logged_In = loggedIn;
        if (secondPair)
            tag("vtk_error", "Bad password", {{"code", code}});
        else
            tag("vtk_error", "Bad password");
        QCOMPARE(sorrel.Error_Msg, QStringLiteral("Bad password"));
        QCOMPARE(sorrel.Error_Code, errorCode);
        QStringList expected{"box:Bad password"};
        if (logsOut) expected << "logout";
        QCOMPARE(ui.log, expected);
    }

    // Any value but "yes" sets status 2: here "no" and "nope". Each time, the acct line is
    // followed by a re-show of the expiry and date labels. A stored expiry of 99-Dec-99 is
    // displayed as *LIFETIME on its own tag, but re-shown raw by the acct key. The date re-shows
    // empty even after vtk_date was sent.
    void accountLabelsLastWriterWins() {
        tag("vtk_acct_active", "no");
        tag("vtk_exp_date", "01-Jan-27");
        tag("vtk_date", "01-Jan-26");
        QCOMPARE(sorrel.Acct_Status, 2);
        QCOMPARE(ui.log, (QStringList{"acct:Account Status: In-active", "exp:Expires: ", "date:",
                                      "exp:Expires: 01-Jan-27", "date:01-Jan-26"}));
        ui.log.clear();
        tag("vtk_exp_date", "99-Dec-99");
        tag("vtk_acct_active", "nope");
        QCOMPARE(ui.log, (QStringList{"exp:Expires: *LIFETIME", "acct:Account Status: In-active",
                                      "exp:Expires: 99-Dec-99", "date:"}));
        // Nothing but the key itself changes the status again.
        sorrel.Clear_Server_Data(parser);
        QCOMPARE(sorrel.Acct_Status, 2);
        tag("vtk_acct_active", "yes");
        QCOMPARE(sorrel.Acct_Status, 1);
        tag("vtk_exp_date", "none");
        // "none" is stored as N/A, not shown raw.
        QCOMPARE(sorrel.Mbr_Exp_Date, QStringLiteral("N/A"));
        QCOMPARE(ui.log.last(), QStringLiteral("exp:Expires: N/A"));
    }

    // Message and link values are trimmed and unescaped; the colour is only trimmed. AM_Last is
    // the index of the last entry, so three entries give 2, and only am_clear with "yes" resets
    // the line state.
    void messageLineEntries() {
        tag("am_dat", " one \\EQL ", {{"am_lnk", " http://a/?x\\EQL1 "}, {"am_clr", " Orange~ "}});
        tag("am_dat", "two", {{"am_clr", "red"}});
        tag("am_dat", "three");
        QCOMPARE(sorrel.AM_Last, 2);
        QCOMPARE(sorrel.AM_Msgs[0], QStringLiteral("one ="));
        QCOMPARE(sorrel.AM_Links[0], QStringLiteral("http://a/?x=1"));
        QCOMPARE(sorrel.AM_Colors[0], QStringLiteral("Orange~"));  // colours are not unescaped
        QVERIFY(sorrel.AM_Links[1].isEmpty());
        QVERIFY(sorrel.AM_Colors[1].isEmpty());  // a colour must stand third
        QCOMPARE(sorrel.Get_Last_AM_Index(), 2);
        tag("am_clear", "no");
        QCOMPARE(sorrel.AM_Last, 2);
        tag("am_clear", "yes");
        QCOMPARE(sorrel.AM_Last, -1);
        QCOMPARE(sorrel.Get_Last_AM_Index(), -1);
        QCOMPARE(sorrel.AM_Char_Pos, 1);
        QCOMPARE(sorrel.AM_Index, -1);
    }

    // Of 260 entries, indexes 0 to 255 (256 entries) are kept. Get_Last_AM_Index reports the index
    // before the first empty message, so emptying entry 7 gives 6.
    void messageLineDropsPast255() {
        for (int i = 0; i < 260; ++i) tag("am_dat", QStringLiteral("m%1").arg(i));
        QCOMPARE(sorrel.AM_Last, 255);
        QCOMPARE(sorrel.AM_Msgs[255], QStringLiteral("m255"));
        QCOMPARE(sorrel.Get_Last_AM_Index(), 255);
        sorrel.AM_Msgs[7].clear();
        QCOMPARE(sorrel.Get_Last_AM_Index(), 6);
    }

    // vtk_am_update appends its value to Tag_Buf only when it differs from Last_AM_Update, so the
    // second identical block adds nothing.
    void amUpdateAppendsChangedBlockOnly() {
        parser.Tag_Buf = QStringLiteral("<x>");
        tag("vtk_am_update", "<am_clear='yes'>");
        QCOMPARE(parser.Tag_Buf, QStringLiteral("<x><am_clear='yes'>"));
        tag("vtk_am_update", "<am_clear='yes'>");
        QCOMPARE(parser.Tag_Buf, QStringLiteral("<x><am_clear='yes'>"));
        // A reply that keeps growing its own walk is cut off.
        parser.Tag_Buf = QString(SorrelDefs1::MaxTagBufChars - 2, QLatin1Char(' '));
        // At MaxTagBufChars - 2 characters, three more would pass the limit, so nothing is
        // appended, yet Last_AM_Update still records the value.
        tag("vtk_am_update", "abc");
        QCOMPARE(parser.Tag_Buf.size(), SorrelDefs1::MaxTagBufChars - 2);
        QCOMPARE(sorrel.Last_AM_Update, QStringLiteral("abc"));
    }

    // Only per-reply fields such as Error_Code (back to -1) and CB_Text are reset; account status,
    // time stamp, id, last message, last alarm tag, trigger and message lines survive.
    void clearServerDataKeepsPersistentState() {
        sorrel.Acct_Status = 2;
        sorrel.Server_TS = "10h00";
        sorrel.Client_ID = "id";
        sorrel.Last_Admin_Msg = "m";
        sorrel.Last_CB_Time = "t";
        sorrel.Alarm_Trigger = 1;
        sorrel.AM_Msgs[0] = "keep";
        sorrel.Error_Code = 3;
        sorrel.CB_Text = "cb";
        sorrel.Clear_Server_Data(parser);
        QCOMPARE(sorrel.Error_Code, -1);
        QVERIFY(sorrel.CB_Text.isEmpty());
        QCOMPARE(sorrel.Acct_Status, 2);
        QCOMPARE(sorrel.Server_TS, QStringLiteral("10h00"));
        QCOMPARE(sorrel.Client_ID, QStringLiteral("id"));
        QCOMPARE(sorrel.Last_Admin_Msg, QStringLiteral("m"));
        QCOMPARE(sorrel.Last_CB_Time, QStringLiteral("t"));
        QCOMPARE(sorrel.Alarm_Trigger, 1);
        QCOMPARE(sorrel.AM_Msgs[0], QStringLiteral("keep"));
    }

    // The rows pin the rule. The stamp's minute units must be 0 to 4, and the tag's minute tens
    // must be the stamp's tens plus one, wrapping from 5 to the next hour and from 23h to 00h. The
    // tag's minute units do not matter: 14h20 against 14h39 alerts, while 14h23 against 14h40 is
    // two blocks away and does not.
    void alarmWindow_data() {
        QTest::addColumn<QString>("ts");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("alerts");
        QTest::newRow("14h23 / 14h30") << "14h23"
                                       << "14h30GMT" << true;
        QTest::newRow("14h25 / 14h30: minute units 5") << "14h25"
                                                       << "14h30GMT" << false;
        QTest::newRow("14h23 / 14h40: two blocks") << "14h23"
                                                   << "14h40GMT" << false;
        QTest::newRow("14h53 / 15h05 across the hour") << "14h53"
                                                       << "15h05GMT" << true;
        QTest::newRow("23h51 / 00h02 across midnight") << "23h51"
                                                       << "00h02GMT" << true;
        QTest::newRow("14h53 / 14h05 same hour") << "14h53"
                                                 << "14h05GMT" << false;
        QTest::newRow("14h20 / 14h39 first minute") << "14h20"
                                                    << "14h39GMT" << true;
        QTest::newRow("14h24 / 14h30 last minute") << "14h24"
                                                   << "14h30GMT" << true;
        QTest::newRow("14h33 / 14h30 tag passed") << "14h33"
                                                  << "14h30GMT" << false;
        QTest::newRow("13h23 / 14h30 other hour") << "13h23"
                                                  << "14h30GMT" << false;
        QTest::newRow("14h43 / 14h50") << "14h43"
                                       << "14h50GMT" << true;
        QTest::newRow("tag minute tens 6") << "14h53"
                                           << "14h60GMT" << false;
        QTest::newRow("empty time stamp") << ""
                                          << "00h10GMT" << true;  // 0, 0, 0 reads as 00h00
        QTest::newRow("garbage") << "ab"
                                 << "cd" << false;
    }
    void alarmWindow() {
        QFETCH(QString, ts);
        QFETCH(QString, tag);
        QFETCH(bool, alerts);
        QCOMPARE(SorrelDefs1::Is_CB_Alarm_Time(ts, tag), alerts);
    }

    // Check_New_CB_Alarm looks for GMT in any case and needs five characters before it; "4h30GMT"
    // has only four. It takes those five plus GMT as the tag, e.g. "14h30GMT" out of the longer
    // text. With the stamp at 14h23, a tag in the window sets the trigger to 1 and is remembered.
    void alarmTrigger_data() {
        QTest::addColumn<QString>("cb");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("lastTag");
        QTest::newRow("tag found") << "frxEURUSD Up_ 14h30GMT entry" << 1 << "14h30GMT";
        QTest::newRow("lower-case gmt") << "frxEURUSD 14h30gmt" << 1 << "14h30gmt";
        QTest::newRow("outside the window") << "frxEURUSD 14h40GMT" << 0 << "";
        QTest::newRow("no GMT") << "frxEURUSD 14h30" << 0 << "";
        QTest::newRow("GMT at the start") << "GMT 14h30GMT" << 0 << "";
        QTest::newRow("GMT at the fifth character") << "4h30GMT" << 0 << "";
        QTest::newRow("GMT at the sixth character") << "14h30GMT" << 1 << "14h30GMT";
    }
    void alarmTrigger() {
        QFETCH(QString, cb);
        QFETCH(int, trigger);
        QFETCH(QString, lastTag);
        sorrel.Server_TS = "14h23";
        sorrel.CB_Text = cb;
        sorrel.Check_New_CB_Alarm();
        QCOMPARE(sorrel.Alarm_Trigger, trigger);
        QCOMPARE(sorrel.Last_CB_Time, lastTag);
    }

    // At 14h18 the 14h30 tag is two blocks ahead, so nothing fires and nothing is remembered; at
    // 14h21 it fires. The remembered tag then blocks repeats until Last_CB_Time is cleared.
    void alarmOncePerTag() {
        sorrel.Server_TS = "14h18";
        sorrel.CB_Text = "EURUSD 14h30GMT";
        sorrel.Check_New_CB_Alarm();
        QCOMPARE(sorrel.Alarm_Trigger, 0);  // early: nothing remembered
        sorrel.Server_TS = "14h21";
        sorrel.Check_New_CB_Alarm();
        QCOMPARE(sorrel.Alarm_Trigger, 1);
        sorrel.Alarm_Trigger = 0;
        sorrel.Check_New_CB_Alarm();
        QCOMPARE(sorrel.Alarm_Trigger, 0);
        sorrel.Last_CB_Time.clear();  // a new log-in
        sorrel.Check_New_CB_Alarm();
        QCOMPARE(sorrel.Alarm_Trigger, 1);
    }
};

// A QCoreApplication main with no widgets, since the UI here is only the recording stub.
QTEST_GUILESS_MAIN(TstMemberDispatch)
#include "tst_member_dispatch.moc"

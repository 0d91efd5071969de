// The log-in button, the poll machine, the member request's faults and the alert step, on the
// whole main window against a scripted loopback service. The poll timer is driven by hand on the
// fake clock.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include "MainWindowProbe.h"
#include "ScriptedHttpServer.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"
#include "member/MemberTransfer.h"
#include "member/SorrelDefs1.h"
#include "news/NewsSubsystem.h"
#include "platform/ImageBox.h"
#include "platform/WindowZOrder.h"

using Srv = ScriptedHttpServer;

namespace {

// One full service reply, each tag on its own CRLF line: client id, server time 14h10, level,
// active account, dates, the three signal boxes' texts and the admin message. The current signal
// carries the tag 14h30GMT.
const QByteArray kReply =
    "<vtk_client_id='CID7'>\r\n<vtk_server_ts='14h10'>\r\n<vtk_mbr_level='deluxe'>\r\n"
    "<vtk_acct_active='yes'>\r\n<vtk_date='13-Dec-26'>\r\n<vtk_exp_date='13-Dec-27'>\r\n"
    "<vtk_cb='frxEURUSD Up_ 1.0950 14h30GMT'>\r\n<vtk_ab='GBPUSD Up_ 1.2650'>\r\n"
    "<vtk_eb='AUDUSD Down_ WIN'>\r\n<vtk_admin_msg='Welcome'>\r\n";

// A reply whose current signal alerts: server at 14h23, tag 14h30GMT.
QByteArray alertReply() {
    QByteArray r = kReply;
    // Only the server time changes, to seven minutes before the 14h30 tag. The alert tests rely on
    // this reply arming Alarm_Trigger.
    r.replace("14h10", "14h23");
    return r;
}

// The news pages are not this test's business: they read empty without a request.
struct NoPages : PageLoader {
    // Ignores whatever is asked, so every news page reads empty.
    QString fetch(const QString&, int) override { return {}; }
};

// One whole program against a scripted service: the test platform, an Application built for the
// service's base address, the main window loaded hidden, and the connection state it updates.
struct Client {
    TestPlatform tp;
    NoPages noPages;
    std::unique_ptr<Application> app;
    frmMainlayout* w = nullptr;
    SorrelDefs1* s = nullptr;

    explicit Client(const QString& base) {
        app = std::make_unique<Application>(tp.make(QUrl(base)));
        // Set before any log-in, so news pages come from NoPages.
        app->news().setPageLoader(&noPages);
        w = app->forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
        // Points into the connection subsystem's state, which the tests read directly.
        s = &app->connection().state();
    }
    void login(const QString& email = QStringLiteral("m_1@x.io"),
               const QString& pw = QStringLiteral("secret")) {
        ui(w).txtEmail->setText(email);
        ui(w).txtPW->setText(pw);
        // The click sends the first member request and waits for it, so its reply has been applied
        // by the time login returns.
        w->cmdActivate_Click();
        // The click starts tmrStatus. Stopping it leaves every tick to tick(), so no real timer
        // races the fake clock.
        ui(w).tmrStatus->stop();  // the test drives the ticks
    }
    // Calls the poll timer's handler directly, one tick per call.
    void tick() { w->tmrStatus_Timer(); }
    // From state 1 (or 4): the wait, counted on the fake clock, then the tick that polls.
    void cycle(int seconds = 10) {
        // As traced in pollWaitsTenClockChanges: this tick starts the wait, each one-second
        // advance with its tick counts one clock change, and the final tick sends the request.
        // With the default 10 that gives 12 ticks and leaves state 1 after a good reply.
        tick();
        for (int i = 0; i < seconds; ++i) {
            tp.clock->advanceMs(1000);
            tick();
        }
        tick();
    }
    QString status() const { return ui(w).lblStatus->text(); }
    QString adminText() const { return ui(w).txtAdminMsg->toPlainText(); }
};

}  // namespace

// Each test makes its service before its Client, so the Client is destroyed first when the test
// returns.
class TstMemberPolling : public QObject {
    Q_OBJECT

private slots:
    // A password of "none", even with blanks around it, is refused like an empty one, yet "None"
    // logs in. A blank alone counts as content in both fields.
    void loginNeedsEmailAndPassword_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<bool>("logsIn");
        QTest::newRow("no e-mail") << ""
                                   << "pw" << false;
        QTest::newRow("no password") << "a@b"
                                     << "" << false;
        QTest::newRow("none with blanks") << "a@b"
                                          << "  none " << false;
        QTest::newRow("None") << "a@b"
                              << "None" << true;
        QTest::newRow("blanks count as content") << " "
                                                 << " " << true;
    }
    void loginNeedsEmailAndPassword() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        QFETCH(bool, logsIn);
        Srv srv;
        srv.script = {Srv::body(kReply)};
        Client c(srv.base());
        // A stale value that a refused log-in must clear.
        ui(c.w).lblGMT_TS->setText("old");
        c.login(email, pw);
        QCOMPARE(c.s->Logged_In, logsIn);
        // A refused log-in sends no request at all.
        QCOMPARE(srv.requestLines.size(), logsIn ? 1 : 0);
        if (!logsIn) QCOMPARE(ui(c.w).lblGMT_TS->text(), QString());
    }

    void loginShowsTheReplyAndLogoutResets() {
        Srv srv;
        srv.script = {Srv::body(kReply)};
        Client c(srv.base());
        // Blanks around both fields: the state keeps the values trimmed, while the e-mail box
        // keeps what was typed.
        ui(c.w).txtEmail->setText(" m_1@x.io ");
        ui(c.w).txtPW->setText(" p&w 1 ");
        c.w->cmdActivate_Click();
        QVERIFY(ui(c.w).tmrStatus->isActive());
        ui(c.w).tmrStatus->stop();
        QCOMPARE(c.status(), QStringLiteral("Database Transfer Completed."));
        QCOMPARE(ui(c.w).cmdActivate->text(), QStringLiteral("< Log-out"));
        QVERIFY(ui(c.w).txtEmail->isReadOnly() && ui(c.w).txtPW->isReadOnly());
        QCOMPARE(int(c.s->Conn_State), 1);
        QCOMPARE(c.s->Mbr_Email, QStringLiteral("m_1@x.io"));
        QCOMPARE(c.s->Mbr_PW, QStringLiteral("p&w 1"));
        QCOMPARE(c.s->Client_ID, QStringLiteral("CID7"));
        QCOMPARE(c.s->Mbr_Level, QStringLiteral("deluxe"));
        QCOMPARE(ui(c.w).lblGMT_TS->text(), QStringLiteral("14h10"));
        QCOMPARE(ui(c.w).lblacct->text(), QStringLiteral("Account Status: Active"));
        QCOMPARE(ui(c.w).lblExpDate->text(), QStringLiteral("Expires: 13-Dec-27"));
        QCOMPARE(ui(c.w).lblDate->text(), QStringLiteral("13-Dec-26"));
        QVERIFY(ui(c.w).txtCB->toPlainText().contains(QStringLiteral("14h30GMT")));
        QVERIFY(ui(c.w).txtAB[0]->toPlainText().contains(QStringLiteral("GBPUSD")));
        QVERIFY(ui(c.w).txtEB[0]->toPlainText().contains(QStringLiteral("AUDUSD")));
        QCOMPARE(c.adminText(), QStringLiteral("Welcome"));
        // The trimmed password goes out percent-encoded, "&" as %26 and the blank as %20, and the
        // ver field follows it.
        QVERIFY2(srv.requestLines[0].contains("pw=p%26w%201&ver=1.05&c"), srv.requestLines[0]);

        // The next request sends the client id back.
        c.cycle();
        QCOMPARE(srv.requestLines.size(), 2);
        // CID7 from the first reply goes back as id on the next poll.
        QVERIFY2(srv.requestLines[1].contains("id=CID7"), srv.requestLines[1]);

        c.w->cmdActivate_Click();
        QCOMPARE(c.status(), QStringLiteral("Logged out"));
        QVERIFY(!c.s->Logged_In);
        QVERIFY(!ui(c.w).tmrStatus->isActive());
        QCOMPARE(ui(c.w).cmdActivate->text(), QStringLiteral("Log-in >"));
        QVERIFY(!ui(c.w).txtEmail->isReadOnly() && !ui(c.w).txtPW->isReadOnly());
        QCOMPARE(ui(c.w).txtPW->text(), QString());
        QCOMPARE(ui(c.w).txtEmail->text(), QStringLiteral(" m_1@x.io "));
        // Log-out resets the level to "none", empties the password box and the parser's Tag_Buf,
        // and leaves the e-mail box as typed.
        QCOMPARE(c.s->Mbr_Level, QStringLiteral("none"));
        QVERIFY(c.app->parser().Tag_Buf.isEmpty());
        QCOMPARE(c.s->Client_ID, QStringLiteral("CID7"));  // kept for the run
    }

    // The wait counts clock changes, not elapsed seconds: with i at 5 the clock jumps 7 s, yet the
    // dots grow by only one.
    void pollWaitsTenClockChanges() {
        Srv srv;
        srv.script = {Srv::body(kReply)};
        Client c(srv.base());
        c.login();
        c.tick();
        QCOMPARE(c.status(), QStringLiteral("Connected"));
        c.tick();  // the clock has not moved: nothing counted
        QCOMPARE(c.status(), QStringLiteral("Connected."));
        for (int i = 1; i <= 9; ++i) {
            c.tp.clock->advanceMs(i == 5 ? 7000 : 1000);  // a late tick counts once
            c.tick();
            QCOMPARE(c.status(), QStringLiteral("Connected") + QString(i + 1, '.'));
        }
        QCOMPARE(srv.requestLines.size(), 1);
        c.tp.clock->advanceMs(1000);
        c.tick();  // the tenth change: the request goes out at the next tick
        // State 3 has no request yet. The send comes on the following tick, after which the state
        // is back to 1.
        QCOMPARE(int(c.s->Conn_State), 3);
        QCOMPARE(srv.requestLines.size(), 1);
        c.tick();
        QCOMPARE(srv.requestLines.size(), 2);
        QCOMPARE(int(c.s->Conn_State), 1);
        QCOMPARE(c.status(), QStringLiteral("Database Transfer Completed."));
    }

    // Denied replies put the machine in state 4. Its wait is fifteen changes, shown as
    // "Connecting" with dots, and a normal reply returns it to state 1.
    void accessDeniedRetriesEveryFifteenSeconds() {
        Srv srv;
        srv.script = {Srv::body("<vtk_access_denied='yes'>"),
                      Srv::body("<vtk_access_denied='yes'>"), Srv::body(kReply)};
        Client c(srv.base());
        c.login();
        QCOMPARE(int(c.s->Conn_State), 4);
        c.tick();
        QCOMPARE(c.status(), QStringLiteral("Connecting"));
        for (int i = 0; i < 14; ++i) {
            c.tp.clock->advanceMs(1000);
            c.tick();
        }
        QCOMPARE(c.status(), QStringLiteral("Connecting") + QString(15, '.'));
        c.tp.clock->advanceMs(1000);
        c.tick();
        c.tick();
        // The second request meets the second scripted denial.
        QCOMPARE(srv.requestLines.size(), 2);
        QCOMPARE(int(c.s->Conn_State), 4);  // denied again
        c.cycle(15);
        QCOMPARE(srv.requestLines.size(), 3);
        QCOMPARE(int(c.s->Conn_State), 1);  // back to the ten-second cycle
    }

    void errorCodeAtLoginLogsOut() {
        Srv srv;
        srv.script = {Srv::body("<vtk_error='Bad password' code='2'>")};
        Client c(srv.base());
        c.login();
        // The error text appears in one message box with style 48 and an empty title, and the
        // log-in is undone to state 0.
        QCOMPARE(c.tp.boxes->shown.size(), 1);
        QCOMPARE(c.tp.boxes->shown[0].prompt, QStringLiteral("Bad password"));
        QCOMPARE(c.tp.boxes->shown[0].style, 48);
        QVERIFY(c.tp.boxes->shown[0].title.isEmpty());  // the program's title
        QVERIFY(!c.s->Logged_In);
        QCOMPARE(c.status(), QStringLiteral("Logged out"));
        QCOMPARE(int(c.s->Conn_State), 0);
        c.cycle();
        // State 0 never polls: the cycle sends nothing after the failed log-in.
        QCOMPARE(srv.requestLines.size(), 1);
    }

    // An error tag in a poll reply stops polling (state 0). Unlike at log-in, the member stays
    // logged in and the status line stays as it was.
    void errorTagDuringAPollStopsPolling() {
        Srv srv;
        srv.script = {Srv::body(kReply), Srv::body("<vtk_error='Maintenance' code='3'>"),
                      Srv::body(kReply)};
        Client c(srv.base());
        c.login();
        c.cycle();
        QCOMPARE(srv.requestLines.size(), 2);
        QVERIFY(c.s->Logged_In);
        QCOMPARE(int(c.s->Conn_State), 0);
        QCOMPARE(c.status(), QStringLiteral("Database Transfer Completed."));
        c.cycle();
        c.cycle();
        QCOMPARE(srv.requestLines.size(), 2);
    }

    void expiredAccount_data() {
        QTest::addColumn<bool>("atLogin");
        QTest::newRow("at log-in") << true;
        QTest::newRow("at a poll") << false;
    }
    void expiredAccount() {
        QFETCH(bool, atLogin);
        Srv srv;
        // An inactive account with its expiry date. At a poll it follows a normal log-in.
        const QByteArray expired = "<vtk_acct_active='no'><vtk_exp_date='01-Jan-26'>";
        srv.script = {Srv::body(atLogin ? expired : kReply), Srv::body(expired)};
        Client c(srv.base());
        c.login();
        if (!atLogin) c.cycle();
        QVERIFY(!c.s->Logged_In);
        QCOMPARE(c.status(), QStringLiteral("Logged out"));
        // The notice is added to the admin box and ends with the service's base address.
        QVERIFY(c.adminText().endsWith(
            QStringLiteral("You're account has Expired: to re-new your subscription please go "
                           "to ") +
            srv.base()));
        QCOMPARE(ui(c.w).lblacct->text(), QStringLiteral("Account Status: In-active"));
    }

    // fault indexes the list of faults below. status is the line expected after the failed poll:
    // HTTP error statuses give "Internet", failed connections and unusable bodies give "internet".
    // signalsKept tells whether the first signal box still shows the log-in's GBPUSD.
    void faultsKeepPolling_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("signalsKept");
        QTest::newRow("service down") << 0 << "can't connect to the internet." << true;
        QTest::newRow("page cannot be displayed") << 1 << "can't connect to the Internet." << true;
        QTest::newRow("reply of 100 KB") << 2 << "Database Transfer Completed." << false;
        QTest::newRow("cut off mid-tag") << 3 << "can't connect to the internet." << true;
        QTest::newRow("random bytes") << 4 << "Database Transfer Completed." << false;
        QTest::newRow("blank reply") << 5 << "can't connect to the internet." << true;
        QTest::newRow("connection dropped") << 6 << "can't connect to the internet." << true;
        // An error status is no reply, though its page holds tags: nothing of it is walked.
        QTest::newRow("HTTP 500 with tags") << 7 << "can't connect to the Internet." << true;
    }
    void faultsKeepPolling() {
        QFETCH(int, fault);
        QFETCH(QString, status);
        QFETCH(bool, signalsKept);
        // Held in a unique_ptr so that fault 0 can destroy the server mid-test.
        auto srv = std::make_unique<Srv>();
        const QString base = srv->base();
        QByteArray big;
        while (big.size() < 100 * 1024) big += "<vtk_ab='EURUSD Up_ 1.1'><vtk_admin_msg='x'>";
        QByteArray noise(4096, 0);
        QRandomGenerator gen(42);
        // The fixed seed 42 makes the noise the same on every run.
        for (auto& b : noise) b = char(gen.bounded(256));
        noise.replace('<', 'x');  // no tags at all, so the boxes empty
        // The raw step promises 40 bytes of body but sends 31 and then closes, so the reply ends
        // inside a tag.
        const QList<Srv::Step> faults = {
            Srv::close(),
            Srv::body("<html>The page cannot be displayed</html>", 404),
            Srv::body(big),
            Srv::raw("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n"
                     "<vtk_ab='x'><vtk_cb='half a tag"),
            Srv::body(noise),
            Srv::body("     "),
            Srv::close(),
            Srv::body("<vtk_cb=''><vtk_acct_active='yes'>", 500)};
        // The log-in meets a good reply first, so the boxes hold GBPUSD before the fault arrives.
        srv->script = {Srv::body(kReply)};
        Client c(base);
        c.login();
        srv->script = {faults[fault]};  // the last step repeats: every retry meets the fault
        if (fault == 0) srv.reset();    // nothing listens any more
        c.cycle();
        QCOMPARE(c.status(), status);
        QVERIFY(c.s->Logged_In);
        QCOMPARE(int(c.s->Conn_State), 1);  // the machine goes on
        QCOMPARE(ui(c.w).txtAB[0]->toPlainText().contains("GBPUSD"), signalsKept);
        if (fault == 2) QCOMPARE(c.s->AB_Count, 146);
        // Until a poll succeeds the status line never reads as connected: the failure stays up
        // through the countdown to the next try.
        const bool taken = status == QLatin1String("Database Transfer Completed.");
        // The first tick of the next wait: a taken reply restarts the "Connected" count, a failure
        // keeps its own text.
        c.tick();
        QCOMPARE(c.status(), taken ? QStringLiteral("Connected") : status);
        c.tp.clock->advanceMs(1000);
        c.tick();
        // Once the clock has moved, a failure's text gains " Retrying..".
        QCOMPARE(c.status(), taken ? QStringLiteral("Connected..") : status + " Retrying..");
        // Only while a server still listens, which is every fault but 0, can a good reply end the
        // failure.
        if (srv) {
            srv->script = {Srv::body(kReply)};
            c.cycle(9);  // one second of the wait has passed
            QCOMPARE(c.status(), QStringLiteral("Database Transfer Completed."));
            QVERIFY(ui(c.w).txtAB[0]->toPlainText().contains("GBPUSD"));
            c.tick();
            QCOMPARE(c.status(), QStringLiteral("Connected"));
        }
    }

    // While the poll's reply is held back 400 ms, a 30 ms timer fires ticks and direct
    // Send_Member_Query calls inside the wait. None of them may add a request, so only the log-in
    // and the one poll reach the service.
    void oneRequestAtATime() {
        Srv srv;
        srv.script = {Srv::body(kReply), Srv::late(kReply, 400), Srv::body(kReply)};
        Client c(srv.base());
        c.login();
        int nestedTicks = 0;
        QTimer poke;
        connect(&poke, &QTimer::timeout, [&] {
            ++nestedTicks;
            c.tick();                  // a poll tick while the request waits
            c.w->Send_Member_Query();  // and a direct second request
        });
        poke.start(30);
        c.cycle();
        poke.stop();
        // At least three nested attempts happened, so the count of 2 shows they were refused, not
        // that they never ran.
        QVERIFY(nestedTicks >= 3);
        QCOMPARE(srv.requestLines.size(), 2);
        QCOMPARE(int(c.s->Conn_State), 1);
        QCOMPARE(c.status(), QStringLiteral("Database Transfer Completed."));
    }

    // The log-out click lands 50 ms into the 300 ms delay of the poll's reply, and that late alert
    // reply must change nothing.
    void logoutDuringTheRequest() {
        Srv srv;
        srv.script = {Srv::body(kReply), Srv::late(alertReply(), 300)};
        Client c(srv.base());
        c.login();
        QTimer::singleShot(50, c.w, [&] { c.w->cmdActivate_Click(); });
        c.cycle();
        QVERIFY(!c.s->Logged_In);
        QCOMPARE(c.s->Mbr_Level, QStringLiteral("none"));  // the late reply's level is ignored
        QVERIFY(!ui(c.w).tmrStatus->isActive());
    }

    void alertStep_data() {
        QTest::addColumn<bool>("alarmOn");
        QTest::addColumn<int>("sound");
        QTest::addColumn<QString>("played");
        QTest::newRow("alarm on, bell") << true << 2 << "bell.wav";
        // Sound 7 plays coo-coo.wav, the same file alarmTest expects for sound 3.
        QTest::newRow("sound above 3 plays entry 0") << true << 7 << "coo-coo.wav";
        QTest::newRow("alarm off: no sound") << false << 1 << "";
    }
    void alertStep() {
        QFETCH(bool, alarmOn);
        QFETCH(int, sound);
        QFETCH(QString, played);
        Srv srv;
        srv.script = {Srv::body(alertReply()), Srv::body(alertReply())};
        Client c(srv.base());
        // Set before the log-in. With blinking off, nothing later ends the topmost placement.
        c.app->settings().Opt_Alarm_Sound = uint8_t(sound);
        c.app->settings().Opt_Screen_Blinking = 0;
        ui(c.w).chkAlarm->setChecked(alarmOn);
        QCOMPARE(c.s->Alarm_On, alarmOn);
        c.login();
        // The log-in's reply arms the alert but does not carry it out yet.
        QCOMPARE(c.s->Alarm_Trigger, 1);
        QVERIFY(!WindowZOrder::isTopmost(c.w));
        c.tick();  // the log-in's alert is carried out at the first tick
        QCOMPARE(c.s->Alarm_Trigger, 0);
        QVERIFY(WindowZOrder::isTopmost(c.w));
        QCOMPARE(c.tp.sound->played, played.isEmpty() ? QStringList() : QStringList{played});
        // Speech is checked only when the platform has a voice and the speech engine came up.
        if (c.tp.voice && c.app->speech().Speech_OK) {
            const QStringList spoken = c.tp.voice->spoken();
            QVERIFY(!spoken.isEmpty());
            QVERIFY2(spoken.last().startsWith(QStringLiteral("(Euro)(U,S,D) Up__")),
                     qPrintable(spoken.last()));
        }
        // The same tag in the next reply does not alert again.
        c.cycle();
        QCOMPARE(c.s->Alarm_Trigger, 0);
        // The repeated tag plays nothing more: the list keeps its one entry, or stays empty with
        // the alarm off.
        QCOMPARE(c.tp.sound->played.size(), played.isEmpty() ? 0 : 1);
        // Without blinking nothing ends the topmost placement.
        QVERIFY(WindowZOrder::isTopmost(c.w));
    }

    void alarmTest() {
        Srv srv;
        QByteArray test = kReply;  // no signal due, so only the test arms the alert
        // Replacing the admin message with [alarm_test] is what arms the alert in the second
        // reply.
        test.replace("Welcome", "[alarm_test]");
        srv.script = {Srv::body(kReply), Srv::body(test)};
        Client c(srv.base());
        c.app->settings().Opt_Alarm_Sound = 3;
        c.login();
        c.w->cmdMsgOk_Click();
        c.cycle();  // the alert is carried out in the poll's own tick
        // boxText reads the box with CRLF line ends. Two lines are expected, the first with a
        // final period and the second without.
        QCOMPARE(frmMainlayout::boxText(ui(c.w).txtAdminMsg),
                 QStringLiteral("[This is only a test.]\r\n[This is only a test]"));
        QCOMPARE(c.tp.sound->played, QStringList{"coo-coo.wav"});  // whatever sound is chosen
        QCOMPARE(c.s->Alarm_Trigger, 0);
    }

    // With blinking on, the alert restores the minimized window. Then 60 timer calls each toggle
    // the logo, and the 61st hides it, clears Blink_On and Blink_Restored, and ends the topmost
    // placement.
    void blinkingRestoresOnceAndEnds() {
        Srv srv;
        srv.script = {Srv::body(alertReply())};
        Client c(srv.base());
        c.app->settings().Opt_Screen_Blinking = 1;
        c.w->show();
        c.w->showMinimized();
        c.login();
        c.tick();
        QVERIFY(!c.w->isMinimized());
        QCOMPARE(int(st(c.w).Blink_Restored), 1);
        QCOMPARE(int(st(c.w).Blink_On), 1);
        // Stopped so that each flip comes from a direct tmrBlink_Timer call.
        ui(c.w).tmrBlink->stop();
        int flips = 0;
        bool shown = ui(c.w).imgLogo->isVisible();
        for (int i = 0; i < 60; ++i) {
            c.w->tmrBlink_Timer();
            if (ui(c.w).imgLogo->isVisible() != shown) ++flips;
            shown = ui(c.w).imgLogo->isVisible();
        }
        QCOMPARE(flips, 60);
        QVERIFY(WindowZOrder::isTopmost(c.w));
        c.w->tmrBlink_Timer();
        QVERIFY(!ui(c.w).imgLogo->isVisible());
        QCOMPARE(int(st(c.w).Blink_On), 0);
        QCOMPARE(int(st(c.w).Blink_Restored), 0);
        QVERIFY(!WindowZOrder::isTopmost(c.w));
    }

    // The window is unloaded 50 ms into the 300 ms delay of the poll's reply. The test passes once
    // the window object has been deleted within TimeBounds::NeverMs.
    void closingTheWindowDuringTheRequest() {
        Srv srv;
        srv.script = {Srv::body(kReply), Srv::late(kReply, 300)};
        Client c(srv.base());
        c.login();
        QPointer<frmMainlayout> w = c.w;
        QTimer::singleShot(50, [&] { c.app->forms().unload(FormId::frmMainlayout); });
        c.tick();
        for (int i = 0; i < 10; ++i) {
            c.tp.clock->advanceMs(1000);
            c.tick();
        }
        c.tick();  // waits, the window goes meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), TimeBounds::NeverMs);
    }

    // Last: quitting while the request waits on a silent service ends the program's event loop
    // at once, not after the request's time limit (10 s, twice with the retry).
    void quitDuringTheRequestEndsPromptly() {
        Srv srv;
        srv.script = {Srv::silent()};
        Client c(srv.base());
        QElapsedTimer t;
        bool returned = false;
        // The log-in runs inside the event loop started below, so the quit at 300 ms lands while
        // it waits on the silent service.
        QTimer::singleShot(0, [&] {
            t.start();
            c.login();
            returned = true;
        });
        constexpr int quitMs = 300;
        QTimer::singleShot(quitMs, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        // login returned, so its wait gave up once the loop was told to quit.
        QVERIFY(returned);
        // Soon after the quit, far within the attempt's limit.
        static_assert(quitMs + TimeBounds::BusyMarginMs < MemberTransfer::AttemptTimeoutMs);
        QVERIFY2(t.elapsed() < quitMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
        QCOMPARE(srv.requestLines.size(), 1);  // no retry after the quit
    }
};

// AA_ShareOpenGLContexts is set before the QApplication is constructed, as Qt requires for this
// attribute, and then QTest::qExec runs the tests.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstMemberPolling t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_member_polling.moc"

// Tests of corvane-service: the member script's replies as the client reads them, the alert
// window of its signals, query and form decoding, the feed pages' markers, the SMS script, the
// scripting surface (raw replies, faults, records) and loopback-only listening.
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "CorvaneService.h"
#include "FeedMarkers.h"
#include "FeedPages.h"
#include "ReplyWalk.h"
#include "ServicePaths.h"
#include "SignalBoard.h"
#include "TagText.h"
#include "TimeBounds.h"
#include "corvane_config.h"

namespace {

// Fixes the day so that tests vary only the time of day. Seconds default to zero, and the stamps
// show only hours and minutes (00:00:59 reads 00h00 below).
QDateTime utc(int h, int m, int s = 0) {
    return QDateTime(QDate(2026, 12, 13), QTime(h, m, s), Qt::UTC);
}

// The query as the client sends it: keys with "%5F", values percent-encoded (UTF-8), "_" too.
QByteArray memberQuery(const QString& email, const QString& pw, const QString& cid = QString()) {
    // An empty exclude list with "_" forced into the include list, so an underscore goes out as
    // %5F like the keys. For example, first_last becomes first%5Flast, and '@' is encoded as %40.
    auto enc = [](const QString& v) { return QUrl::toPercentEncoding(v, QByteArray(), "_"); };
    // c_id is always sent, empty when no id is known yet, and the service must read that as an
    // empty field.
    return "mbr%5Femail=" + enc(email) + "&mbr%5Fpw=" + enc(pw) + "&ver=1.05&c%5Fid=" + enc(cid);
}

// The SMS body as the client builds it: values unchanged, then "_" and "@" encoded.
QByteArray smsBody(const QString& email, const QString& pw, const QString& auth,
                   const QString& cell, const QString& cmd) {
    // The multi-string arg() fills all five places in one pass, so a value holding text such as %2
    // is not substituted again.
    QString body =
        QStringLiteral("email=%1&pw=%2&auth=%3&cell=%4&cmd=%5").arg(email, pw, auth, cell, cmd);
    body.replace(QLatin1String("_"), QLatin1String("%5F"));
    body.replace(QLatin1String("@"), QLatin1String("%40"));
    return body.toUtf8();
}

// status stays 0 when no HTTP answer came, and finished is false only if the wait in fetch() ran
// out.
struct Fetched {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool finished = false;
};

}  // namespace

class TestService : public QObject {
    Q_OBJECT

private:
    // Both are created in init() and freed in cleanup(), so each test function and each data row
    // gets a fresh service and manager.
    CorvaneService* service = nullptr;
    QNetworkAccessManager* nam = nullptr;
    // The service's clock returns this field, so a test moves the service's time by assigning it
    // before a request.
    QDateTime clockNow;

    QUrl url(const QByteArray& pathAndQuery) const {
        // fromEncoded takes the bytes as already encoded, so escapes such as %5F reach the service
        // unchanged.
        return QUrl::fromEncoded(service->baseUrl().toLatin1() + pathAndQuery);
    }
    Fetched fetch(const QUrl& u, const QByteArray& method = "GET", const QByteArray& body = {},
                  int timeoutMs = 5000) {
        QNetworkRequest req(u);
        // The transfer timeout ends a reply that receives no data. The wait below allows three
        // more seconds, so the timeout, not the spy, ends a held request.
        req.setTransferTimeout(timeoutMs);
        // Set on every request, GETs included, and requestsAreRecorded reads it back from a
        // member-script GET.
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* r = method == "POST" ? nam->post(req, body) : nam->get(req);
        QSignalSpy done(r, &QNetworkReply::finished);
        // The spy is attached after the request starts, so a reply that is already finished skips
        // the wait.
        if (!r->isFinished()) done.wait(timeoutMs + 3000);
        Fetched f;
        f.finished = r->isFinished();
        f.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        f.body = r->readAll();
        f.error = r->error();
        // Aborting a reply that is still running keeps it from emitting after deleteLater is
        // queued. Every field has already been read by this point.
        r->abort();
        r->deleteLater();
        return f;
    }
    Fetched get(const QByteArray& pathAndQuery) { return fetch(url(pathAndQuery)); }
    // A non-200 answer is only logged. Its body is still walked, so a failed fetch shows up as an
    // empty view in the caller's checks.
    ClientView member(const QString& email, const QString& pw, const QString& cid = QString()) {
        Fetched f = get(QByteArray(ServicePaths::MemberScript) + "?" + memberQuery(email, pw, cid));
        if (f.status != 200) qWarning() << "member script answered" << f.status << f.error;
        return walkReply(QString::fromUtf8(f.body));
    }

private slots:
    void init() {
        // The string is the SMS authorisation code that the smsScript rows send as the right one.
        service = new CorvaneService(QStringLiteral("135790"), this);
        // Pinned at 14:23 UTC unless a test moves it. Checks such as 14h23GMT in the reply and
        // 14h15GMT in the feed header depend on it.
        clockNow = utc(14, 23);
        service->setClock([this] { return clockNow; });
        // Port 0 lets the service take any free port, and baseUrl() then carries the real one.
        QVERIFY(service->listen(0) != 0);
        nam = new QNetworkAccessManager(this);
    }
    void cleanup() {
        // The manager and its replies go before the service. A test that has already deleted the
        // service sets the pointer to null, and deleting null does nothing.
        delete nam;
        delete service;
    }

    // --- routes -------------------------------------------------------------------------

    void everyRouteAnswers_data() {
        // Each row gives a request target, the expected status and a text the body must contain.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("marker");
        QTest::newRow("member script")
            << QByteArray("/corvane/index.php?mbr%5Femail=x&mbr%5Fpw=y&ver=1.05&c%5Fid=") << 200
            << "vtk_error";
        QTest::newRow("feed 1") << QByteArray("/mirobox/rss_fd.php?rss_slot=1") << 200
                                << "Forex Headlines";
        QTest::newRow("feed 2") << QByteArray("/mirobox/rss_fd.php?rss_slot=2") << 200
                                << "Daily FX";
        QTest::newRow("feed 3") << QByteArray("/mirobox/rss_fd.php?rss_slot=3") << 200
                                << "Corvane News";
        QTest::newRow("feed 4") << QByteArray("/mirobox/rss_fd.php?rss_slot=4") << 404
                                << "No such feed";
        QTest::newRow("sponsor") << QByteArray("/mirobox/qn_ads_fd.php") << 200 << "<a href=";
        QTest::newRow("advert") << QByteArray("/mirobox/show_ad.php?app=corvane&kw=forex") << 200
                                << "Thank you for choosing Corvane";
        // The app parameter arrives as <script> and must come back as &lt;script&gt;.
        QTest::newRow("advert escapes")
            << QByteArray("/mirobox/show_ad.php?app=%3Cscript%3E&kw=forex") << 200
            << "&lt;script&gt;";
        QTest::newRow("bet video")
            << QByteArray("/forex_bet_seminar/") << 200 << "Learn to Bet Forex";
        QTest::newRow("trade video")
            << QByteArray("/forex_trading_seminar/") << 200 << "Learn to Trade Forex";
        QTest::newRow("client") << QByteArray("/client/") << 200 << "1.05";
        QTest::newRow("reminder") << QByteArray("/sorrel/index.php?forgot_pw=yes") << 200
                                  << "<form";
        QTest::newRow("reminder sent")
            << QByteArray("/sorrel/index.php?forgot_pw=yes&email=a%40b.c") << 200 << "a reminder";
        QTest::newRow("home") << QByteArray("/") << 200 << "Corvane";
        QTest::newRow("story") << QByteArray("/mirobox/story.php?id=1-2") << 200 << "1-2";
        QTest::newRow("sponsor target")
            << QByteArray("/mirobox/sponsor.php?id=2") << 200 << "offer 2";
        QTest::newRow("unknown") << QByteArray("/nothing/here") << 404 << "No such page";
        // A path that differs from the member script only where the dot stands must not match it,
        // so the dot in a route is literal.
        QTest::newRow("dot is not a wildcard")
            << QByteArray("/corvane/indexXphp") << 404 << "No such page";
    }
    void everyRouteAnswers() {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QString, marker);
        const Fetched f = get(target);
        QCOMPARE(f.status, status);
        QVERIFY2(QString::fromUtf8(f.body).contains(marker), f.body.left(300).constData());
        // Checked for every route, not only for the escaping row.
        QVERIFY(!f.body.contains("<script>"));
    }

    // --- member script ------------------------------------------------------------------

    void replyKeysInOrderWithMessageLineLast() {
        const ClientView v =
            member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"));
        // The fixed top-level order is ten single tags, five vtk_ab, six vtk_eb, then the
        // message-line block, 22 keys in all.
        QStringList expected = {
            "vtk_client_id",  "vtk_server_ts", "vtk_mbr_level", "vtk_client_version",
            "vtk_banner_url", "vtk_date",      "vtk_exp_date",  "vtk_acct_active",
            "vtk_admin_msg",  "vtk_cb"};
        for (int i = 0; i < 5; ++i) expected << "vtk_ab";
        for (int i = 0; i < 6; ++i) expected << "vtk_eb";
        expected << "vtk_am_update";
        // After the block come only its own inner tags (walked from the appended copy).
        const qsizetype last = v.keys.indexOf(QStringLiteral("vtk_am_update"));
        QVERIFY(last > 0);
        // The keys up to and including the first vtk_am_update must equal the list exactly, so no
        // key may be added, dropped or reordered before it.
        QCOMPARE(v.keys.mid(0, last + 1), expected);
        for (const QString& k : v.keys.mid(last + 1))
            QVERIFY2(k == QLatin1String("am_clear") || k == QLatin1String("am_dat"), qPrintable(k));
        // Every top-level tag is exactly one pair, except the error tag (none here).
        for (const WalkedTag& t : v.tags.mid(0, last)) QCOMPARE(t.names.size(), 1);

        QCOMPARE(v.value("vtk_mbr_level"), QStringLiteral("deluxe"));
        QCOMPARE(v.value("vtk_acct_active"), QStringLiteral("yes"));
        // The stamp is the pinned clock's hour and minute in HHhMMGMT form.
        QCOMPARE(v.value("vtk_server_ts"), QStringLiteral("14h23GMT"));
        QCOMPARE(v.value("vtk_date"), QStringLiteral("13-Dec-26"));
        QCOMPARE(v.value("vtk_client_version"), QStringLiteral("1.05"));
        // Comparing two bools with != is exclusive or, so each signal text must name exactly one
        // direction.
        for (const QString& s : v.values("vtk_ab") + QStringList{v.value("vtk_cb")})
            QVERIFY2(s.contains("Up_") != s.contains("Down_"), qPrintable(s));
        // Each of the six vtk_eb tags adds to wins, losses or both. At least one of each must
        // appear, and the counts must add up to six.
        int wins = 0, losses = 0;
        for (const QString& s : v.values("vtk_eb")) {
            wins += s.contains("WIN");
            losses += s.contains("LOSS");
        }
        QVERIFY(wins > 0 && losses > 0);
        QCOMPARE(wins + losses, 6);
    }

    void messageLineSurvivesTheClientsWalk() {
        const ClientView v =
            member(QStringLiteral("standard@corvane.test"), QStringLiteral("standard1"));
        // The expected line is rebuilt from SignalBoard with the same clock and base URL, so every
        // field must survive the service's escaping and walkReply's unescaping.
        const QList<TagText::LineEntry> sent =
            SignalBoard::messageLine(clockNow, service->baseUrl());
        QCOMPARE(v.entries.size(), sent.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            QCOMPARE(v.entries[i].text, sent[i].text);
            QCOMPARE(v.entries[i].link, sent[i].link);
            QCOMPARE(v.entries[i].colour, sent[i].colour);
        }
        // The escapes were exercised: a text with "=", "'", "<", ">" and a link with "=".
        bool sawEscapes = false;
        // At least one entry must hold all of the escaped characters, so the check fails if the
        // board stops producing them.
        for (const LineEntryRead& e : v.entries)
            sawEscapes |=
                e.text.contains("'fast'") && e.text.contains("<alerts>") && e.text.contains("=");
        QVERIFY(sawEscapes);
    }

    void messageLineChangesEveryFewMinutes() {
        auto block = [this](const QDateTime& t) {
            clockNow = t;
            return member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"))
                .value("vtk_am_update");
        };
        // 14:20 and 14:24:59 must share a block and 14:25 must not, so the change tested here
        // happens at minute 25.
        const QString a = block(utc(14, 20)), b = block(utc(14, 24, 59)), c = block(utc(14, 25));
        QCOMPARE(a, b);
        QVERIFY(a != c);
    }

    void valuesEscapeTheQuote() {
        // The message carries the apostrophe that delimits reply values, along with the other
        // characters the line escapes deal with.
        service->memberScript().setAdminMessage(QStringLiteral("It's <up> & = fine"));
        const Fetched f = get(QByteArray(ServicePaths::MemberScript) + "?" +
                              memberQuery("deluxe@corvane.test", "deluxe2"));
        // On the wire only the apostrophe is replaced, by a tilde, and <, >, & and = stay raw
        // inside the quotes. The walk must still read the apostrophe back.
        QVERIFY(f.body.contains("<vtk_admin_msg='It~s <up> & = fine'>"));
        QCOMPARE(walkReply(QString::fromUtf8(f.body)).value("vtk_admin_msg"),
                 QStringLiteral("It's <up> & = fine"));
    }

    void demoMembers_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("expiry");  // exact, or "+" for a date ahead, "-" for one past
        QTest::addColumn<bool>("hasSignals");
        QTest::addColumn<QString>("admin");  // exact, or empty for "not the alarm test"
        QTest::newRow("standard") << "standard@corvane.test"
                                  << "standard1"
                                  << "standard"
                                  << "yes"
                                  << "+" << true << "";
        QTest::newRow("deluxe") << "deluxe@corvane.test"
                                << "deluxe2"
                                << "deluxe"
                                << "yes"
                                << "+" << true << "";
        QTest::newRow("executive") << "executive@corvane.test"
                                   << "executive3"
                                   << "executive"
                                   << "yes"
                                   << "+" << true << "";
        // The e-mail lookup ignores case, while the password is compared as typed (see the errors
        // rows).
        QTest::newRow("e-mail in capitals") << "EXECUTIVE@Corvane.Test"
                                            << "executive3"
                                            << "executive"
                                            << "yes"
                                            << "+" << true << "";
        QTest::newRow("expired") << "expired@corvane.test"
                                 << "expired4"
                                 << "deluxe"
                                 << "no"
                                 << "-" << false << "";
        // A lifetime expiry is compared as exact text, not as a date.
        QTest::newRow("lifetime") << "lifetime@corvane.test"
                                  << "lifetime5"
                                  << "executive"
                                  << "yes"
                                  << "99-Dec-99" << true << "";
        QTest::newRow("alarm") << "alarm@corvane.test"
                               << "alarm9"
                               << "deluxe"
                               << "yes"
                               << "+" << true << "[alarm_test]";
    }
    void demoMembers() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        QFETCH(QString, level);
        QFETCH(QString, active);
        QFETCH(QString, expiry);
        QFETCH(bool, hasSignals);
        QFETCH(QString, admin);
        const ClientView v = member(email, pw);
        QVERIFY(!v.tag("vtk_error"));
        QCOMPARE(v.value("vtk_mbr_level"), level);
        QCOMPARE(v.value("vtk_acct_active"), active);
        // QLocale reads a two-digit year into the 1900s, so a hundred years are added before
        // comparing with the clock's date. The "-" rows also require the parse to give a valid
        // date.
        const QDate exp =
            QLocale::c().toDate(v.value("vtk_exp_date"), QStringLiteral("dd-MMM-yy")).addYears(100);
        if (expiry == "+")
            QVERIFY(exp > clockNow.date());
        else if (expiry == "-")
            QVERIFY(exp.isValid() && exp < clockNow.date());
        else
            QCOMPARE(v.value("vtk_exp_date"), expiry);
        // Members with signals get vtk_cb and vtk_ab tags, and the expired member gets neither.
        QCOMPARE(v.tag("vtk_cb") != nullptr, hasSignals);
        QCOMPARE(v.values("vtk_ab").isEmpty(), !hasSignals);
        if (admin.isEmpty())
            QVERIFY(v.value("vtk_admin_msg") != QLatin1String("[alarm_test]"));
        else
            QCOMPARE(v.value("vtk_admin_msg"), admin);
        QCOMPARE(v.keys.value(v.keys.indexOf("vtk_am_update") - 1) != "vtk_am_update", true);
    }

    void errors_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("code");
        QTest::newRow("wrong password") << "deluxe@corvane.test"
                                        << "deluxe3"
                                        << "1";
        QTest::newRow("password case matters") << "deluxe@corvane.test"
                                               << "DELUXE2"
                                               << "1";
        QTest::newRow("unknown member") << "nobody@corvane.test"
                                        << "x"
                                        << "1";
        QTest::newRow("empty") << ""
                               << ""
                               << "1";
        QTest::newRow("logged out by the service") << "error@corvane.test"
                                                   << "error7"
                                                   << "2";
        QTest::newRow("polling stopped") << "notice@corvane.test"
                                         << "notice8"
                                         << "3";
    }
    void errors() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        QFETCH(QString, code);
        // Every error reply still carries a client id, but no level and no signals.
        const ClientView v = member(email, pw);
        const WalkedTag* e = v.tag("vtk_error");
        QVERIFY(e);
        QVERIFY(!e->value().isEmpty());
        QCOMPARE(e->values.value(1), code);  // the client reads the code from the second pair
        QVERIFY(!v.tag("vtk_mbr_level"));
        QVERIFY(!v.tag("vtk_cb"));
        QVERIFY(!v.value("vtk_client_id").isEmpty());
    }

    void deniedMemberIsDeniedThenAdmitted() {
        // The first two requests of this member are denied without an error tag, and the next two
        // are admitted as a standard member.
        for (int i = 0; i < 2; ++i) {
            const ClientView v =
                member(QStringLiteral("denied@corvane.test"), QStringLiteral("denied6"));
            QCOMPARE(v.value("vtk_access_denied"), QStringLiteral("yes"));
            QVERIFY(!v.tag("vtk_mbr_level"));
            QVERIFY(!v.tag("vtk_error"));
        }
        for (int i = 0; i < 2; ++i) {
            const ClientView v =
                member(QStringLiteral("denied@corvane.test"), QStringLiteral("denied6"));
            QVERIFY(!v.tag("vtk_access_denied"));
            QCOMPARE(v.value("vtk_mbr_level"), QStringLiteral("standard"));
        }
        // A wrong password does not use up the denials of the real member.
        service->memberScript().reset();
        member(QStringLiteral("denied@corvane.test"), QStringLiteral("nope"));
        QCOMPARE(member(QStringLiteral("denied@corvane.test"), QStringLiteral("denied6"))
                     .value("vtk_access_denied"),
                 QStringLiteral("yes"));
    }

    void clientIdAssignedThenEchoed() {
        // Without a c_id the service assigns a new id.
        const QString first =
            member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"))
                .value("vtk_client_id");
        QVERIFY(!first.isEmpty());
        QCOMPARE(member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"), first)
                     .value("vtk_client_id"),
                 first);
        // A later request without an id gets a different one, so ids are not reused for the same
        // member.
        const QString other =
            member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"))
                .value("vtk_client_id");
        QVERIFY(other != first);
        // An id that would break the reply is not echoed.
        const ClientView v =
            member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"),
                   QStringLiteral("x'><vtk_error='boom' code='2"));
        // Copied raw, the injected text would have produced a vtk_error tag, so neither that tag
        // nor a '<' in the id may appear.
        QVERIFY(!v.tag("vtk_error"));
        QVERIFY(!v.value("vtk_client_id").contains('<'));
    }

    void alarmTestSwitch() {
        // The switch overrides the admin message of a member whose own message is not the alarm
        // test, and turning it off restores the normal message.
        service->setAlarmTest(true);
        QCOMPARE(member(QStringLiteral("standard@corvane.test"), QStringLiteral("standard1"))
                     .value("vtk_admin_msg"),
                 QStringLiteral("[alarm_test]"));
        service->setAlarmTest(false);
        QVERIFY(member(QStringLiteral("standard@corvane.test"), QStringLiteral("standard1"))
                    .value("vtk_admin_msg") != QLatin1String("[alarm_test]"));
    }

    // --- alert window -------------------------------------------------------------------

    void currentSignalAlertsInTheFirstHalfOfEachBlock() {
        // Every minute of a day, straight from the logic: alerts exactly at minutes 0-4 of a block.
        for (int minute = 0; minute < 24 * 60; ++minute) {
            // At 30 seconds each probe stays inside its minute. 14:23:30 reads 14h23 and alerts,
            // while 14:27:30 must not alert.
            const QDateTime t = utc(minute / 60, minute % 60, 30);
            const QString ts = SignalBoard::serverTimeStamp(t);
            const QString tag = signalTag(SignalBoard::currentSignal(t));
            // signalTag needs GMT with five characters before it, so a full HHhMMGMT tag must come
            // back for every minute.
            QCOMPARE(tag.size(), 8);
            QVERIFY2(isAlarmTime(ts, tag) == (minute % 10 < 5), qPrintable(ts + " " + tag));
        }
    }

    void alertWindowOverHttp_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("ts");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("alerts");
        // In every row the signal tag is the start of the ten-minute block plus 13 minutes. For
        // example, the block at 14:50 gives 15h03.
        QTest::newRow("14h23") << utc(14, 23) << "14h23GMT"
                               << "14h33GMT" << true;
        QTest::newRow("14h25") << utc(14, 25) << "14h25GMT"
                               << "14h33GMT" << false;
        QTest::newRow("14h53 across the hour") << utc(14, 53) << "14h53GMT"
                                               << "15h03GMT" << true;
        // The block at 23:50 gives tag 00h03, which isAlarmTime matches through the hour before
        // midnight.
        QTest::newRow("23h51 across midnight") << utc(23, 51) << "23h51GMT"
                                               << "00h03GMT" << true;
        // 00:00:59 reads 00h00 against 00h13: same hour, tens 0 == 1 - 1 and units 0, so it
        // alerts.
        QTest::newRow("00h00") << utc(0, 0, 59) << "00h00GMT"
                               << "00h13GMT" << true;
    }
    void alertWindowOverHttp() {
        QFETCH(QDateTime, at);
        QFETCH(QString, ts);
        QFETCH(QString, tag);
        QFETCH(bool, alerts);
        clockNow = at;
        const ClientView v =
            member(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"));
        QCOMPARE(v.value("vtk_server_ts"), ts);
        QCOMPARE(signalTag(v.value("vtk_cb")), tag);
        // Combines both: the reply's own stamp and the tag read from its vtk_cb decide the alert,
        // as in the client.
        QCOMPARE(isAlarmTime(v.value("vtk_server_ts"), signalTag(v.value("vtk_cb"))), alerts);
    }

    // --- decoding -----------------------------------------------------------------------

    void passwordsArePercentDecoded_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        // Each password holds characters that mean something in a query, and the member must log
        // in with it as typed.
        QTest::newRow("ampersand") << "amp@corvane.test"
                                   << "a&b=c";
        QTest::newRow("plus") << "plus@corvane.test"
                              << "1+1";
        // Sent as 100%2525x%25, so a second decode would turn the literal %25 into %.
        QTest::newRow("percent") << "pct@corvane.test"
                                 << "100%25x%";
        QTest::newRow("blanks") << "blank@corvane.test"
                                << "two words  here";
        // Sent as percent-encoded UTF-8 bytes.
        QTest::newRow("non-ASCII") << "umlaut@corvane.test"
                                   << QString::fromUtf8(
                                          "gr\xc3\xbc\xc3\x9f"
                                          "e-\xe2\x82\xac");
        QTest::newRow("hash and quote") << "hash@corvane.test"
                                        << "#x'y\"z";
        // Underscores are encoded as %5F in both the e-mail and the password.
        QTest::newRow("underscore e-mail") << "first_last@corvane.test"
                                           << "under_score";
    }
    void passwordsArePercentDecoded() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        DemoMember m;
        m.email = email;
        m.password = pw;
        m.level = QStringLiteral("executive");
        // Added only to this row's fresh service.
        service->members().add(m);
        const ClientView v = member(email, pw);
        QVERIFY2(!v.tag("vtk_error"), qPrintable(v.value("vtk_error")));
        QCOMPARE(v.value("vtk_mbr_level"), QStringLiteral("executive"));
        // The recorded query must decode to the same strings the client encoded.
        QCOMPARE(FormFields::value(service->lastRequest().query, "mbr_pw"), pw);
        QCOMPARE(FormFields::value(service->lastRequest().query, "mbr_email"), email);
    }

    void formDecoding_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A key sent as mbr%5Femail is found under mbr_email.
        QTest::newRow("keys decode") << QByteArray("mbr%5Femail=a%40b.c") << "mbr_email"
                                     << "a@b.c";
        // A raw plus is not read as a blank.
        QTest::newRow("raw plus stays") << QByteArray("pw=a+b") << "pw"
                                        << "a+b";
        // Only the first '=' splits the key from the value.
        QTest::newRow("value with =") << QByteArray("pw=a=b") << "pw"
                                      << "a=b";
        // Raw bytes outside ASCII are read as UTF-8.
        QTest::newRow("raw UTF-8 blank")
            << QByteArray("pw=a b\xc3\xa9") << "pw" << QString::fromUtf8("a b\xc3\xa9");
        // %E9 alone is not valid UTF-8 and is read as a Latin-1 byte instead.
        QTest::newRow("Latin-1 bytes")
            << QByteArray("pw=caf%E9") << "pw" << QString::fromUtf8("caf\xc3\xa9");
        // The key exists with an empty value, and has() must still find it.
        QTest::newRow("empty value") << QByteArray("a=1&c%5Fid=&b=2") << "c_id"
                                     << "";
        // An escape that is not two hex digits stays in the value as written.
        QTest::newRow("bad escape kept") << QByteArray("pw=50%zz") << "pw"
                                         << "50%zz";
    }
    void formDecoding() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const FormFields::Fields f = FormFields::parse(raw);
        QVERIFY(FormFields::has(f, key));
        QCOMPARE(FormFields::value(f, key), value);
    }

    // --- feeds --------------------------------------------------------------------------

    void newsFeedsParseByMarkers() {
        // Fetches every slot from 1 to SlotCount over HTTP and parses each one with the marker
        // reader.
        for (int slot = 1; slot <= FeedPages::SlotCount; ++slot) {
            const Fetched f = get("/mirobox/rss_fd.php?rss_slot=" + QByteArray::number(slot));
            const QString page = QString::fromUtf8(f.body);
            // Only "&amp;": a browser writes a lone "&" back as "&amp;".
            QCOMPARE(page.count('&'), page.count("&amp;"));
            // ok means every marker the loaders need was found, in order.
            const NewsPageRead r = readNewsPage(page);
            QVERIFY2(r.ok, qPrintable(QString::number(slot)));
            QVERIFY(r.header.contains("updated 14h15GMT"));  // the quarter hour's start
            // The upper bound equals readNewsPage's cap of 31 items.
            QVERIFY(r.items.size() >= 4 && r.items.size() <= 31);
            int withLink = 0;
            // Each item's link is also fetched from the same service and must answer 200.
            for (const NewsItemRead& i : r.items) {
                QVERIFY(i.link.startsWith(service->baseUrl() + "/mirobox/story.php?id="));
                QVERIFY(!i.title.isEmpty() && !i.title.contains('<'));
                QVERIFY(!i.description.isEmpty() && !i.description.contains('<'));
                if (!i.link2.isEmpty()) {
                    ++withLink;
                    QVERIFY(i.link2.startsWith(service->baseUrl()));
                    QVERIFY(!i.text2.isEmpty());
                }
                // The link targets answer.
                QCOMPARE(fetch(QUrl(i.link)).status, 200);
            }
            // At least one item on each page carries the second link inside its description.
            QVERIFY(withLink >= 1);
        }
    }

    void sponsorPageParsesByMarkers() {
        const QString page = QString::fromUtf8(get("/mirobox/qn_ads_fd.php").body);
        QCOMPARE(page.count('&'), page.count("&amp;"));
        const SponsorPageRead r = readSponsorPage(page);
        QVERIFY(r.ok);
        // Between six and ten sponsor links, each with a title, a plain-text description and a
        // target that answers.
        QVERIFY(r.links.size() >= 6 && r.links.size() <= 10);
        for (const SponsorRead& s : r.links) {
            QVERIFY(s.link.startsWith(service->baseUrl() + "/mirobox/sponsor.php?id="));
            QVERIFY(!s.title.isEmpty() && !s.title.contains('<'));
            QVERIFY(!s.description.isEmpty() && !s.description.contains('<'));
            QCOMPARE(fetch(QUrl(s.link)).status, 200);
        }
    }

    // --- SMS script ---------------------------------------------------------------------

    void smsScript_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("registered");
        // Each row gives a login, an auth code, a cell, a command, the exact answer text, and the
        // number registered afterwards (empty for none).
        QTest::newRow("save") << "deluxe@corvane.test"
                              << "deluxe2"
                              << "135790"
                              << "15550100"
                              << "2"
                              << "OK: cell phone number saved"
                              << "15550100";
        // A blank inside the number is dropped before the number is saved.
        QTest::newRow("save, inner blank") << "executive@corvane.test"
                                           << "executive3"
                                           << "135790"
                                           << "1 5550100"
                                           << "2"
                                           << "OK: cell phone number saved"
                                           << "15550100";
        QTest::newRow("wrong code") << "deluxe@corvane.test"
                                    << "deluxe2"
                                    << "246811"
                                    << "15550100"
                                    << "2"
                                    << "ERROR: access denied"
                                    << "";
        QTest::newRow("no code") << "deluxe@corvane.test"
                                 << "deluxe2"
                                 << ""
                                 << "15550100"
                                 << "2"
                                 << "ERROR: access denied"
                                 << "";
        // The auth code must match in full, so a prefix of it is refused.
        QTest::newRow("code prefix") << "deluxe@corvane.test"
                                     << "deluxe2"
                                     << "13579"
                                     << "15550100"
                                     << "2"
                                     << "ERROR: access denied"
                                     << "";
        QTest::newRow("wrong password") << "deluxe@corvane.test"
                                        << "x"
                                        << "135790"
                                        << "15550100"
                                        << "2"
                                        << "ERROR: invalid e-mail address or password"
                                        << "";
        // Standard and expired memberships are refused even with the right code and password.
        QTest::newRow("standard member") << "standard@corvane.test"
                                         << "standard1"
                                         << "135790"
                                         << "15550100"
                                         << "2"
                                         << "ERROR: SMS forwarding is not part of this membership"
                                         << "";
        QTest::newRow("expired member") << "expired@corvane.test"
                                        << "expired4"
                                        << "135790"
                                        << "15550100"
                                        << "2"
                                        << "ERROR: SMS forwarding is not part of this membership"
                                        << "";
        QTest::newRow("bad number") << "deluxe@corvane.test"
                                    << "deluxe2"
                                    << "135790"
                                    << "call me"
                                    << "2"
                                    << "ERROR: invalid cell phone number"
                                    << "";
        QTest::newRow("empty number") << "deluxe@corvane.test"
                                      << "deluxe2"
                                      << "135790"
                                      << ""
                                      << "2"
                                      << "ERROR: invalid cell phone number"
                                      << "";
        // Command 0 fails when no number is posted and none is saved.
        QTest::newRow("test without number") << "deluxe@corvane.test"
                                             << "deluxe2"
                                             << "135790"
                                             << ""
                                             << "0"
                                             << "ERROR: no cell phone number registered"
                                             << "";
        // Command 0 with a posted number sends the message without registering the number, so
        // registered stays empty.
        QTest::newRow("test") << "deluxe@corvane.test"
                              << "deluxe2"
                              << "135790"
                              << "15550100"
                              << "0"
                              << "OK: test message sent"
                              << "";
        QTest::newRow("unknown command") << "deluxe@corvane.test"
                                         << "deluxe2"
                                         << "135790"
                                         << "15550100"
                                         << "7"
                                         << "ERROR: unknown command"
                                         << "";
    }
    void smsScript() {
        QFETCH(QString, email);
        QFETCH(QString, pw);
        QFETCH(QString, auth);
        QFETCH(QString, cell);
        QFETCH(QString, cmd);
        QFETCH(QString, answer);
        QFETCH(QString, registered);
        const Fetched f =
            fetch(url(ServicePaths::SmsScript), "POST", smsBody(email, pw, auth, cell, cmd));
        QCOMPARE(f.status, 200);
        QCOMPARE(QString::fromUtf8(f.body), answer);
        // registeredCell is empty for a member with nothing saved.
        QCOMPARE(service->smsScript().registeredCell(email), registered);
        // Exactly one message is recorded when the test message went out, and none otherwise.
        QCOMPARE(service->smsScript().sent().size(),
                 answer == QLatin1String("OK: test message sent") ? 1 : 0);
    }

    void smsTestUsesTheRegisteredNumber() {
        // Saves a number, then asks for a test with an empty cell field, so the message must go to
        // the saved number.
        const QByteArray path = ServicePaths::SmsScript;
        QCOMPARE(fetch(url(path), "POST",
                       smsBody("deluxe@corvane.test", "deluxe2", "135790", "447700900123", "2"))
                     .body,
                 QByteArray("OK: cell phone number saved"));
        QCOMPARE(
            fetch(url(path), "POST", smsBody("deluxe@corvane.test", "deluxe2", "135790", "", "0"))
                .body,
            QByteArray("OK: test message sent"));
        QCOMPARE(service->smsScript().sent().value(0).cell, QStringLiteral("447700900123"));
        // A GET on the SMS script is refused with 405.
        QCOMPARE(fetch(url(path)).status, 405);
    }

    void smsDefaultCodeIsTheBuildSetting() {
        // Constructed without a code, so the build's code applies. answer() is called on the
        // parsed form directly, with no listening socket.
        CorvaneService s;
        // Dereferenced directly, since the test expects the demo list to hold this member.
        DemoMember m = *s.members().find("deluxe@corvane.test");
        FormFields::Fields form =
            FormFields::parse(smsBody(m.email, m.password, CORVANE_SMS_AUTH_CODE, "15550100", "2"));
        QCOMPARE(s.smsScript().answer(form), QStringLiteral("OK: cell phone number saved"));
    }

    // --- scripting ----------------------------------------------------------------------

    void scriptedRawRepliesAreSentExactly() {
        // A fixed seed gives the same 4096 bytes on every run.
        QRandomGenerator rng(42);
        QByteArray random(4096, '\0');
        for (char& c : random) c = char(rng.bounded(256));
        // Over 100 KiB of repeated tags, to check that a large body is sent in full.
        QByteArray big;
        while (big.size() < 100 * 1024) big += "<vtk_ab='EUR/USD Up_ filler 12h03GMT'>";
        // The raw bodies also include a cut-off tag, binary bytes, an empty body and whitespace
        // only.
        const QList<QByteArray> raws = {big, "<vtk_cb='cut off", random, "", "   \r\n  "};
        for (const QByteArray& raw : raws) service->queueMemberReply(raw);
        CorvaneService::ScriptedAnswer broken;
        broken.body = "<html><body>The page cannot be displayed</body></html>";
        broken.status = 500;
        // Here the five raw replies are served first, so this answer goes to the sixth request.
        service->queueAnswer(ServicePaths::MemberScript, broken);

        const QByteArray target = QByteArray(ServicePaths::MemberScript) + "?" +
                                  memberQuery("deluxe@corvane.test", "deluxe2");
        for (const QByteArray& raw : raws) {
            const Fetched f = get(target);
            QCOMPARE(f.status, 200);
            // Size is compared before content so that a cut-short body shows up as a size
            // mismatch. The empty raw body must still come back with status 200.
            QCOMPARE(f.body.size(), raw.size());
            QVERIFY(f.body == raw);
        }
        // The sixth request gets the queued 500 page. After it both queues are used up.
        const Fetched f = get(target);
        QCOMPARE(f.status, 500);
        QVERIFY(f.body.contains("page cannot be displayed"));
        // The queue is used up: the normal reply again.
        QVERIFY(walkReply(QString::fromUtf8(get(target).body)).tag("vtk_mbr_level"));
    }

    void perMemberReplyUntilCleared() {
        // Set with a capital letter and cleared in lower case, so the per-member reply matches the
        // e-mail regardless of case.
        service->setMemberReply(QStringLiteral("Deluxe@corvane.test"), "<vtk_access_denied='yes'>");
        // Served the same way on each request until cleared, not used up like the queue.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(get(QByteArray(ServicePaths::MemberScript) + "?" +
                         memberQuery("deluxe@corvane.test", "deluxe2"))
                         .body,
                     QByteArray("<vtk_access_denied='yes'>"));
        // Other members still get the normal reply.
        QVERIFY(member("executive@corvane.test", "executive3").tag("vtk_mbr_level"));
        service->clearMemberReply(QStringLiteral("deluxe@corvane.test"));
        QVERIFY(member("deluxe@corvane.test", "deluxe2").tag("vtk_mbr_level"));
    }

    void noAnswerHoldsTheConnection() {
        // With NoAnswer the service takes the request but sends nothing, so only the 400 ms
        // transfer timeout ends the fetch.
        service->setFault(CorvaneService::Fault::NoAnswer);
        QSignalSpy taken(service, &CorvaneService::requestTaken);
        const Fetched f = fetch(url("/client/"), "GET", {}, 400);
        QVERIFY(f.finished);
        QVERIFY(f.error != QNetworkReply::NoError);
        // No status line was received, so the status attribute reads 0.
        QCOMPARE(f.status, 0);
        // requestTaken fired once, so the request reached the service and was held rather than
        // refused.
        QCOMPARE(taken.size(), 1);
        service->setFault(CorvaneService::Fault::None);
        // The fault is first switched off for new requests, and releaseHeld then closes the ones
        // still held.
        service->releaseHeld();
        QCOMPARE(service->heldConnections(), 0);
        QCOMPARE(get("/client/").status, 200);
        // A connection still held when the service goes away is closed with it (cleanup()).
        service->setFault(CorvaneService::Fault::NoAnswer);
        QNetworkRequest req(url("/client/"));
        QNetworkReply* pending = nam->get(req);
        // Waits until the service holds the new request before deleting the service.
        QTRY_COMPARE_WITH_TIMEOUT(service->heldConnections(), 1, 5000);
        QSignalSpy closed(pending, &QNetworkReply::finished);
        delete service;
        // Set to null so that cleanup() does not delete it again.
        service = nullptr;
        // Deleting the service must close the held connection, which finishes the reply with an
        // error.
        QVERIFY(closed.wait(5000));
        QVERIFY(pending->error() != QNetworkReply::NoError);
        // Deleted here because no fetch() call cleaned this reply up.
        delete pending;
    }

    void closeConnectionGivesNoReply() {
        CorvaneService::ScriptedAnswer close;
        close.fault = CorvaneService::Fault::CloseConnection;
        // QNetworkAccessManager retries once on a closed keep-alive connection: script two.
        service->queueAnswer(ServicePaths::MemberScript, close);
        service->queueAnswer(ServicePaths::MemberScript, close);
        const Fetched f = get(QByteArray(ServicePaths::MemberScript) + "?" +
                              memberQuery("deluxe@corvane.test", "deluxe2"));
        QVERIFY(f.finished);
        QVERIFY(f.error != QNetworkReply::NoError);
        QVERIFY(f.body.isEmpty());
        // At least one, because this test does not fix whether the retried request is counted.
        QVERIFY(service->requestCount(ServicePaths::MemberScript) >= 1);
    }

    void requestsAreRecorded() {
        get("/client/");
        get("/client/");
        fetch(url(ServicePaths::SmsScript), "POST", smsBody("a_b@c.d", "pw", "135790", "1", "0"));
        const QByteArray q = memberQuery("deluxe@corvane.test", "deluxe2", "CV-9");
        get(QByteArray(ServicePaths::MemberScript) + "?" + q);

        // Four requests on three paths, counted per path and in total.
        QCOMPARE(service->requestCount("/client/"), 2);
        QCOMPARE(service->requestCount(ServicePaths::SmsScript), 1);
        QCOMPARE(service->requestCount(ServicePaths::MemberScript), 1);
        QCOMPARE(service->totalRequests(), 4);
        // Without a path, lastRequest() is the most recent request of all, here the member GET.
        const CorvaneService::RecordedRequest last = service->lastRequest();
        QCOMPARE(last.path, QString(ServicePaths::MemberScript));
        QCOMPARE(last.method, QStringLiteral("GET"));
        QCOMPARE(FormFields::value(last.query, "c_id"), QStringLiteral("CV-9"));
        QCOMPARE(FormFields::value(last.query, "ver"), QStringLiteral("1.05"));
        // The header is looked up by its lower-case name.
        QCOMPARE(last.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        const CorvaneService::RecordedRequest sms = service->lastRequest(ServicePaths::SmsScript);
        QCOMPARE(sms.method, QStringLiteral("POST"));
        // The body is recorded raw, not decoded.
        QCOMPARE(sms.body, QByteArray("email=a%5Fb%40c.d&pw=pw&auth=135790&cell=1&cmd=0"));
        // resetRecords clears the total and the count for every path.
        service->resetRecords();
        QCOMPARE(service->totalRequests(), 0);
        QCOMPARE(service->requestCount("/client/"), 0);
    }

    // --- listening ----------------------------------------------------------------------

    void listensOnLoopbackOnly() {
        // Exactly one listening address, the IPv4 loopback.
        const QList<QHostAddress> addrs = service->listeningAddresses();
        QCOMPARE(addrs.size(), 1);
        QCOMPARE(addrs.first(), QHostAddress(QHostAddress::LocalHost));
        QHostAddress outside;
        // Picks the last non-loopback IPv4 address of the machine, if there is one.
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol) outside = a;
        if (outside.isNull()) QSKIP("no non-loopback IPv4 address on this machine");
        QTcpSocket s;
        s.connectToHost(outside, service->port());
        // A connection to the service port on that address must fail within two seconds, whether
        // refused or timed out.
        QVERIFY(!s.waitForConnected(2000));
    }

    void busyPortFails() {
        // A second service on the port the first one holds: listen returns 0 and port() stays 0.
        CorvaneService second;
        QCOMPARE(second.listen(service->port()), quint16(0));
        QCOMPARE(second.port(), quint16(0));
    }

    void runsAsAProcess() {
        // Binds port 0 to learn a free port, then frees it for the child process.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QProcess proc;
        QElapsedTimer started;
        started.start();
        // Starts the built service binary with a fixed start time of 09:02 UTC and the alarm-test
        // switch.
        proc.start(QStringLiteral(CORVANE_BINARY_DIR "/service/corvane-service"),
                   {"--port", QString::number(port), "--start-time", "2026-12-13T09:02:00Z",
                    "--alarm-test"});
        QVERIFY(proc.waitForStarted(TimeBounds::NeverMs));
        QByteArray out;
        QDeadlineTimer deadline(TimeBounds::NeverMs);
        // Reads standard output until the process says it is listening, exits, or the deadline
        // passes.
        while (!out.contains("listening") && proc.state() == QProcess::Running &&
               !deadline.hasExpired()) {
            proc.waitForReadyRead(100);
            out += proc.readAllStandardOutput();
        }
        QVERIFY2(out.contains("listening"), out.constData());
        qInfo("service process listening after %lld ms", started.elapsed());
        // The reply is fetched before the process is stopped and walked afterwards.
        const Fetched f = fetch(QUrl::fromEncoded(
            "http://127.0.0.1:" + QByteArray::number(port) + ServicePaths::MemberScript + "?" +
            memberQuery("standard@corvane.test", "standard1")));
        proc.terminate();
        QVERIFY(proc.waitForFinished(5000));
        const ClientView v = walkReply(QString::fromUtf8(f.body));
        // The stamp shows the hour and minute of the given start time.
        QCOMPARE(v.value("vtk_server_ts").left(5), QStringLiteral("09h02"));
        QCOMPARE(v.value("vtk_admin_msg"), QStringLiteral("[alarm_test]"));
        // At 09h02 the units digit 2 is in the first half of its block, so the current signal
        // alerts.
        QVERIFY(isAlarmTime(v.value("vtk_server_ts"), signalTag(v.value("vtk_cb"))));
    }
};

// A main without a GUI application, since these tests need only the core event loop.
QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"

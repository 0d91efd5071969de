// The member transfer against a loopback responder: the reply as read, the reply limit, the
// character set, one retry after a failed transfer, and the time limit when nothing answers.
#include <QElapsedTimer>
#include <QtTest>

#include "ScriptedHttpServer.h"
#include "TimeBounds.h"
#include "member/MemberProtocol.h"
#include "member/MemberTransfer.h"
#include "platform/Inet.h"

using Srv = ScriptedHttpServer;

class TstMemberTransfer : public QObject {
    Q_OBJECT

    QString fetch(Srv& srv, int timeoutMs = MemberTransfer::AttemptTimeoutMs) {
        Inet inet;
        const QUrl url(srv.base() + MemberProtocol::requestPath("a_b@c.d", "p&w 1", "ID"));
        return MemberTransfer::fetch(inet, url, MemberProtocol::requestHeaders(), timeoutMs).text;
    }

private slots:
    void replyAsSent() {
        Srv srv;
        srv.script = {Srv::body("<vtk_cb='x'>")};
        QCOMPARE(fetch(srv), QStringLiteral("<vtk_cb='x'>"));
        QCOMPARE(srv.requestLines.size(), 1);
        const QByteArray line = srv.requestLines[0];
        QVERIFY2(line.startsWith("GET /corvane/index.php?mbr"), line);
        // The password's "&" and blank arrive encoded, so the query keeps its four keys.
        QVERIFY2(line.contains("pw=p%26w%201&ver=1.05&c"), line);
        QVERIFY2(line.contains("a_b%40c.d") || line.contains("a%5Fb%40c.d"), line);
        QVERIFY(srv.requests[0].contains("Content-Type: application/x-www-form-urlencoded"));
    }

    void readAsUtf8() {
        Srv srv;
        srv.script = {Srv::body(QStringLiteral("<vtk_admin_msg='Grüße €'>").toUtf8())};
        QCOMPARE(fetch(srv), QStringLiteral("<vtk_admin_msg='Grüße €'>"));
    }

    void onlyTheFirst65535BytesAreRead() {
        Srv srv;
        srv.script = {Srv::body(QByteArray(100 * 1024, 'x'))};
        QCOMPARE(fetch(srv).size(), 65535);
    }

    void errorStatusBodyIsStillRead() {
        Srv srv;
        srv.script = {Srv::body("The page cannot be displayed", 500)};
        QCOMPARE(fetch(srv), QStringLiteral("The page cannot be displayed"));
        QCOMPARE(srv.requestLines.size(), 1);
    }

    void oneRetryAfterAFailedTransfer() {
        Srv srv;
        srv.script = {Srv::close(), Srv::body("<vtk_cb='second'>")};
        QCOMPARE(fetch(srv), QStringLiteral("<vtk_cb='second'>"));
        QCOMPARE(srv.requestLines.size(), 2);
        QCOMPARE(srv.requestLines[0], srv.requestLines[1]);  // the same address again
    }

    void bothAttemptsFailGivesNoReply() {
        Srv srv;
        srv.script = {Srv::close()};
        QCOMPARE(fetch(srv), QString());
        // Two attempts of ours; Qt's connection layer may re-send a GET once by itself when
        // the connection drops before any answer.
        QVERIFY2(srv.requestLines.size() >= 2 && srv.requestLines.size() <= 4,
                 QByteArray::number(srv.requestLines.size()));
    }

    void serviceDown() {
        quint16 port;
        {
            Srv gone;
            port = gone.port();
        }
        Inet inet;
        QElapsedTimer t;
        t.start();
        const QString r =
            MemberTransfer::fetch(
                inet, QUrl(QStringLiteral("http://127.0.0.1:%1/corvane/index.php?x").arg(port)),
                MemberProtocol::requestHeaders())
                .text;
        QVERIFY(r.isEmpty());
        // Both attempts are refused at once: together they stay below one attempt's limit.
        QVERIFY2(t.elapsed() < MemberTransfer::AttemptTimeoutMs, QByteArray::number(t.elapsed()));
    }

    void silentServiceHitsTheTimeLimit() {
        Srv srv;
        srv.script = {Srv::silent()};
        QElapsedTimer t;
        t.start();
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        const int attemptMs = 300;
        QCOMPARE(fetch(srv, attemptMs), QString());
        // Two attempts, each ended at its limit.
        QVERIFY2(t.elapsed() < 2 * attemptMs + TimeBounds::BusyMarginMs,
                 QByteArray::number(t.elapsed()));
        QCOMPARE(srv.requestLines.size(), 2);
        QVERIFY(ticks > 5);  // timers kept running during the wait
    }

    void cutOffReplyIsAFailedTransfer() {
        Srv srv;
        srv.script = {Srv::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<vtk_cb='half"),
                      Srv::body("<vtk_cb='whole'>")};
        QCOMPARE(fetch(srv), QStringLiteral("<vtk_cb='whole'>"));
        // Cut off twice: no reply rather than half a one.
        srv.script = {Srv::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<vtk_cb='half")};
        QCOMPARE(fetch(srv), QString());
    }
};

QTEST_GUILESS_MAIN(TstMemberTransfer)
#include "tst_member_transfer.moc"

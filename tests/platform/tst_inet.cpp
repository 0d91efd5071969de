// The HTTP transfer control against real servers on loopback: the local service for the happy
// path, scripted servers for headers, bodies and every way a transfer can break off.
#include <QElapsedTimer>
#include <QHttpServer>
#include <QSignalSpy>
#include <QTest>

#include "CorvaneService.h"
#include "ScriptedHttpServer.h"
#include "TimeBounds.h"
#include "platform/Inet.h"
#include "platform/MessagePump.h"

namespace {

// Waits the way the callers do, pumping until StillExecuting turns false; the bound only
// keeps a broken test from hanging.
qint64 waitDone(Inet& inet, int boundMs = TimeBounds::NeverMs) {
    // Returns the time the wait took, so callers can check that a transfer ended promptly.
    QElapsedTimer t;
    t.start();
    // pumpUntil's result is ignored: callers check StillExecuting or the transfer's outcome
    // themselves.
    MessagePump::pumpUntil([&] { return !inet.StillExecuting(); }, boundMs);
    return t.elapsed();
}

// The path is appended as given, so a query string passes through unchanged.
QString url(quint16 port, const char* path = "/") {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path));
}

// Listening on port 0 takes a free port; closing the listener again leaves a port where a
// connection is refused.
quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

}  // namespace

// Each test runs its own loopback server and waits through waitDone, in the same way the program's
// callers wait.
class TestInet : public QObject {
    Q_OBJECT
private slots:
    void getFromTheService();
    void postSendsBodyAndHeaders();
    void getSendsHeaderLines();
    void chunksAreBoundedAndKeepCharactersWhole();
    void chunkDecodesLenientlyAndEndsEmpty();
    void faultsEndTheTransfer_data();
    void faultsEndTheTransfer();
    void cancelStopsWithoutFinishing();
    void executeReplacesRunningTransfer();
    void oversizedReplyIsCut();
};

void TestInet::getFromTheService() {
    CorvaneService service;
    const quint16 port = service.listen(0);
    // listen returns 0 when it fails, so this stops the test before a transfer to nowhere.
    QVERIFY(port != 0);
    Inet inet;
    QSignalSpy finished(&inet, &Inet::finished);
    // Before any transfer there is nothing to hand out.
    QVERIFY(inet.GetChunk(65535, 0).isEmpty());
    inet.Execute(url(port));
    QVERIFY(inet.StillExecuting());  // returns at once
    waitDone(inet);
    QVERIFY(!inet.StillExecuting());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(inet.httpStatus(), 200);
    QVERIFY(!inet.failed());
    const QString page = inet.GetChunk(65535, 0);
    QVERIFY2(page.contains(QStringLiteral("corvane"), Qt::CaseInsensitive), qPrintable(page));
    QVERIFY(inet.GetChunk(65535, 0).isEmpty());  // handed out once
}

void TestInet::postSendsBodyAndHeaders() {
    QHttpServer server;
    QByteArray gotBody, gotType;
    QString gotMethod;
    // The route records the method, body and content type that arrived, for the checks after the
    // wait.
    server.route("/corvane/send_corvane_sms.php", [&](const QHttpServerRequest& req) {
        gotBody = req.body();
        gotType = req.value("Content-Type");
        gotMethod = req.method() == QHttpServerRequest::Method::Post ? "POST" : "other";
        return QStringLiteral("ok");
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    QVERIFY(port != 0);
    Inet inet;
    // The body is already form-encoded and must arrive byte for byte.
    const QByteArray body = "cmd=2&email=a%40b.c&cell=5551234";
    inet.Execute(url(port, "/corvane/send_corvane_sms.php"), QStringLiteral("POST"), body,
                 QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"));
    waitDone(inet);
    QCOMPARE(gotMethod, QStringLiteral("POST"));
    QCOMPARE(gotBody, body);
    QCOMPARE(gotType, QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(inet.GetChunk(65535, 0), QStringLiteral("ok"));
}

void TestInet::getSendsHeaderLines() {
    ScriptedHttpServer server;
    // The scripted server hands each request to answer together with its socket, and the answer
    // writes a complete reply, then disconnects.
    server.answer = [](QTcpSocket* s, const QByteArray&) {
        s->write(ScriptedHttpServer::response(200, "OK", "fine"));
        s->disconnectFromHost();
    };
    const quint16 port = server.start();
    Inet inet;
    // Two lines, the last without its CR LF, one with blanks around the colon, one not a header.
    inet.Execute(url(port, "/corvane/index.php?a=1"), QString(), QByteArray(),
                 QStringLiteral("X-Client : Corvane\r\nnot a header\r\nX-Second: two words"));
    waitDone(inet);
    // The header text must not cause a second request.
    QCOMPARE(server.requests.size(), 1);
    const QByteArray req = server.requests[0];
    QVERIFY2(req.startsWith("GET /corvane/index.php?a=1 HTTP/1.1"), req.constData());
    // The blanks around the colon are dropped, and each header line gets a CR LF.
    QVERIFY2(req.contains("X-Client: Corvane\r\n"), req.constData());
    QVERIFY2(req.contains("X-Second: two words\r\n"), req.constData());
    // A line without a colon is left out rather than sent.
    QVERIFY(!req.contains("not a header"));
    QCOMPARE(inet.GetChunk(65535, 0), QStringLiteral("fine"));
}

void TestInet::chunksAreBoundedAndKeepCharactersWhole() {
    // 65,534 ASCII bytes, then three-byte characters: the cut at 65,535 falls inside one.
    const QString text = QString(65534, QLatin1Char('a')) + QString(100, QChar(0x20AC));
    const QByteArray body = text.toUtf8();
    ScriptedHttpServer server;
    server.answer = [&](QTcpSocket* s, const QByteArray&) {
        s->write(ScriptedHttpServer::response(200, "OK", body));
        s->disconnectFromHost();
    };
    const quint16 port = server.start();
    Inet inet;
    inet.Execute(url(port));
    waitDone(inet);
    const QString first = inet.GetChunk(65535, 0);
    QVERIFY(first.toUtf8().size() <= 65535);
    // The chunk stops before the split character, at 65,534 bytes, rather than cut it.
    QCOMPARE(first.size(), 65534);  // the euro sign is left whole for the next chunk
    QVERIFY(!first.contains(QChar(0xFFFD)));
    const QString rest = inet.GetChunk(65535, 0);
    // The second chunk holds the 300 bytes of euro signs, and the two together give the text back
    // exactly.
    QCOMPARE(first + rest, text);
    QVERIFY(inet.GetChunk(65535, 0).isEmpty());
}

void TestInet::chunkDecodesLenientlyAndEndsEmpty() {
    // Invalid UTF-8 and a body that ends inside a character decode with replacement marks.
    const QByteArray body = QByteArray("caf\xE9 ok \xE2\x82", 10);
    ScriptedHttpServer server;
    server.answer = [&](QTcpSocket* s, const QByteArray&) {
        s->write(ScriptedHttpServer::response(200, "OK", body));
        s->disconnectFromHost();
    };
    const quint16 port = server.start();
    Inet inet;
    inet.Execute(url(port));
    waitDone(inet);
    const QString text = inet.GetChunk(65535, 0);
    QVERIFY(text.startsWith(QStringLiteral("caf")));
    QVERIFY(text.contains(QStringLiteral(" ok ")));
    QVERIFY(text.contains(QChar(0xFFFD)));
    // A chunk too small for a whole character still moves on.
    inet.Execute(url(port));
    waitDone(inet);
    QCOMPARE(inet.GetChunk(3, 0), QStringLiteral("caf"));
    // After "caf" the next byte is invalid. A one-byte chunk still yields a replacement mark
    // rather than an empty string, so a reader looping until it gets an empty string does not stop
    // early.
    QCOMPARE(inet.GetChunk(1, 0), QString(QChar(0xFFFD)));
}

// Status 0 means no reply line arrived. An HTTP error status is not a failed transfer and keeps
// its body, while a body broken off keeps its 8 bytes with status 200 and counts as failed.
void TestInet::faultsEndTheTransfer_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << "refused" << true << 0 << "";
    QTest::newRow("http error keeps body")
        << "404" << false << 404 << "<html>The page cannot be displayed</html>";
    QTest::newRow("server error keeps body") << "500" << false << 500 << "oops";
    QTest::newRow("reset mid body") << "reset" << true << 200 << "partial-";
    QTest::newRow("closed mid body") << "close" << true << 200 << "partial-";
    QTest::newRow("never answers") << "silent" << true << 0 << "";
    QTest::newRow("stalls mid body") << "stall" << true << 200 << "partial-";
}

void TestInet::faultsEndTheTransfer() {
    QFETCH(QString, fault);
    QFETCH(bool, failed);
    QFETCH(int, status);
    QFETCH(QString, text);

    ScriptedHttpServer server;
    server.answer = [&](QTcpSocket* s, const QByteArray&) {
        if (fault == QLatin1String("404")) {
            s->write(ScriptedHttpServer::response(404, "Not Found", text.toUtf8()));
            s->disconnectFromHost();
        } else if (fault == QLatin1String("500")) {
            s->write(ScriptedHttpServer::response(500, "Internal Server Error", text.toUtf8()));
            s->disconnectFromHost();
        } else if (fault != QLatin1String("silent")) {
            // Content-Length promises 1,000 bytes but only 8 follow, so the reply is always
            // incomplete.
            s->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n"
                "partial-");
            s->flush();
            if (fault == QLatin1String("reset")) {
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                // abort drops the connection at once, discarding anything still unsent.
                s->abort();  // RST without the rest
            } else if (fault == QLatin1String("close")) {
                s->disconnectFromHost();
            }  // "stall": keeps the connection open and sends nothing more
        }
    };
    // The refused row connects to a closed port, so its server never starts.
    const quint16 port = fault == QLatin1String("refused") ? closedPort() : server.start();

    // Every fault ends the transfer by itself or, for a server that stops sending, at the
    // transfer's time-out.
    const int timeoutMs = 400;
    Inet inet;
    // The time-out is what ends the silent and stalled rows; every other row ends on its own.
    inet.setTimeoutMs(timeoutMs);
    QSignalSpy finished(&inet, &Inet::finished);
    inet.Execute(url(port));
    const qint64 ms = waitDone(inet);
    // Logs how long each fault took and the error it gave, to help when a busy machine is slow.
    qInfo("%s: ended after %lld ms (%s)", qPrintable(fault), ms, qPrintable(inet.errorText()));
    QVERIFY(!inet.StillExecuting());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(inet.failed(), failed);
    QCOMPARE(inet.httpStatus(), status);
    QCOMPARE(inet.GetChunk(65535, 0), text);
    // Every row must end within the time-out plus the margin.
    QVERIFY(ms < timeoutMs + TimeBounds::BusyMarginMs);
}

void TestInet::cancelStopsWithoutFinishing() {
    ScriptedHttpServer server;  // never answers
    server.script = {ScriptedHttpServer::silent()};
    const quint16 port = server.start();
    Inet inet;
    QSignalSpy finished(&inet, &Inet::finished);
    inet.Execute(url(port));
    // Waits until the server has the request, so Cancel stops a transfer in flight rather than one
    // still connecting.
    QVERIFY(
        MessagePump::pumpUntil([&] { return !server.requests.isEmpty(); }, TimeBounds::NeverMs));
    inet.Cancel();
    QVERIFY(!inet.StillExecuting());
    QVERIFY(inet.GetChunk(65535, 0).isEmpty());
    // Gives late events time to arrive; finished must still not have been emitted.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    inet.Cancel();  // idle: nothing happens
    QVERIFY(!inet.StillExecuting());
}

void TestInet::executeReplacesRunningTransfer() {
    ScriptedHttpServer slow;  // never answers
    slow.script = {ScriptedHttpServer::silent()};
    const quint16 slowPort = slow.start();
    CorvaneService service;
    const quint16 port = service.listen(0);
    Inet inet;
    QSignalSpy finished(&inet, &Inet::finished);
    inet.Execute(url(slowPort));
    // The second Execute replaces the first while it is still waiting, so only the second transfer
    // finishes and only once.
    inet.Execute(url(port));
    waitDone(inet);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(inet.httpStatus(), 200);
    QVERIFY(inet.GetChunk(65535, 0).contains(QStringLiteral("corvane"), Qt::CaseInsensitive));
}

void TestInet::oversizedReplyIsCut() {
    // 300,000 bytes against a limit of 100,000: chunks of 65,535 and then 34,465 bytes, then
    // nothing.
    const QByteArray body(300000, 'x');
    ScriptedHttpServer server;
    server.answer = [&](QTcpSocket* s, const QByteArray&) {
        s->write(ScriptedHttpServer::response(200, "OK", body));
        s->disconnectFromHost();
    };
    const quint16 port = server.start();
    Inet inet;
    inet.setMaxBodyBytes(100000);
    inet.Execute(url(port));
    waitDone(inet);
    QVERIFY(!inet.StillExecuting());
    QCOMPARE(inet.GetChunk(65535, 0).size(), 65535);
    QCOMPARE(inet.GetChunk(65535, 0).size(), 100000 - 65535);
    QVERIFY(inet.GetChunk(65535, 0).isEmpty());
}

QTEST_MAIN(TestInet)
#include "tst_inet.moc"

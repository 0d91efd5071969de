#pragma once
// A loopback HTTP responder for fault tests: each accepted connection gets the next scripted
// behaviour (a body, silence, an abrupt close, raw bytes), so tests can reproduce what a broken
// or absent service does to the member request. It records each request's first line.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>

class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Kind { Body, Silent, Close, Raw };
    struct Step {
        Kind kind = Kind::Body;
        QByteArray data;  // the body (Body) or everything sent (Raw)
        int status = 200;
        int delayMs = 0;  // Body: answer this much later
    };

    std::deque<Step> script;  // used up front to back; the last step repeats
    QList<QByteArray> requestLines;
    QList<QByteArray> requests;

    ScriptedHttpServer() {
        connect(&server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
        server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    static Step body(const QByteArray& b, int status = 200) { return {Kind::Body, b, status, 0}; }
    static Step late(const QByteArray& b, int delayMs) { return {Kind::Body, b, 200, delayMs}; }
    static Step silent() { return {Kind::Silent, {}, 0, 0}; }
    static Step close() { return {Kind::Close, {}, 0, 0}; }
    static Step raw(const QByteArray& b) { return {Kind::Raw, b, 0, 0}; }

private:
    void accept() {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    void onRead(QTcpSocket* s) {
        QByteArray& buf = pending[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n")) return;
        requests << buf;
        requestLines << buf.left(buf.indexOf("\r\n"));
        pending.remove(s);
        Step step = script.empty() ? body("") : script.front();
        if (script.size() > 1) script.pop_front();
        switch (step.kind) {
            case Kind::Silent:
                return;  // keep the connection open, answer nothing
            case Kind::Close:
                s->abort();
                return;
            case Kind::Raw:
                s->write(step.data);
                s->disconnectFromHost();
                return;
            case Kind::Body:
                break;
        }
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(step.status) +
                                " X\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                QByteArray::number(step.data.size()) +
                                "\r\nConnection: close\r\n\r\n";
        QPointer<QTcpSocket> sock(s);
        auto answer = [sock, all = head + step.data] {
            if (!sock) return;
            sock->write(all);
            sock->disconnectFromHost();
        };
        if (step.delayMs > 0)
            QTimer::singleShot(step.delayMs, this, answer);
        else
            answer();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};

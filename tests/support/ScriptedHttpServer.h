#pragma once
// A loopback HTTP responder for fault tests. Each complete request (head and body) is recorded;
// it is then answered by `answer` when a test sets one, else by the next scripted step (a body,
// silence, an abrupt close, raw bytes; the last step repeats). So tests can reproduce what a
// broken or absent service does, including faults a real HTTP server never produces.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class ScriptedHttpServer : public QTcpServer {
public:
    enum class Kind { Body, Silent, Close, Raw };
    struct Step {
        Kind kind = Kind::Body;
        QByteArray data;  // the body (Body) or everything sent (Raw)
        int status = 200;
        int delayMs = 0;  // Body: answer this much later
    };

    std::deque<Step> script;
    // Called once the request's head and body have arrived; replaces the script.
    std::function<void(QTcpSocket*, const QByteArray& request)> answer;
    QList<QByteArray> requestLines;
    QList<QByteArray> requests;

    ScriptedHttpServer() { listen(QHostAddress::LocalHost, 0); }
    quint16 start() { return serverPort(); }
    quint16 port() const { return serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    static Step body(const QByteArray& b, int status = 200) { return {Kind::Body, b, status, 0}; }
    static Step late(const QByteArray& b, int delayMs) { return {Kind::Body, b, 200, delayMs}; }
    static Step silent() { return {Kind::Silent, {}, 0, 0}; }
    static Step close() { return {Kind::Close, {}, 0, 0}; }
    static Step raw(const QByteArray& b) { return {Kind::Raw, b, 0, 0}; }

    static QByteArray response(int status, const QByteArray& reason, const QByteArray& body,
                               const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
               "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
               "\r\n" + body;
    }

protected:
    void incomingConnection(qintptr handle) override {
        auto* s = new QTcpSocket(this);
        s->setSocketDescriptor(handle);
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            qsizetype length = 0;
            for (const QByteArray& line : buffer->left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() < end + 4 + length) return;
            const QByteArray request = *buffer;
            buffer->clear();
            requests.append(request);
            requestLines.append(request.left(request.indexOf("\r\n")));
            if (answer)
                answer(s, request);
            else
                play(s);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

private:
    void play(QTcpSocket* s) {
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
        QPointer<QTcpSocket> sock(s);
        auto send = [sock, all = response(step.status, "X", step.data)] {
            if (!sock) return;
            sock->write(all);
            sock->disconnectFromHost();
        };
        if (step.delayMs > 0)
            QTimer::singleShot(step.delayMs, this, send);
        else
            send();
    }
};

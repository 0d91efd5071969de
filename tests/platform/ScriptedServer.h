#pragma once
// A loopback TCP server that answers each HTTP request with whatever the test scripts, byte by
// byte: for the faults a real HTTP server would never produce (a reset in the middle of the
// body, no answer at all).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

class ScriptedServer : public QTcpServer {
public:
    // Called once the request's head and body have arrived.
    std::function<void(QTcpSocket*, const QByteArray& request)> answer;
    QList<QByteArray> requests;

    quint16 start() {
        listen(QHostAddress::LocalHost, 0);
        return serverPort();
    }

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
            if (answer) answer(s, request);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
};

#pragma once
// The local stand-in for the service's web server, on loopback only.
#include <QHttpServer>
#include <QObject>

class CorvaneService : public QObject {
    Q_OBJECT
public:
    explicit CorvaneService(QObject* parent = nullptr);
    // Listens on 127.0.0.1:port (0 = a free port); returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return boundPort; }

private:
    QHttpServer server;
    quint16 boundPort = 0;
};

#include "CorvaneService.h"

#include <QHostAddress>

CorvaneService::CorvaneService(QObject* parent) : QObject(parent) {
    server.route("/", [] { return QStringLiteral("corvane-service"); });
}

quint16 CorvaneService::listen(quint16 port) {
    boundPort = server.listen(QHostAddress::LocalHost, port);
    return boundPort;
}

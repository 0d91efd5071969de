// corvane-service: the local stand-in for the service's web server, on 127.0.0.1 only.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "CorvaneService.h"
#include "corvane_config.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Corvane web server."));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("port to listen on"),
                               QStringLiteral("N"));
    QCommandLineOption startOpt(
        QStringLiteral("start-time"),
        QStringLiteral("service clock start (UTC, e.g. 2026-12-13T14:23:00Z); it then runs on"),
        QStringLiteral("when"));
    QCommandLineOption alarmOpt(QStringLiteral("alarm-test"),
                                QStringLiteral("send \"[alarm_test]\" as every admin message"));
    parser.addOptions({portOpt, startOpt, alarmOpt});
    parser.process(app);

    bool ok = true;
    quint16 port = QString(CORVANE_SERVICE_HOST).section(QLatin1Char(':'), 1).toUShort();
    // ok only becomes false when --port is given and its value is not a number from 0 to 65535.
    if (parser.isSet(portOpt)) port = parser.value(portOpt).toUShort(&ok);
    if (!ok) {
        std::fprintf(stderr, "corvane-service: --port wants a number from 0 to 65535\n");
        return 2;
    }

    CorvaneService service;
    if (parser.isSet(startOpt)) {
        QDateTime start = QDateTime::fromString(parser.value(startOpt), Qt::ISODate);
        if (!start.isValid()) {
            std::fprintf(stderr, "corvane-service: --start-time wants an ISO date and time\n");
            return 2;
        }
        // A time with no zone suffix is taken as UTC, not as the local time.
        if (start.timeSpec() == Qt::LocalTime) start.setTimeSpec(Qt::UTC);
        // The timer is shared so that it lives as long as the clock function, which keeps a copy
        // of the pointer. Each call returns the start time plus the time since launch; 90 seconds
        // after launch, that is the start plus 90,000 ms.
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        service.setClock([start, elapsed] { return start.addMSecs(elapsed->elapsed()); });
    }
    service.setAlarmTest(parser.isSet(alarmOpt));

    // Bad options exit with code 2, and a failure to listen exits with code 1.
    if (!service.listen(port)) {
        std::fprintf(stderr, "corvane-service: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("corvane-service listening on 127.0.0.1:%u\n", service.port());
    // stdout is flushed so that a program reading through a pipe sees the listening line straight
    // away.
    std::fflush(stdout);
    return app.exec();
}

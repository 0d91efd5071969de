// corvane-service: the local stand-in for the service's web server.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "CorvaneService.h"
#include "corvane_config.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("port to listen on"),
                               QStringLiteral("N"));
    parser.addOption(portOpt);
    parser.process(app);
    quint16 port = QString(CORVANE_SERVICE_HOST).section(QLatin1Char(':'), 1).toUShort();
    if (parser.isSet(portOpt)) port = parser.value(portOpt).toUShort();
    CorvaneService service;
    if (!service.listen(port)) {
        std::fprintf(stderr, "corvane-service: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("corvane-service listening on 127.0.0.1:%u\n", service.port());
    std::fflush(stdout);
    return app.exec();
}

// Corvane desktop client.
#include <QApplication>

#include "app/Application.h"
#include "corvane_config.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    Application app(PlatformServices::real(QUrl(QStringLiteral("http://") + CORVANE_SERVICE_HOST)));
    app.start();
    return qapp.exec();
}

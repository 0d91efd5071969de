/*
 * Sets a Qt application attribute and the Quick graphics API, and points TZ at the system zone
 * file unless the environment already sets it.
 */
#include "platform/GraphicsSetup.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace GraphicsSetup {

void beforeApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace GraphicsSetup

namespace ClockSetup {

void beforeApplication() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

}  // namespace ClockSetup

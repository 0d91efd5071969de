// Corvane desktop client.
#include <QApplication>
#include <QLoggingCategory>

#include "app/Application.h"
#include "corvane_config.h"
#include "platform/GraphicsSetup.h"

namespace {

// The terminal stays quiet unless asked: only warnings and errors show. CORVANE_VERBOSE=1 lets
// our info and debug lines, WebEngine's start-up report and Chromium's own log through;
// QT_LOGGING_RULES still picks single categories (it takes precedence over these rules).
void quietTerminalUnlessAsked() {
    if (qEnvironmentVariableIntValue("CORVANE_VERBOSE") > 0) return;
    QLoggingCategory::setFilterRules(
        QStringLiteral("corvane.*.debug=false\n"
                       "corvane.*.info=false\n"
                       "qt.webenginecontext.debug=false\n"
                       "qt.webenginecontext.info=false\n"
                       "default.info=false\n"));
    // Chromium logs on its own; read before the first WebEngine object is made.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
}

}  // namespace

int main(int argc, char* argv[]) {
    quietTerminalUnlessAsked();
    ClockSetup::beforeApplication();
    GraphicsSetup::beforeApplication();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    Application app(PlatformServices::real(QUrl(QStringLiteral("http://") + CORVANE_SERVICE_HOST)));
    app.start();
    return qapp.exec();
}

// Idle-cost harness: the whole client with its real platform services, started as the program
// starts, then logged in as a member by clicking the log-in button, so the script around it can
// measure a logged-in, polling client. Prints "shown <epoch ms>" when the main window is up and
// "logged-in <status>" after the first reply. Arguments: service base, e-mail, password.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "MainWindowProbe.h"
#include "app/Application.h"
#include "connection/frmMainlayout.h"
#include "platform/GraphicsSetup.h"
#include "platform/PlatformServices.h"

int main(int argc, char* argv[]) {
    ClockSetup::beforeApplication();
    GraphicsSetup::beforeApplication();
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: corvane-idle-harness SERVICE_BASE EMAIL PASSWORD\n");
        return 2;
    }
    Application app(PlatformServices::real(QUrl(args[1])));
    app.start();

    // Wait for the start-up chain to show the main window, then log in once.
    QTimer watch;
    bool shown = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* w = app.forms().formAs<frmMainlayout>(FormId::frmMainlayout);
        if (!w || !w->isVisible()) return;
        if (!shown) {
            shown = true;
            std::printf("shown %lld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            return;
        }
        watch.stop();
        QTest::keyClicks(ui(w).txtEmail, args[2]);
        QTest::keyClicks(ui(w).txtPW, args[3]);
        QTest::mouseClick(ui(w).cmdActivate, Qt::LeftButton);
        std::printf("logged-in %s\n", qPrintable(ui(w).lblStatus->text()));
        std::fflush(stdout);
    });
    watch.start(5);
    return qapp.exec();
}

// Shows the main window of a client on test seams and saves a picture of it:
//   corvane_main_screenshot OUTPUT.png                          logged out
//   corvane_main_screenshot OUTPUT.png SERVICE_URL EMAIL PASSWORD  logged in to that service
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "MainWindowProbe.h"
#include "TestPlatform.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 2 && argc != 5) {
        qWarning("usage: corvane_main_screenshot OUTPUT.png [SERVICE_URL EMAIL PASSWORD]");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool logIn = argc == 5;
    TestPlatform tp;
    tp.voiceAvailable = false;
    Application app(logIn ? tp.make(QUrl(QString::fromLocal8Bit(argv[2]))) : tp.make());
    if (logIn) tp.clock->set(QDateTime::currentDateTime());
    SorrelDefs1& s = app.connection().state();
    auto* w = app.forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
    if (!w) return 1;
    s.AM_Msgs[0] = QStringLiteral("Welcome to Corvane - log in to receive today's signals.");
    s.AM_Colors[0] = QStringLiteral("yellow");
    ui(w).lblStatus->setText(QStringLiteral("Logged out"));
    w->show();
    if (logIn) {
        ui(w).txtEmail->setText(QString::fromLocal8Bit(argv[3]));
        ui(w).txtPW->setText(QString::fromLocal8Bit(argv[4]));
        QTimer::singleShot(200, w, [w] { ui(w).cmdActivate->click(); });
        // The signal rows rather than the welcome notice.
        QTimer::singleShot(2500, w, [w] { w->cmdMsgOk_Click(); });
    }
    // Let the message line move in a little before the picture is taken.
    QTimer::singleShot(3000, w, [w, out] {
        const bool ok = w->grab().save(out);
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return qapp.exec();
}

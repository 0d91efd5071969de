// Shows the options window and the SMS-forwarding window (offered and not offered) of a client
// on test seams and saves a picture of each into the given folder.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "TestPlatform.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "member/SorrelDefs1.h"
#include "platform/FormRegistry.h"
#include "windows/frmOptions.h"
#include "windows/frmSMSProfile.h"

namespace {

// Processes pending events first so the widget is laid out and painted before it is grabbed, then
// logs the result whether or not the file was written and returns it.
bool save(QWidget* w, const QString& file) {
    QApplication::processEvents();
    const bool ok = w->grab().save(file);
    qInfo("%s %s", qPrintable(file), ok ? "written" : "NOT written");
    return ok;
}

}  // namespace

// Returns 2 on a wrong argument count; otherwise returns the code passed to exit by the last timer
// step: 0 if all three pictures were written, 1 if any failed.
int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc != 2) {
        qWarning("usage: windows_screenshots OUTPUT_FOLDER");
        return 2;
    }
    // The output folder is made absolute before the current directory changes, so a relative
    // argument still points where the caller meant.
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    QDir::setCurrent(QDir::tempPath());  // the client's corvane.ini goes there, not in docs/
    TestPlatform tp;
    tp.voiceAvailable = false;
    Application app(tp.make());
    app.settings().Init_Alarm_Sound_Files();
    app.settings().Init_Options();
    app.settings().Options[1].setValue(QStringLiteral("1"));
    app.settings().Options[4].setValue(QStringLiteral("2"));
    SorrelDefs1& member = app.connection().state();

    bool ok = true;
    // Nested single-shot timers run in order inside the event loop, each waiting 500 ms after a
    // show before grabbing; ok and member are captured by reference, which holds because main's
    // frame outlives exec.
    QTimer::singleShot(300, [&] {
        auto* options = static_cast<frmOptions*>(app.forms().show(FormId::frmOptions));
        QTimer::singleShot(500, [&, options] {
            ok &= save(options, out.filePath(QStringLiteral("options.png")));
            app.forms().hide(FormId::frmOptions);

            // The member level is set before the form is shown, giving the offered variant here
            // and the not-offered one in the later step.
            member.Mbr_Level = QStringLiteral("deluxe");
            auto* sms = static_cast<frmSMSProfile*>(app.forms().show(FormId::frmSMSProfile));
            sms->txtCellPhone->setText(QStringLiteral("+1 555-0100"));
            sms->lblStatus->setText(QStringLiteral("Cell Phone # has been saved"));
            QTimer::singleShot(500, [&, sms] {
                ok &= save(sms, out.filePath(QStringLiteral("sms-forwarding.png")));
                app.forms().unload(FormId::frmSMSProfile);

                member.Mbr_Level = QStringLiteral("standard");
                auto* off = static_cast<frmSMSProfile*>(app.forms().show(FormId::frmSMSProfile));
                QTimer::singleShot(500, [&, off] {
                    ok &= save(off, out.filePath(QStringLiteral("sms-not-available.png")));
                    // Leaving exec ends main with 0 only if every save succeeded.
                    QCoreApplication::exit(ok ? 0 : 1);
                });
            });
        });
    });
    return qapp.exec();
}

// The SMS-forwarding window: the cleaned number and the request body, the membership gate, and
// the whole client against the local service: Save and Test, a standard member, a service that
// fails, and a window closed while its request is still running.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "CorvaneService.h"
#include "FormFields.h"
#include "MainWindowProbe.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "corvane_config.h"
#include "member/SorrelDefs1.h"
#include "platform/FormRegistry.h"
#include "platform/ImageBox.h"
#include "windows/frmSMSProfile.h"

namespace {

// Requests are counted and read back under this path. The request handler in deluxeSaveAndTest
// ignores every other path, so the log-in exchange with the same service does not trigger its
// checks.
const QString SmsPath = QStringLiteral("/corvane/send_corvane_sms.php");

// The names of the window's controls that the member can see.
QStringList shownControls(frmSMSProfile* w) {
    // Only direct children are taken, so parts inside a control do not appear. isVisibleTo judges
    // against the window itself, which gives the same answer whether or not the window is on
    // screen. Sorting makes the comparison independent of the order the controls were created in.
    QStringList names;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w)) names << c->objectName();
    names.sort();
    return names;
}

// A whole client whose main window is open, against a local service.
struct SmsClient {
    // Held by pointer so that a test can destroy the service before a click (the "down" rows of
    // failureIsNotSuccess); every use after that must check it for null.
    std::unique_ptr<CorvaneService> svc = std::make_unique<CorvaneService>();
    TestPlatform tp;
    std::unique_ptr<Application> app;
    // Filled by loadAs in the constructor; this struct never deletes it.
    frmMainlayout* main = nullptr;

    SmsClient() {
        // The service must listen before the application is built, since baseUrl is read once here
        // and handed to the platform at construction.
        svc->listen(0);
        app = std::make_unique<Application>(tp.make(QUrl(svc->baseUrl())));
        // The main window is loaded through the registry and shown, so logIn can type into its
        // fields and open() can click its icons.
        main = app->forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
        main->show();
    }
    // The application is destroyed first, while the platform and the service it was built against
    // still exist. Declaration order alone would do the same; the explicit reset keeps it so if
    // the fields move.
    ~SmsClient() { app.reset(); }

    // Member state lives in the connection subsystem; tests write level, e-mail and password
    // through this reference to skip the log-in exchange.
    SorrelDefs1& member() { return app->connection().state(); }
    // Log-in goes through the main window's own fields and button against the service. Success is
    // judged only by the button's caption changing to "< Log-out", so a refused log-in returns
    // false rather than failing here.
    bool logIn(const QString& email, const QString& password) {
        QTest::keyClicks(ui(main).txtEmail, email);
        QTest::keyClicks(ui(main).txtPW, password);
        QTest::mouseClick(ui(main).cmdActivate, Qt::LeftButton);
        return ui(main).cmdActivate->text() == QLatin1String("< Log-out");
    }
    // Opens the window through the main window's shown SMS icon.
    frmSMSProfile* open() {
        // Clicks whichever of the two icons the main window shows, so the same call works for
        // members with and without forwarding. The window is then fetched from the registry, and
        // is null if the click opened nothing.
        ImageBox* icon = ui(main).imgSMSActive->isVisibleTo(main) ? ui(main).imgSMSActive
                                                                  : ui(main).imgSMSInactive;
        QTest::mouseClick(icon, Qt::LeftButton);
        return app->forms().formAs<frmSMSProfile>(FormId::frmSMSProfile);
    }
    // As a logged-in deluxe member, without the log-in exchange.
    frmSMSProfile* openAsDeluxe() {
        // Writes e-mail, password and level directly, so the window is created with the deluxe
        // level already in place. show returns the base form type, hence the cast.
        member().Mbr_Email = QStringLiteral("deluxe@corvane.test");
        member().Mbr_PW = QStringLiteral("deluxe2");
        member().Mbr_Level = QStringLiteral("deluxe");
        return static_cast<frmSMSProfile*>(app->forms().show(FormId::frmSMSProfile));
    }
};

// Keeps order and duplicates, so comparing the result with a list checks both the field order and
// that no key appears twice.
QStringList keys(const FormFields::Fields& fields) {
    QStringList k;
    for (const auto& f : fields) k << f.first;
    return k;
}

}  // namespace

class TstSms : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the rule: '+' and '-' are dropped, outer blanks are trimmed, inner blanks and
    // brackets stay, and other text passes unchanged. For example "+1 555-0100" becomes "1
    // 5550100", and " +-+ " leaves nothing.
    void cleanedNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plus, blank, dash") << QString("+1 555-0100") << QString("1 5550100");
        QTest::newRow("blanks at both ends, brackets stay")
            << QString("  +44 (20) 7946-0958  ") << QString("44 (20) 79460958");
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("not a number") << QString("call me") << QString("call me");
        QTest::newRow("only signs") << QString(" +-+ ") << QString("");
    }
    void cleanedNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(frmSMSProfile::cleanCellNumber(typed), sent);
    }

    // The body in its order, each value encoded so that the service reads back what was typed.
    void requestBody_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QByteArray>("body");

        // The auth value here is the literal that requestBody passes, not the configured code. A
        // blank in the number is encoded as %20, not as '+'.
        QTest::newRow("save") << QString("deluxe@corvane.test") << QString("deluxe2")
                              << QString("1 5550100") << QString("2")
                              << QByteArray(
                                     "email=deluxe%40corvane.test&pw=deluxe2&auth=246810"
                                     "&cell=1%205550100&cmd=2");
        // An underscore is encoded as %5F, and an empty number still yields an empty cell field,
        // so the body carries all five keys.
        QTest::newRow("underscore, test, empty number")
            << QString("first_last@corvane.test") << QString("pw") << QString("") << QString("0")
            << QByteArray("email=first%5Flast%40corvane.test&pw=pw&auth=246810&cell=&cmd=0");
        // Unencoded, this password would add its own cell field. Each reserved character is
        // escaped: '+' as %2B so it does not read back as a blank, and é as its two UTF-8 bytes
        // %C3%A9.
        QTest::newRow("a password that would split the body")
            << QString("a@b.test") << QStringLiteral("p&cell=9=+ %\u00e9") << QString("(555) 0100")
            << QString("2")
            << QByteArray(
                   "email=a%40b.test&pw=p%26cell%3D9%3D%2B%20%25%C3%A9&auth=246810"
                   "&cell=%28555%29%200100&cmd=2");
    }
    void requestBody() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, cell);
        QFETCH(QString, cmd);
        QFETCH(QByteArray, body);
        // The body is compared byte for byte and then parsed back. The key list proves the
        // password added no field, and the values prove that decoding gives what was typed.
        const QByteArray made =
            frmSMSProfile::requestBody(email, password, QStringLiteral("246810"), cell, cmd);
        QCOMPARE(made, body);
        const FormFields::Fields read = FormFields::parse(made);
        QCOMPARE(keys(read), (QStringList{"email", "pw", "auth", "cell", "cmd"}));
        QCOMPARE(FormFields::value(read, "email"), email);
        QCOMPARE(FormFields::value(read, "pw"), password);
        QCOMPARE(FormFields::value(read, "cell"), cell);
    }

    // Whether the membership includes forwarding, as it stands when the window is created.
    void gate_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("offered");
        QTest::newRow("none") << QString("none") << false;
        QTest::newRow("standard") << QString("standard") << false;
        // The level comparison is case-sensitive: only the exact lowercase "none" and "standard"
        // withhold forwarding, so "Standard" and "None" are offered.
        QTest::newRow("Standard") << QString("Standard") << true;
        QTest::newRow("deluxe") << QString("deluxe") << true;
        QTest::newRow("executive") << QString("executive") << true;
        QTest::newRow("None") << QString("None") << true;
    }
    void gate() {
        QFETCH(QString, level);
        QFETCH(bool, offered);
        // The window is shown straight from the registry without a log-in; only the level set
        // below decides which controls it shows.
        SmsClient c;
        c.member().Mbr_Level = level;
        auto* w = static_cast<frmSMSProfile*>(c.app->forms().show(FormId::frmSMSProfile));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvane - SMS Forwarding"));
        QCOMPARE(w->size(), QSize(434, 104));
        if (offered) {
            QCOMPARE(shownControls(w),
                     (QStringList{"cmdClose", "cmdSave", "cmdTest", "imgSMSActive", "lblCell",
                                  "lblSMS", "lblStatus", "txtCellPhone"}));
            QCOMPARE(w->lblSMS->text(), QStringLiteral("SMS Forwarding Profile"));
        } else {
            QCOMPARE(shownControls(w), (QStringList{"cmdClose", "imgSMSInactive", "lblSMS"}));
            QCOMPARE(
                w->lblSMS->text(),
                QStringLiteral("Sorry, SMS Forwarding is not available with Standard Membership"));
        }
        // The number box starts empty for every level.
        QVERIFY(w->txtCellPhone->text().isEmpty());

        // A change of membership shows only at the next opening.
        c.member().Mbr_Level = offered ? QStringLiteral("none") : QStringLiteral("deluxe");
        // The window that is already open keeps the icon decided at its creation, even after show
        // is called again.
        c.app->forms().show(FormId::frmSMSProfile);
        QCOMPARE(w->imgSMSActive->isVisibleTo(w), offered);
        // Close unloads the form, so the next show creates a new window that reads the changed
        // level.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!c.app->forms().form(FormId::frmSMSProfile));
        w = static_cast<frmSMSProfile*>(c.app->forms().show(FormId::frmSMSProfile));
        QCOMPARE(w->imgSMSActive->isVisibleTo(w), !offered);
    }

    // A deluxe member logged in registers a number and asks for a test message.
    void deluxeSaveAndTest() {
        SmsClient c;
        // This test goes through a real log-in exchange with the service, then opens the window by
        // the main window's icon.
        QVERIFY(c.logIn(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2")));
        frmSMSProfile* w = c.open();
        QVERIFY(w && w->isVisible());
        QTest::keyClicks(w->txtCellPhone, QStringLiteral("+1 555-0100"));

        // What the window shows while the service has the request.
        QStringList whileSending;
        // The slot records the status and busy state at the moment the service takes the request.
        // whileSending is compared right after the click, so the slot must have run before the
        // click returned. The context w drops the connection if the window goes away.
        connect(c.svc.get(), &CorvaneService::requestTaken, w, [&](const QString& path) {
            if (path != SmsPath) return;
            whileSending << w->lblStatus->text();
            QVERIFY(!w->cmdSave->isEnabled() && !w->cmdTest->isEnabled());
            QVERIFY(w->cmdClose->isEnabled());
            QCOMPARE(w->cursor().shape(), Qt::WaitCursor);
            // A click that slips in meanwhile sends nothing.
            w->cmdTest_Click();
        });

        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // Exactly one status shows that the handler ran once, for the Save request only.
        QCOMPARE(whileSending, QStringList{"Saving Cell Phone #..."});
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Cell Phone # has been saved"));
        QVERIFY(w->cmdSave->isEnabled() && w->cmdTest->isEnabled());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // A single request also proves that the direct cmdTest_Click during Save sent nothing.
        QCOMPARE(c.svc->requestCount(SmsPath), 1);

        const CorvaneService::RecordedRequest r = c.svc->lastRequest(SmsPath);
        QCOMPARE(r.method, QStringLiteral("POST"));
        // All values travel in the form-encoded body; the URL carries no query.
        QVERIFY(r.rawQuery.isEmpty());
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The real body uses the configured auth code, where requestBody's test used a literal.
        QCOMPARE(r.body, QByteArray("email=deluxe%40corvane.test&pw=deluxe2&auth=" +
                                    QByteArray(CORVANE_SMS_AUTH_CODE) + "&cell=1%205550100&cmd=2"));
        // The service's script parses each request into fields and keeps its answer. seen is a
        // reference, so it also reflects the later Test request.
        const auto& seen = c.svc->smsScript().requests();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(keys(seen[0].fields), (QStringList{"email", "pw", "auth", "cell", "cmd"}));
        QCOMPARE(FormFields::value(seen[0].fields, "auth"), QStringLiteral(CORVANE_SMS_AUTH_CODE));
        QCOMPARE(FormFields::value(seen[0].fields, "cell"), QStringLiteral("1 5550100"));
        QCOMPARE(seen[0].answer, QStringLiteral("OK: cell phone number saved"));
        // The service records the number without its inner blank, while the window sent "1
        // 5550100".
        QCOMPARE(c.svc->smsScript().registeredCell("deluxe@corvane.test"),
                 QStringLiteral("15550100"));

        whileSending.clear();
        QTest::mouseClick(w->cmdTest, Qt::LeftButton);
        QCOMPARE(whileSending, QStringList{"Sending Test..."});
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Test message has been sent"));
        QCOMPARE(c.svc->requestCount(SmsPath), 2);
        // Test sends cmd "0" where Save sent "2", the same values as in requestBody_data.
        QCOMPARE(FormFields::value(seen.last().fields, "cmd"), QStringLiteral("0"));
        // Only the Test request produced a message; the Save did not.
        QCOMPARE(c.svc->smsScript().sent().size(), 1);

        // Close unloads: the next opening has an empty box and an empty status.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!c.app->forms().form(FormId::frmSMSProfile));
        w = c.open();
        QVERIFY(w->txtCellPhone->text().isEmpty() && w->lblStatus->text().isEmpty());
    }

    // A standard member sees the inactive icon in the main window. Clicking it still opens the
    // window, in its refusal form, and no request reaches the SMS path.
    void standardMemberIsNotOffered() {
        SmsClient c;
        QVERIFY(c.logIn(QStringLiteral("standard@corvane.test"), QStringLiteral("standard1")));
        QVERIFY(ui(c.main).imgSMSInactive->isVisibleTo(c.main));
        frmSMSProfile* w = c.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(shownControls(w), (QStringList{"cmdClose", "imgSMSInactive", "lblSMS"}));
        QCOMPARE(w->lblSMS->text(),
                 QStringLiteral("Sorry, SMS Forwarding is not available with Standard Membership"));
        QCOMPARE(c.svc->requestCount(SmsPath), 0);
    }

    // A request that does not go through reads as such; the buttons work again.
    void failureIsNotSuccess_data() {
        // "down" destroys the service, "closed" makes it drop the connection, "500" and "404"
        // queue an error status, and "silent" makes it never answer.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("save");
        QTest::newRow("service down, Save") << QString("down") << true;
        QTest::newRow("service down, Test") << QString("down") << false;
        QTest::newRow("connection closed") << QString("closed") << true;
        QTest::newRow("HTTP 500") << QString("500") << true;
        QTest::newRow("HTTP 404") << QString("404") << false;
        QTest::newRow("no answer within the time limit") << QString("silent") << true;
    }
    void failureIsNotSuccess() {
        QFETCH(QString, how);
        QFETCH(bool, save);
        SmsClient c;
        frmSMSProfile* w = c.openAsDeluxe();
        // The window's own limit is kept so that the final Save runs with it again after the
        // silent row shortened it.
        const int programLimitMs = w->timeLimitMs;
        QTest::keyClicks(w->txtCellPhone, QStringLiteral("5550100"));
        // After this reset c.svc is null, which skips the recovery block at the end.
        if (how == QLatin1String("down")) c.svc.reset();
        if (how == QLatin1String("closed")) c.svc->setFault(CorvaneService::Fault::CloseConnection);
        // The others fail on their own, within the program's limit; this one runs into a short
        // limit of the test's.
        const bool silent = how == QLatin1String("silent");
        if (silent) {
            c.svc->setFault(CorvaneService::Fault::NoAnswer);
            w->timeLimitMs = 300;
        }
        // toInt gives 0 for the word rows, so only the two numeric rows queue a scripted answer.
        if (how.toInt() >= 400) {
            CorvaneService::ScriptedAnswer a;
            a.status = how.toInt();
            a.body = "OK: nothing here";  // an error page's text is not success either
            c.svc->queueAnswer(SmsPath, a);
        }
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(save ? w->cmdSave : w->cmdTest, Qt::LeftButton);
        // The click must return within the window's limit plus a margin: the window ends the
        // request itself instead of waiting on.
        QVERIFY2(clock.elapsed() < w->timeLimitMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(w->lblStatus->text(), save ? QStringLiteral("Cell Phone # was not saved")
                                            : QStringLiteral("Test message was not sent"));
        QVERIFY(w->cmdSave->isEnabled() && w->cmdTest->isEnabled());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // Recovery is checked only while a service exists: the connection is released, the fault
        // cleared and the limit restored, and a Save then succeeds.
        if (c.svc) {
            // Sent once, never again by the window. Qt's HTTP stack itself sends a request
            // again once when the connection closes before any answer.
            if (how != QLatin1String("closed")) QCOMPARE(c.svc->requestCount(SmsPath), 1);
            // The window's failed request must not leave a connection held on the service.
            QTRY_COMPARE_WITH_TIMEOUT(c.svc->heldConnections(), 0, TimeBounds::NeverMs);
            c.svc->setFault(CorvaneService::Fault::None);
            w->timeLimitMs = programLimitMs;
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(w->lblStatus->text(), QStringLiteral("Cell Phone # has been saved"));
        }
    }

    // Closed while the service sits on the request: no crash, the request ends, nothing of the
    // window is touched afterwards, and the next opening works.
    void closedDuringSlowRequest_data() {
        QTest::addColumn<bool>("titleBar");
        // The Close button, and the title bar's close, sent here as close().
        QTest::newRow("Close button") << false;
        QTest::newRow("title bar") << true;
    }
    void closedDuringSlowRequest() {
        QFETCH(bool, titleBar);
        SmsClient c;
        // A QPointer, so that once the window is deleted the test sees null instead of holding a
        // dangling pointer.
        QPointer<frmSMSProfile> w = c.openAsDeluxe();
        // A limit far beyond what the test takes: a request that ran on to it cannot pass.
        const int limitMs = 60000;
        w->timeLimitMs = limitMs;
        c.svc->setFault(CorvaneService::Fault::NoAnswer);
        // Connected with w as context, so the connection ends with the window. singleShot(0)
        // delays the close until the service's signal has returned, so the close runs from the
        // event loop while the click still waits for its answer.
        connect(c.svc.get(), &CorvaneService::requestTaken, w, [&] {
            QTimer::singleShot(0, w, [&] {
                if (titleBar)
                    w->close();
                else
                    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
            });
        });
        QElapsedTimer clock;
        clock.start();
        // Returns once the request has ended, whether by the close or by the limit.
        QTest::mouseClick(w->cmdTest, Qt::LeftButton);
        qInfo("request ended %lld ms after the click", clock.elapsed());
        // Half the limit separates a request ended by the close from one that ran to its 60000 ms
        // time limit.
        QVERIFY2(clock.elapsed() < limitMs / 2, "the request ran on to its time limit");
        // Closing unloads the form from the registry; the window object itself may be deleted
        // later, which the next line waits for.
        QVERIFY(!c.app->forms().form(FormId::frmSMSProfile));
        QTRY_VERIFY_WITH_TIMEOUT(!w, TimeBounds::NeverMs);
        // Closing does not make the window send again.
        QCOMPARE(c.svc->requestCount(SmsPath), 1);
        QTRY_COMPARE_WITH_TIMEOUT(c.svc->heldConnections(), 0, TimeBounds::NeverMs);

        // With the fault cleared, a fresh window sends a test that succeeds, so the closed request
        // left nothing behind that blocks the next one.
        c.svc->setFault(CorvaneService::Fault::None);
        frmSMSProfile* again = c.openAsDeluxe();
        QVERIFY(again && again->lblStatus->text().isEmpty());
        QTest::mouseClick(again->cmdTest, Qt::LeftButton);
        QCOMPARE(again->lblStatus->text(), QStringLiteral("Test message has been sent"));
    }
};

int main(int argc, char** argv) {
    // Qt requires this attribute to be set before the application object exists. QApplication, not
    // QCoreApplication, because the tests create widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstSms t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_sms.moc"

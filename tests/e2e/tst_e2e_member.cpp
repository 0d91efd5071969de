// The whole client against the local service: start-up, a demo member typed in and logged in,
// the reply on screen, polls on the fake clock, an alert carried out, and the log-out.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "CorvaneService.h"
#include "MainWindowProbe.h"
#include "TestPlatform.h"
#include "TimeBounds.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"
#include "member/SorrelDefs1.h"
#include "platform/ActiveLink.h"
#include "platform/ImageBox.h"
#include "platform/WindowZOrder.h"
#include "services/Settings.h"
#include "speech/SignalSpeech.h"

class TstE2eMember : public QObject {
    Q_OBJECT

    const QString memberPath = QStringLiteral("/corvane/index.php");

private slots:
    void initTestCase() {
        // The licence was accepted before: the start-up goes straight to the main window.
        QFile marker(QStringLiteral("CORVANE_LA.txt"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("Yes,121326");
    }

    void memberSession() {
        // The service's clock: minute 5 of a block, so the current signal is not due yet.
        QDateTime serviceNow(QDate(2026, 12, 13), QTime(14, 15), Qt::UTC);
        CorvaneService svc;
        svc.setClock([&serviceNow] { return serviceNow; });
        QVERIFY(svc.listen(0) != 0);

        TestPlatform tp;
        Application app(tp.make(QUrl(svc.baseUrl())));
        app.start();
        frmMainlayout* w = nullptr;
        QVERIFY(TimeBounds::waitLogged("main window up", [&] {
            return (w = app.forms().formAs<frmMainlayout>(FormId::frmMainlayout)) && w->isVisible();
        }));
        SorrelDefs1& s = app.connection().state();
        app.settings().Opt_Screen_Blinking = 1;

        QTest::keyClicks(ui(w).txtEmail, QStringLiteral("deluxe@corvane.test"));
        QTest::keyClicks(ui(w).txtPW, QStringLiteral("deluxe2"));
        QCOMPARE(ui(w).cmdActivate->text(), QStringLiteral("&Log-in >"));
        QTest::mouseClick(ui(w).cmdActivate, Qt::LeftButton);

        // The reply on screen.
        QCOMPARE(svc.requestCount(memberPath), 1);
        QCOMPARE(ui(w).lblStatus->text(), QStringLiteral("Database Transfer Completed."));
        QCOMPARE(ui(w).cmdActivate->text(), QStringLiteral("< Log-out"));
        QVERIFY(ui(w).tmrStatus->isActive());
        QVERIFY(!ui(w).txtCB->toPlainText().isEmpty());
        QVERIFY(!ui(w).txtAB[0]->toPlainText().isEmpty());
        QVERIFY(!ui(w).txtEB[0]->toPlainText().isEmpty());
        QCOMPARE(ui(w).lblacct->text(), QStringLiteral("Account Status: Active"));
        QVERIFY(ui(w).lblExpDate->text().startsWith(QStringLiteral("Expires: ")));
        QVERIFY(!ui(w).lblDate->text().isEmpty());
        QCOMPARE(ui(w).lblGMT_TS->text(), s.Server_TS);
        QCOMPARE(s.Mbr_Level, QStringLiteral("deluxe"));
        QVERIFY(ui(w).imgMbrDeluxe->isVisibleTo(w) && !ui(w).imgMbrLevel->isVisibleTo(w));
        QVERIFY(ui(w).imgSMSActive->isVisibleTo(w) && !ui(w).imgSMSOffline->isVisibleTo(w));
        QCOMPARE(s.Alarm_Trigger, 0);

        // The message line runs through its first entry.
        QVERIFY(s.Get_Last_AM_Index() >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(ui(w).lblAM->text().trimmed().size() > 0, 15000);

        // The service's clock enters the alert window; the 100 ms timer runs on a local clock
        // that moves one second per tick, so the next poll comes after about a second.
        serviceNow = serviceNow.addSecs(6 * 60);  // 14:21, the signal is tagged 14h33
        QTimer clockDriver;
        connect(ui(w).tmrStatus, &QTimer::timeout, &clockDriver,
                [&] { tp.clock->advanceMs(1000); });
        QTRY_COMPARE_WITH_TIMEOUT(svc.requestCount(memberPath), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(tp.sound->played.size() == 1, 5000);

        // The alert: on top, the chosen sound, the signal spoken, the logo blinking.
        QVERIFY(WindowZOrder::isTopmost(w));
        QCOMPARE(tp.sound->played, QStringList{app.settings().alarmSoundFile()});
        QCOMPARE(s.Last_CB_Time, QStringLiteral("14h33GMT"));
        if (app.speech().Speech_OK) {
            QVERIFY(tp.voice);
            QCOMPARE(tp.voice->spoken().last(),
                     SignalSpeech::DTS_Check_CB_Text(frmMainlayout::boxText(ui(w).txtCB)));
        }
        QCOMPARE(int(st(w).Blink_On), 1);

        // Polling goes on, the same signal does not alert again.
        QTRY_COMPARE_WITH_TIMEOUT(svc.requestCount(memberPath), 3, 10000);
        QCOMPARE(tp.sound->played.size(), 1);

        QTest::mouseClick(ui(w).cmdActivate, Qt::LeftButton);
        QCOMPARE(ui(w).lblStatus->text(), QStringLiteral("Logged out"));
        QVERIFY(!ui(w).tmrStatus->isActive());
        QCOMPARE(s.Mbr_Level, QStringLiteral("none"));
        QVERIFY(ui(w).imgMbrLevel->isVisibleTo(w));
        const int requests = svc.requestCount(memberPath);
        QTest::qWait(300);
        QCOMPARE(svc.requestCount(memberPath), requests);
    }

    void serviceGoesAwayAndComesBack() {
        auto svc = std::make_unique<CorvaneService>();
        const quint16 port = svc->listen(0);
        QVERIFY(port != 0);
        TestPlatform tp;
        Application app(tp.make(QUrl(svc->baseUrl())));
        auto* w = app.forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
        w->show();
        QTest::keyClicks(ui(w).txtEmail, QStringLiteral("standard@corvane.test"));
        QTest::keyClicks(ui(w).txtPW, QStringLiteral("standard1"));
        QTest::mouseClick(ui(w).cmdActivate, Qt::LeftButton);
        QCOMPARE(ui(w).lblStatus->text(), QStringLiteral("Database Transfer Completed."));
        const QString signal = ui(w).txtCB->toPlainText();

        svc.reset();  // the service is down
        QTimer clockDriver;
        connect(ui(w).tmrStatus, &QTimer::timeout, &clockDriver,
                [&] { tp.clock->advanceMs(1000); });
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).lblStatus->text(),
                                  QStringLiteral("can't connect to the internet."), 15000);
        QCOMPARE(ui(w).txtCB->toPlainText(), signal);  // the last reply stays on screen
        QVERIFY(app.connection().state().Logged_In);

        // It answers again on the same port: polling picks it up.
        svc = std::make_unique<CorvaneService>();
        QCOMPARE(svc->listen(port), port);
        QTRY_VERIFY_WITH_TIMEOUT(svc->requestCount(QStringLiteral("/corvane/index.php")) >= 1,
                                 15000);
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).lblStatus->text().left(9), QStringLiteral("Connected"),
                                  5000);
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstE2eMember t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_e2e_member.moc"

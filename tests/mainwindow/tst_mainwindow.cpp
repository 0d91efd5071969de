// The main window as a whole: its design, the start-up order, activation, the way out through
// the exit advert, the launchers, the icon highlights, the video hovers and the key preview.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "MainWindowFixture.h"
#include "connection/ImageBox.h"
#include "connection/MainLayoutStyle.h"
#include "pivot/PivotSubsystem.h"
#include "platform/ActiveLink.h"
#include "platform/WebBrowser.h"
#include "platform/WindowZOrder.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

using MainLayoutStyle::toBgr;

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void designOfControls_data();
    void designOfControls();
    void startStateAndTimers();
    void tabOrder();
    void startUpOrder();
    void readModeHelpNeedsTalkingAlertsAndVoice_data();
    void readModeHelpNeedsTalkingAlertsAndVoice();
    void firstActivationUnloadsSplashOnly();
    void exitButtonShowsAdvertAndProgramRuns();
    void titleBarCloseThenAdvertCloseEndsProgram();
    void calculatorIconFollowsCalcType_data();
    void calculatorIconFollowsCalcType();
    void otherLaunchers();
    void highlightFramesFollowLastIcon();
    void highlightFrameLasts79Ticks();
    void videoHoverPictures();
    void keyPreviewSeesKeysBeforeFocusedControl();
    void paintWaitsForRetraceAndDraws();
    void imageBoxClicks();
};

// Position, parent and colours of a representative set of controls.
void TstMainWindow::designOfControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<int>("fore");  // -1: not checked
    QTest::addColumn<int>("back");

    QTest::newRow("lblMsg") << "lblMsg" << QRect(8, 80, 81, 17) << "" << 0x00FFFF << 0x000000;
    QTest::newRow("Label3") << "Label3" << QRect(9, 104, 392, 17) << "" << 0x000000 << 0xF7E2C1;
    QTest::newRow("txtCB") << "txtCB" << QRect(16, 120, 497, 41) << "" << 0xFFFFFF << 0x400000;
    QTest::newRow("txtAB2") << "txtAB2" << QRect(8, 80, 217, 33) << "fraActiveBets" << 0xFFFFFF
                            << 0x000000;
    QTest::newRow("txtEB3") << "txtEB3" << QRect(8, 112, 217, 33) << "fraExpiredBets" << 0xFFFFFF
                            << 0x000000;
    QTest::newRow("vsbEB") << "vsbEB" << QRect(224, 16, 17, 129) << "fraExpiredBets" << -1 << -1;
    QTest::newRow("fraAdminMsg") << "fraAdminMsg" << QRect(56, 168, 417, 161) << "" << 0xFFFFFF
                                 << 0x800000;
    QTest::newRow("txtAdminMsg") << "txtAdminMsg" << QRect(8, 24, 401, 97) << "fraAdminMsg"
                                 << 0x00FFFF << 0xC00000;
    QTest::newRow("chkAlarm") << "chkAlarm" << QRect(8, 336, 113, 17) << "" << 0x000000 << 0x00FF00;
    QTest::newRow("lblGMT_TS") << "lblGMT_TS" << QRect(200, 336, 97, 25) << "" << 0x00FF00
                               << 0x000000;
    QTest::newRow("shapeSMS") << "shapeSMS" << QRect(440, 336, 33, 25) << "" << -1 << 0x00FFFF;
    QTest::newRow("imgMbrDeluxe") << "imgMbrDeluxe" << QRect(320, 24, 31, 16) << "fraMbrLogin" << -1
                                  << -1;
    QTest::newRow("lblEmailAddress")
        << "lblEmailAddress" << QRect(8, 24, 113, 17) << "fraMbrLogin" << 0xFFFFFF << 0x404000;
    QTest::newRow("slNews12") << "slNews12" << QRect(0, 209, 177, 17) << "picNews" << 0xFFFFFF
                              << 0x400000;
    QTest::newRow("imgNewsDN") << "imgNewsDN" << QRect(0, 216, 177, 17) << "picNews" << -1 << -1;
    QTest::newRow("picNews") << "picNews" << QRect(536, 88, 177, 237) << "" << -1 << 0x404040;
    QTest::newRow("imgLogo") << "imgLogo" << QRect(0, -4, 80, 80) << "" << -1 << -1;
    QTest::newRow("WebBrowser1") << "WebBrowser1" << QRect(16, 408, 25, 17) << "" << -1 << -1;
}

void TstMainWindow::designOfControls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, parentName);
    QFETCH(int, fore);
    QFETCH(int, back);

    MainWindowClient c;
    frmMainlayout* w = c.load();
    QVERIFY(w);
    const std::map<QString, QWidget*> controls{
        {"lblMsg", w->lblMsg},
        {"Label3", w->Label3},
        {"txtCB", w->txtCB},
        {"txtAB2", w->txtAB[2]},
        {"txtEB3", w->txtEB[3]},
        {"vsbEB", w->vsbEB},
        {"fraAdminMsg", w->fraAdminMsg},
        {"txtAdminMsg", w->txtAdminMsg},
        {"chkAlarm", w->chkAlarm},
        {"lblGMT_TS", w->lblGMT_TS},
        {"shapeSMS", w->shapeSMS},
        {"imgMbrDeluxe", w->imgMbrDeluxe},
        {"slNews12", w->slNews[12]},
        {"lblEmailAddress", w->lblEmailAddress},
        {"imgNewsDN", w->imgNewsDN},
        {"picNews", w->picNews},
        {"imgLogo", w->imgLogo},
        {"WebBrowser1", w->WebBrowser1},
    };
    const std::map<QString, QWidget*> parents{{"", w},
                                              {"fraActiveBets", w->fraActiveBets},
                                              {"fraExpiredBets", w->fraExpiredBets},
                                              {"fraAdminMsg", w->fraAdminMsg},
                                              {"fraMbrLogin", w->fraMbrLogin},
                                              {"picNews", w->picNews}};
    QWidget* ctl = controls.at(name);
    QCOMPARE(ctl->geometry(), geometry);
    QCOMPARE(ctl->parentWidget(), parents.at(parentName));
    const bool isText = qobject_cast<QPlainTextEdit*>(ctl) != nullptr;
    if (fore >= 0)
        QCOMPARE(toBgr(ctl->palette().color(isText ? QPalette::Text : QPalette::WindowText)),
                 uint32_t(fore));
    if (back >= 0)
        QCOMPARE(toBgr(ctl->palette().color(isText ? QPalette::Base : QPalette::Window)),
                 uint32_t(back));
}

void TstMainWindow::startStateAndTimers() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvane Vr. 1.05"));
    QCOMPARE(w->size(), QSize(729, 481));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(!w->isVisible());  // the splash makes it visible, not its start-up

    // Captions, with their access keys.
    QCOMPARE(w->cmdActivate->text(), QStringLiteral("&Log-in >"));
    QCOMPARE(w->cmdExit->text(), QStringLiteral("E&xit"));
    QCOMPARE(w->cmdOptions->text(), QStringLiteral("&Options"));
    QCOMPARE(w->cmdMsgOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(w->chkAlarm->text(), QStringLiteral("&Alarm: ON"));
    QCOMPARE(w->fraAdminMsg->title(), QStringLiteral(" Admin Message: "));
    QCOMPARE(w->fraExpiredBets->title(), QStringLiteral(" Expired Signal(s)"));
    QCOMPARE(w->fraMbrLogin->title(), QStringLiteral(" Member Log-in "));
    QCOMPARE(w->alkHelp->text(), QStringLiteral("HELP"));
    QCOMPARE(w->alkForgotMyPW->address(),
             QStringLiteral("http://127.0.0.1:1/sorrel/index.php?forgot_pw=yes"));
    QCOMPARE(toBgr(w->alkForgotMyPW->activeForeColor()), 0xFF8080u);
    QCOMPARE(toBgr(w->alkHelp->foreColor()), 0xFFC0C0u);
    QCOMPARE(toBgr(w->cmdActivate->palette().color(QPalette::Button)), 0x00FF00u);
    QCOMPARE(w->txtPW->echoMode(), QLineEdit::Password);
    QCOMPARE(w->imgPlayVideo_H->toolTip(), QStringLiteral(">> CLICK HERE to learn to Bet Forex"));

    // Start states.
    QVERIFY(w->chkAlarm->isChecked());
    QVERIFY(c.sorrel().Alarm_On);
    QCOMPARE(c.sorrel().Main_Caption, QStringLiteral("Corvane Vr. 1.05"));
    QVERIFY(w->fraAdminMsg->isHidden());
    QVERIFY(w->imgLogo->isHidden());
    QVERIFY(w->shapePCalc->isHidden());
    QVERIFY(w->imgPlayVideo_H->isHidden());
    QVERIFY(w->imgNewsUP_H->isHidden());
    QVERIFY(!w->imgNewsUP->isHidden());
    QVERIFY(w->txtCB->isReadOnly());
    QVERIFY(w->txtAdminMsg->isReadOnly());
    QCOMPARE(w->vsbAB->minimum(), 0);
    QCOMPARE(w->vsbAB->maximum(), 141);
    QCOMPARE(w->vsbAB->pageStep(), 4);
    QCOMPARE(w->vsbEB->value(), 0);
    QCOMPARE(w->imgMbrLevel->toolTip(), QStringLiteral("Membership Package: n/a"));
    QCOMPARE(w->imgMbrExecutive->toolTip(), QStringLiteral("Membership Package: Executive"));
    QCOMPARE(w->imgSMSActive->toolTip(), QStringLiteral("SMS Forwarding"));
    QCOMPARE(w->imgPCalc->toolTip(), QStringLiteral("Pivot Calculator"));
    for (ImageBox* p : {w->imgPCalc, w->imgSMSOffline, w->imgLogo, w->imgNewsUP})
        QVERIFY2(!p->pixmap().isNull(), qPrintable(p->picture()));

    // Timers: the message line and the blinking tick from the load; the news timer was started
    // by the (default) news load; polling waits for the log-in.
    QCOMPARE(w->tmrStatus->interval(), 100);
    QCOMPARE(w->tmrNews->interval(), 25);
    QCOMPARE(w->tmrAM->interval(), 125);
    QCOMPARE(w->tmrBlink->interval(), 250);
    QVERIFY(!w->tmrStatus->isActive());
    QVERIFY(w->tmrAM->isActive());
    QVERIFY(w->tmrBlink->isActive());
    QVERIFY(w->tmrNews->isActive());
}

void TstMainWindow::tabOrder() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    QList<QWidget*> expected{w->vsbAB,       w->vsbEB,   w->txtEmail,     w->txtPW,
                             w->cmdActivate, w->cmdExit, w->alkForgotMyPW};
    for (auto* t : w->txtEB) expected << t;
    for (auto* t : w->txtAB) expected << t;
    expected << w->chkAlarm << w->cmdMsgOk << w->txtAdminMsg << w->lblAM << w->alkHelp
             << w->cmdOptions << w->picNews << w->txtCB << w->WebBrowser1;

    QList<QWidget*> seen;
    QWidget* x = w->vsbAB;
    for (int guard = 0; guard < 500 && seen.size() < expected.size(); ++guard) {
        if (expected.contains(x) && !seen.contains(x)) seen << x;
        x = x->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
    for (QWidget* t : expected)
        QVERIFY2(t->focusPolicy() & Qt::TabFocus, t->metaObject()->className());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->vsbAB));
}

// The start-up runs in its fixed order: load steps, membership, sounds, voice, news, settings,
// spoken help; all while the window is hidden.
void TstMainWindow::startUpOrder() {
    MainWindowClient c(/*talking=*/true, /*voice=*/true);
    QStringList steps;
    Settings& settings = c.app->settings();
    SpeechVoice& speech = c.app->speech();
    c.app->connection().addMainWindowSetup([&](frmMainlayout& w) {
        w.newsLoader = [&] {
            steps << QStringLiteral("news");
            QVERIFY(c.loads[FormId::frmHelp] == 1);  // help window created first
            QVERIFY(w.tmrAM->isActive());            // load steps done
            QCOMPARE(c.sorrel().Mbr_Level, QStringLiteral("none"));
            QCOMPARE(settings.Alarm_Sound_Files[3], QStringLiteral("big-bell.wav"));
            QVERIFY(speech.Speech_OK);                      // voice created before the news
            QCOMPARE(int(settings.Opt_Talking_Alerts), 0);  // settings not applied yet
            w.tmrNews->start();
        };
        w.readModeHelp = [&] {
            steps << QStringLiteral("help");
            QCOMPARE(int(settings.Opt_Talking_Alerts), 1);
            QVERIFY(!w.isVisible());
        };
    });
    QVERIFY(c.load());
    QCOMPARE(steps, QStringList({"news", "help"}));
    QCOMPARE(c.loads[FormId::frmHelp], 1);
    QVERIFY(!c.app->forms().form(FormId::frmHelp)->isVisible());
}

void TstMainWindow::readModeHelpNeedsTalkingAlertsAndVoice_data() {
    QTest::addColumn<bool>("talking");
    QTest::addColumn<bool>("voice");
    QTest::addColumn<int>("spoken");
    QTest::newRow("talking, voice") << true << true << 1;
    QTest::newRow("talking, no engine") << true << false << 0;
    QTest::newRow("silent, voice") << false << true << 0;
}

void TstMainWindow::readModeHelpNeedsTalkingAlertsAndVoice() {
    QFETCH(bool, talking);
    QFETCH(bool, voice);
    QFETCH(int, spoken);
    MainWindowClient c(talking, voice);
    int calls = 0;
    c.app->connection().addMainWindowSetup(
        [&](frmMainlayout& w) { w.readModeHelp = [&] { ++calls; }; });
    frmMainlayout* w = c.load();
    QVERIFY(w);  // starts normally either way
    QCOMPARE(calls, spoken);
    QCOMPARE(c.app->speech().Speech_OK, voice);
}

void TstMainWindow::firstActivationUnloadsSplashOnly() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    c.app->forms().load(FormId::frmSplash);
    c.sorrel().Splash_Active = true;

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    QVERIFY(!c.sorrel().Splash_Active);
    QVERIFY(!c.app->forms().form(FormId::frmSplash));

    // Later activations change nothing, even with a splash loaded again.
    c.app->forms().load(FormId::frmSplash);
    QCoreApplication::sendEvent(w, &activate);
    QVERIFY(c.app->forms().form(FormId::frmSplash));
}

void TstMainWindow::exitButtonShowsAdvertAndProgramRuns() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    w->show();
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!c.win);  // the main window is gone
    QVERIFY(!c.app->forms().form(FormId::frmMainlayout));
    Form* ad = c.app->forms().form(FormId::frmExit_Ad);
    QVERIFY(ad);
    QVERIFY(ad->isVisible());
}

// Under a running event loop: closing the main window leaves the program running with the
// advert alone; closing the advert releases the voice, unloads the rest and ends the loop.
void TstMainWindow::titleBarCloseThenAdvertCloseEndsProgram() {
    MainWindowClient c(false, true);
    frmMainlayout* w = c.load();
    QVERIFY(c.app->speech().Voice);
    c.app->forms().show(FormId::frmOptions);
    w->show();

    bool stillRunningAfterMainClosed = false;
    QTimer::singleShot(0, w, [w] { w->close(); });
    QTimer::singleShot(50, [&] {
        Form* ad = c.app->forms().form(FormId::frmExit_Ad);
        stillRunningAfterMainClosed = !c.win && ad && ad->isVisible();
        if (ad) ad->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(5000);
    const int rc = QCoreApplication::exec();
    QCOMPARE(rc, 0);
    QVERIFY(stillRunningAfterMainClosed);
    QVERIFY(!c.app->speech().Voice);
    QVERIFY(!c.app->forms().form(FormId::frmOptions));
}

void TstMainWindow::calculatorIconFollowsCalcType_data() {
    QTest::addColumn<int>("calcType");
    QTest::addColumn<int>("standardLoads");
    QTest::addColumn<int>("camarillaLoads");
    QTest::newRow("standard") << 0 << 1 << 0;
    QTest::newRow("Camarilla") << 1 << 0 << 1;
    QTest::newRow("other value") << 2 << 0 << 0;
}

void TstMainWindow::calculatorIconFollowsCalcType() {
    QFETCH(int, calcType);
    QFETCH(int, standardLoads);
    QFETCH(int, camarillaLoads);
    MainWindowClient c;
    frmMainlayout* w = c.load();
    c.app->pivot().defs.PPT_Calc_Type = calcType;
    emit w->imgPCalc->Click();
    QCOMPARE(c.loads[FormId::frmPPTCalc], standardLoads);
    QCOMPARE(c.loads[FormId::frmPPTCalc_Camarilla], camarillaLoads);
    if (Form* shown = c.app->forms().form(calcType == 0 ? FormId::frmPPTCalc
                                                        : FormId::frmPPTCalc_Camarilla)) {
        QVERIFY(shown->isVisible());
        QVERIFY(WindowZOrder::isTopmost(shown));
    }
}

void TstMainWindow::otherLaunchers() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    FormRegistry& forms = c.app->forms();

    QTest::mouseClick(w->cmdOptions, Qt::LeftButton);
    QVERIFY(forms.form(FormId::frmOptions)->isVisible());
    QVERIFY(WindowZOrder::isTopmost(forms.form(FormId::frmOptions)));

    // Help: the window loaded hidden at start-up is shown, not loaded again.
    QVERIFY(!forms.form(FormId::frmHelp)->isVisible());
    emit w->alkHelp->Click();
    emit w->alkHelp->DblClick();
    QVERIFY(forms.form(FormId::frmHelp)->isVisible());
    QCOMPARE(c.loads[FormId::frmHelp], 1);

    // SMS: the offline picture opens nothing; the others open the SMS window.
    QTest::mouseClick(w->imgSMSOffline, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 0);
    w->Show_Mbr_Level(QStringLiteral("deluxe"));
    QTest::mouseClick(w->imgSMSActive, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 1);
    forms.unload(FormId::frmSMSProfile);
    w->Show_Mbr_Level(QStringLiteral("standard"));
    QTest::mouseClick(w->imgSMSInactive, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 2);  // loaded anew after its unload

    // Videos, by click and by double click: one window each.
    w->imgPlayVideo_H->show();
    QTest::mouseDClick(w->imgPlayVideo_H, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmVideo_Bet_Forex], 1);
    QVERIFY(forms.form(FormId::frmVideo_Bet_Forex)->isVisible());
    emit w->imgMoreVideo_H->Click();
    QCOMPARE(c.loads[FormId::frmVideo_Trade_Forex], 1);

    // The forgotten-password link opens its own address through the shell.
    QTest::mouseClick(w->alkForgotMyPW, Qt::LeftButton);
    QCOMPARE(
        c.tp.shell->opened,
        QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1:1/sorrel/index.php?forgot_pw=yes"))}));
}

void TstMainWindow::highlightFramesFollowLastIcon() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    w->tmrNews->stop();

    emit w->imgPCalc->MouseMove(0, 0, 3, 3);
    QVERIFY(w->shapePCalc->isHidden());  // shown from the next tick
    w->tmrNews_Timer();
    QVERIFY(!w->shapePCalc->isHidden());
    QVERIFY(w->shapeSMS->isHidden());

    emit w->imgSMSOffline->MouseMove(0, 0, 3, 3);
    w->tmrNews_Timer();
    QVERIFY(w->shapePCalc->isHidden());
    QVERIFY(!w->shapeSMS->isHidden());
    QCOMPARE(w->PCalc_Hilite_Ticks, 0);
    QCOMPARE(w->SMS_Hilite_Ticks, 79);

    // Both set in the same tick count down together.
    w->PCalc_Hilite_Ticks = 80;
    w->SMS_Hilite_Ticks = 80;
    w->tmrNews_Timer();
    QVERIFY(!w->shapePCalc->isHidden());
    QVERIFY(!w->shapeSMS->isHidden());
}

void TstMainWindow::highlightFrameLasts79Ticks() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    w->tmrNews->stop();
    w->Show_Mbr_Level(QStringLiteral("executive"));
    emit w->imgSMSActive->MouseMove(0, 0, 1, 1);
    int shown = 0;
    for (int tick = 0; tick < 100; ++tick) {
        w->tmrNews_Timer();
        if (!w->shapeSMS->isHidden()) ++shown;
    }
    QCOMPARE(shown, 79);
    QCOMPARE(w->SMS_Hilite_Ticks, 0);
}

void TstMainWindow::videoHoverPictures() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    emit w->imgPlayVideo_N->MouseMove(0, 0, 10, 10);
    QVERIFY(!w->imgPlayVideo_H->isHidden());
    QVERIFY(w->PlayVideo_Hover);

    // Straight onto the other icon: only its hover picture shows; the first flag stays.
    emit w->imgMoreVideo_N->MouseMove(0, 0, 10, 10);
    QVERIFY(w->imgPlayVideo_H->isHidden());
    QVERIFY(!w->imgMoreVideo_H->isHidden());
    QVERIFY(w->PlayVideo_Hover);
    QVERIFY(w->MoreVideo_Hover);

    // A move that a control passes up is not a move over the bare window.
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(20, 88), QPointF(20, 88), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &overLabel);
    QVERIFY(w->MoreVideo_Hover);

    int panelResets = 0;
    w->newsPointerOffLines = [&] { ++panelResets; };
    QMouseEvent bare(QEvent::MouseMove, QPointF(726, 470), QPointF(726, 470), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QVERIFY(!w->childAt(726, 470));
    QCoreApplication::sendEvent(w, &bare);
    QVERIFY(!w->PlayVideo_Hover);
    QVERIFY(!w->MoreVideo_Hover);
    QVERIFY(w->imgMoreVideo_H->isHidden());
    QCOMPARE(panelResets, 1);
}

void TstMainWindow::keyPreviewSeesKeysBeforeFocusedControl() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    QList<int> keys;
    bool eat = true;
    w->readModeKeys = [&](QKeyEvent* e) {
        keys << e->key();
        return eat;
    };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    w->txtEmail->setFocus();
    QVERIFY(w->windowHandle());

    QTest::keyClick(w->windowHandle(), Qt::Key_A);
    QCOMPARE(keys, QList<int>({Qt::Key_A}));
    QCOMPARE(w->txtEmail->text(), QString());  // taken by the read mode

    eat = false;
    QTest::keyClick(w->windowHandle(), Qt::Key_B);
    QCOMPARE(keys, QList<int>({Qt::Key_A, Qt::Key_B}));  // seen once, though it reached the box
    QCOMPARE(w->txtEmail->text(), QStringLiteral("b"));
}

void TstMainWindow::paintWaitsForRetraceAndDraws() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.size(), QSize(729, 481));
    // The background picture is drawn: the header is not plain black.
    QVERIFY(shot.pixelColor(300, 10) != QColor(Qt::black));
}

// The image control's click follows the classic order: a double click is one Click, then
// DblClick; a press that ends outside the picture is no click.
void TstMainWindow::imageBoxClicks() {
    ImageBox box;
    box.resize(48, 48);
    box.setPicture(QStringLiteral(":/assets/main/video-play.svg"));
    QVERIFY(!box.pixmap().isNull());
    QSignalSpy clicks(&box, &ImageBox::Click);
    QSignalSpy doubles(&box, &ImageBox::DblClick);
    QSignalSpy moves(&box, &ImageBox::MouseMove);

    // What the window system delivers for a double click: press, release, double-click press,
    // release.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(doubles.size(), 1);

    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    QCOMPARE(clicks.size(), 1);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 7), QPointF(5, 7), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QCoreApplication::sendEvent(&box, &move);
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves[0], QVariantList({1, 1, 5, 7}));
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"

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
#include "TimeBounds.h"
#include "news/NewsPanel.h"
#include "pivot/PivotSubsystem.h"
#include "platform/ActiveLink.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"
#include "platform/WindowZOrder.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

using Style::toBgr;

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void designOfControls_data();
    void designOfControls();
    void startStateAndTimers();
    void tabOrder();
    void startUpOrder();
    void holdsNoBrowserView();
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
    QWidget* panel = MainWindowProbe::newsPanel(*w)->widget();
    const std::map<QString, QWidget*> controls{
        {"lblMsg", ui(w).lblMsg},
        {"Label3", ui(w).Label3},
        {"txtCB", ui(w).txtCB},
        {"txtAB2", ui(w).txtAB[2]},
        {"txtEB3", ui(w).txtEB[3]},
        {"vsbEB", ui(w).vsbEB},
        {"fraAdminMsg", ui(w).fraAdminMsg},
        {"txtAdminMsg", ui(w).txtAdminMsg},
        {"chkAlarm", ui(w).chkAlarm},
        {"lblGMT_TS", ui(w).lblGMT_TS},
        {"shapeSMS", ui(w).shapeSMS},
        {"imgMbrDeluxe", ui(w).imgMbrDeluxe},
        {"slNews12", panel->findChildren<QLabel*>(QStringLiteral("slNews"))[12]},
        {"lblEmailAddress", ui(w).lblEmailAddress},
        {"imgNewsDN", panel->findChild<QWidget*>(QStringLiteral("imgNewsDN"))},
        {"picNews", panel},
        {"imgLogo", ui(w).imgLogo},
    };
    const std::map<QString, QWidget*> parents{{"", w},
                                              {"fraActiveBets", ui(w).fraActiveBets},
                                              {"fraExpiredBets", ui(w).fraExpiredBets},
                                              {"fraAdminMsg", ui(w).fraAdminMsg},
                                              {"fraMbrLogin", ui(w).fraMbrLogin},
                                              {"picNews", panel}};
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
    QCOMPARE(ui(w).cmdActivate->text(), QStringLiteral("&Log-in >"));
    QCOMPARE(ui(w).cmdExit->text(), QStringLiteral("E&xit"));
    QCOMPARE(ui(w).cmdOptions->text(), QStringLiteral("&Options"));
    QCOMPARE(ui(w).cmdMsgOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(ui(w).chkAlarm->text(), QStringLiteral("&Alarm: ON"));
    QCOMPARE(ui(w).fraAdminMsg->title(), QStringLiteral(" Admin Message: "));
    QCOMPARE(ui(w).fraExpiredBets->title(), QStringLiteral(" Expired Signal(s)"));
    QCOMPARE(ui(w).fraMbrLogin->title(), QStringLiteral(" Member Log-in "));
    QCOMPARE(ui(w).alkHelp->text(), QStringLiteral("HELP"));
    QCOMPARE(ui(w).alkForgotMyPW->address(),
             QStringLiteral("http://127.0.0.1:1/sorrel/index.php?forgot_pw=yes"));
    QCOMPARE(toBgr(ui(w).alkForgotMyPW->activeForeColor()), 0xFF8080u);
    QCOMPARE(toBgr(ui(w).alkHelp->foreColor()), 0xFFC0C0u);
    QCOMPARE(toBgr(ui(w).cmdActivate->palette().color(QPalette::Button)), 0x00FF00u);
    QCOMPARE(ui(w).txtPW->echoMode(), QLineEdit::Password);
    QCOMPARE(ui(w).imgPlayVideo_H->toolTip(),
             QStringLiteral(">> CLICK HERE to learn to Bet Forex"));

    // Start states.
    QVERIFY(ui(w).chkAlarm->isChecked());
    QVERIFY(c.sorrel().Alarm_On);
    QCOMPARE(c.sorrel().Main_Caption, QStringLiteral("Corvane Vr. 1.05"));
    QVERIFY(ui(w).fraAdminMsg->isHidden());
    QVERIFY(ui(w).imgLogo->isHidden());
    QVERIFY(ui(w).shapePCalc->isHidden());
    QVERIFY(ui(w).imgPlayVideo_H->isHidden());
    QWidget* panel = MainWindowProbe::newsPanel(*w)->widget();
    auto* newsUp = panel->findChild<ImageBox*>(QStringLiteral("imgNewsUP"));
    QVERIFY(panel->findChild<ImageBox*>(QStringLiteral("imgNewsUP_H"))->isHidden());
    QVERIFY(!newsUp->isHidden());
    QVERIFY(ui(w).txtCB->isReadOnly());
    QVERIFY(ui(w).txtAdminMsg->isReadOnly());
    QCOMPARE(ui(w).vsbAB->minimum(), 0);
    QCOMPARE(ui(w).vsbAB->maximum(), 141);
    QCOMPARE(ui(w).vsbAB->pageStep(), 4);
    QCOMPARE(ui(w).vsbEB->value(), 0);
    QCOMPARE(ui(w).imgMbrLevel->toolTip(), QStringLiteral("Membership Package: n/a"));
    QCOMPARE(ui(w).imgMbrExecutive->toolTip(), QStringLiteral("Membership Package: Executive"));
    QCOMPARE(ui(w).imgSMSActive->toolTip(), QStringLiteral("SMS Forwarding"));
    QCOMPARE(ui(w).imgPCalc->toolTip(), QStringLiteral("Pivot Calculator"));
    for (ImageBox* p : {ui(w).imgPCalc, ui(w).imgSMSOffline, ui(w).imgLogo, newsUp})
        QVERIFY2(!p->pixmap().isNull(), qPrintable(p->picture()));

    // Timers: the message line and the blinking tick from the load; the news timer was started
    // by the (default) news load; polling waits for the log-in.
    QCOMPARE(ui(w).tmrStatus->interval(), 100);
    QCOMPARE(ui(w).tmrNews->interval(), 25);
    QCOMPARE(ui(w).tmrAM->interval(), 125);
    QCOMPARE(ui(w).tmrBlink->interval(), 250);
    QVERIFY(!ui(w).tmrStatus->isActive());
    QVERIFY(ui(w).tmrAM->isActive());
    QVERIFY(ui(w).tmrBlink->isActive());
    QVERIFY(ui(w).tmrNews->isActive());
}

void TstMainWindow::tabOrder() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    QList<QWidget*> expected{ui(w).vsbAB,       ui(w).vsbEB,   ui(w).txtEmail,     ui(w).txtPW,
                             ui(w).cmdActivate, ui(w).cmdExit, ui(w).alkForgotMyPW};
    for (auto* t : ui(w).txtEB) expected << t;
    for (auto* t : ui(w).txtAB) expected << t;
    expected << ui(w).chkAlarm << ui(w).cmdMsgOk << ui(w).txtAdminMsg << ui(w).lblAM
             << ui(w).alkHelp << ui(w).cmdOptions << MainWindowProbe::newsPanel(*w)->widget()
             << ui(w).txtCB;

    QList<QWidget*> seen;
    QWidget* x = ui(w).vsbAB;
    for (int guard = 0; guard < 500 && seen.size() < expected.size(); ++guard) {
        if (expected.contains(x) && !seen.contains(x)) seen << x;
        x = x->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
    for (QWidget* t : expected)
        QVERIFY2(t->focusPolicy() & Qt::TabFocus, t->metaObject()->className());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(ui(w).vsbAB));
}

// The start-up runs in its fixed order: load steps, membership, sounds, voice, news, settings,
// spoken help; all while the window is hidden.
void TstMainWindow::startUpOrder() {
    MainWindowClient c(/*talking=*/true, /*voice=*/true);
    QStringList steps;
    Settings& settings = c.app->settings();
    SpeechVoice& speech = c.app->speech();
    // The window built as the program builds it, with a look at the moment its news loads.
    c.app->forms().setFactory(FormId::frmMainlayout, [&]() -> Form* {
        auto* w =
            new frmMainlayout(c.app->context(), c.sorrel(), c.app->pivot().defs, c.app->news());
        QObject::connect(MainWindowProbe::newsPanel(*w), &NewsPanel::newsLoaded, w, [&, w] {
            steps << QStringLiteral("news");
            QVERIFY(c.loads[FormId::frmHelp] == 1);  // help window created first
            QVERIFY(ui(w).tmrAM->isActive());        // load steps done
            QCOMPARE(c.sorrel().Mbr_Level, QStringLiteral("none"));
            QCOMPARE(settings.Alarm_Sound_Files[3], QStringLiteral("big-bell.wav"));
            QVERIFY(speech.Speech_OK);                      // voice created before the news
            QCOMPARE(int(settings.Opt_Talking_Alerts), 0);  // settings not applied yet
            QVERIFY(c.tp.voice->spoken().isEmpty());        // no help spoken yet
        });
        return w;
    });
    frmMainlayout* w = c.load();
    QVERIFY(w);
    QCOMPARE(steps, QStringList({"news"}));
    // Then the settings, then the spoken help, while the window is still hidden.
    QCOMPARE(int(settings.Opt_Talking_Alerts), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(c.tp.voice->spoken().size(), 1);
    QVERIFY(c.tp.voice->spoken()[0].startsWith(QStringLiteral("Read Mode, Signals.")));
    QCOMPARE(c.loads[FormId::frmHelp], 1);
    QVERIFY(!c.app->forms().form(FormId::frmHelp)->isVisible());
}

// An embedded browser view would send every repaint of the window through software OpenGL:
// the page fetch works without one.
void TstMainWindow::holdsNoBrowserView() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    for (QWidget* child : w->findChildren<QWidget*>())
        QVERIFY2(!QByteArray(child->metaObject()->className()).contains("WebEngine"),
                 child->metaObject()->className());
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
    frmMainlayout* w = c.load();
    QVERIFY(w);  // starts normally either way
    QCOMPARE(c.tp.voice ? c.tp.voice->spoken().size() : 0, spoken);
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
    QTest::mouseClick(ui(w).cmdExit, Qt::LeftButton);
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

    // The advert is looked at once the main window is gone.
    bool stillRunningAfterMainClosed = false;
    QTimer::singleShot(0, w, [w] { w->close(); });
    QObject watcher;
    connect(w, &QObject::destroyed, &watcher, [&] {
        QTimer::singleShot(0, &watcher, [&] {
            Form* ad = c.app->forms().form(FormId::frmExit_Ad);
            stillRunningAfterMainClosed = !c.win && ad && ad->isVisible();
            if (ad) ad->close();
        });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(TimeBounds::NeverMs);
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
    emit ui(w).imgPCalc->Click();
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

    QTest::mouseClick(ui(w).cmdOptions, Qt::LeftButton);
    QVERIFY(forms.form(FormId::frmOptions)->isVisible());
    QVERIFY(WindowZOrder::isTopmost(forms.form(FormId::frmOptions)));

    // Help: the window loaded hidden at start-up is shown, not loaded again.
    QVERIFY(!forms.form(FormId::frmHelp)->isVisible());
    emit ui(w).alkHelp->Click();
    emit ui(w).alkHelp->DblClick();
    QVERIFY(forms.form(FormId::frmHelp)->isVisible());
    QCOMPARE(c.loads[FormId::frmHelp], 1);

    // SMS: the offline picture opens nothing; the others open the SMS window.
    QTest::mouseClick(ui(w).imgSMSOffline, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 0);
    w->Show_Mbr_Level(QStringLiteral("deluxe"));
    QTest::mouseClick(ui(w).imgSMSActive, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 1);
    forms.unload(FormId::frmSMSProfile);
    w->Show_Mbr_Level(QStringLiteral("standard"));
    QTest::mouseClick(ui(w).imgSMSInactive, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmSMSProfile], 2);  // loaded anew after its unload

    // Videos, by click and by double click: one window each.
    ui(w).imgPlayVideo_H->show();
    QTest::mouseDClick(ui(w).imgPlayVideo_H, Qt::LeftButton);
    QCOMPARE(c.loads[FormId::frmVideo_Bet_Forex], 1);
    QVERIFY(forms.form(FormId::frmVideo_Bet_Forex)->isVisible());
    emit ui(w).imgMoreVideo_H->Click();
    QCOMPARE(c.loads[FormId::frmVideo_Trade_Forex], 1);

    // The forgotten-password link opens its own address through the shell.
    QTest::mouseClick(ui(w).alkForgotMyPW, Qt::LeftButton);
    QCOMPARE(
        c.tp.shell->opened,
        QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1:1/sorrel/index.php?forgot_pw=yes"))}));
}

void TstMainWindow::highlightFramesFollowLastIcon() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    ui(w).tmrNews->stop();

    emit ui(w).imgPCalc->MouseMove(0, 0, 3, 3);
    QVERIFY(ui(w).shapePCalc->isHidden());  // shown from the next tick
    w->tmrNews_Timer();
    QVERIFY(!ui(w).shapePCalc->isHidden());
    QVERIFY(ui(w).shapeSMS->isHidden());

    emit ui(w).imgSMSOffline->MouseMove(0, 0, 3, 3);
    w->tmrNews_Timer();
    QVERIFY(ui(w).shapePCalc->isHidden());
    QVERIFY(!ui(w).shapeSMS->isHidden());
    QCOMPARE(st(w).PCalc_Hilite_Ticks, 0);
    QCOMPARE(st(w).SMS_Hilite_Ticks, 79);

    // Both set in the same tick count down together.
    st(w).PCalc_Hilite_Ticks = 80;
    st(w).SMS_Hilite_Ticks = 80;
    w->tmrNews_Timer();
    QVERIFY(!ui(w).shapePCalc->isHidden());
    QVERIFY(!ui(w).shapeSMS->isHidden());
}

void TstMainWindow::highlightFrameLasts79Ticks() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    ui(w).tmrNews->stop();
    w->Show_Mbr_Level(QStringLiteral("executive"));
    emit ui(w).imgSMSActive->MouseMove(0, 0, 1, 1);
    int shown = 0;
    for (int tick = 0; tick < 100; ++tick) {
        w->tmrNews_Timer();
        if (!ui(w).shapeSMS->isHidden()) ++shown;
    }
    QCOMPARE(shown, 79);
    QCOMPARE(st(w).SMS_Hilite_Ticks, 0);
}

void TstMainWindow::videoHoverPictures() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    emit ui(w).imgPlayVideo_N->MouseMove(0, 0, 10, 10);
    QVERIFY(!ui(w).imgPlayVideo_H->isHidden());
    QVERIFY(st(w).PlayVideo_Hover);

    // Straight onto the other icon: only its hover picture shows; the first flag stays.
    emit ui(w).imgMoreVideo_N->MouseMove(0, 0, 10, 10);
    QVERIFY(ui(w).imgPlayVideo_H->isHidden());
    QVERIFY(!ui(w).imgMoreVideo_H->isHidden());
    QVERIFY(st(w).PlayVideo_Hover);
    QVERIFY(st(w).MoreVideo_Hover);

    // A move that a control passes up is not a move over the bare window.
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(20, 88), QPointF(20, 88), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &overLabel);
    QVERIFY(st(w).MoreVideo_Hover);

    QMouseEvent bare(QEvent::MouseMove, QPointF(726, 470), QPointF(726, 470), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QVERIFY(!w->childAt(726, 470));
    QCoreApplication::sendEvent(w, &bare);
    QVERIFY(!st(w).PlayVideo_Hover);
    QVERIFY(!st(w).MoreVideo_Hover);
    QVERIFY(ui(w).imgMoreVideo_H->isHidden());
}

// The read mode hears every key where it enters the window, before the focused control, and
// never takes it: the text box still types. The keys come as X delivers them.
void TstMainWindow::keyPreviewSeesKeysBeforeFocusedControl() {
    MainWindowClient c;
    frmMainlayout* w = c.load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    ui(w).txtEmail->setFocus();
    QVERIFY(w->windowHandle());

    QTest::keyClick(w->windowHandle(), Qt::Key_F1);  // news section: its help is spoken
    QCOMPARE(MainWindowProbe::readMode(*w)->RM_Section, 1);
    QVERIFY(c.tp.voice->spoken().last().startsWith(QStringLiteral("Read Mode, News")));
    QTest::keyClick(w->windowHandle(), Qt::Key_B);
    QCOMPARE(ui(w).txtEmail->text(), QStringLiteral("b"));  // the box still types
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

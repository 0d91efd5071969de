// The start-up chain up to the main window: the acceptance marker, the agreement window and the
// splash, each in a fresh current folder, with the windows the splash opens stood in for.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "TestPlatform.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "member/SorrelDefs1.h"
#include "platform/BoundedWait.h"
#include "platform/FormRegistry.h"
#include "platform/Style.h"
#include "windows/frmLicense.h"
#include "windows/frmLicense_marker.h"
#include "windows/frmSplash.h"

namespace {

// A window that counts its loads and may run a test's code while it loads.
class StubForm : public Form {
public:
    // Keeps a pointer to its counter in StartupClient's map and a copy of onLoad taken at
    // construction, so a callback set after the stub is built has no effect on it.
    StubForm(int* loads, std::function<void()> onLoad) : loads(loads), onLoad(std::move(onLoad)) {}
    // Counts before running the callback, so the count is already raised while the callback runs.
    void Form_Load() override {
        ++*loads;
        if (onLoad) onLoad();
    }
    int* loads;
    std::function<void()> onLoad;
};

// A file that cannot be opened reads as "<missing>", the same word the marker rows use for "no
// file"; a folder in the file's place reads that way too.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncate makes shorter content replace longer content. A failed open ends only this helper, but
// QVERIFY still records the failure for the running test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs the program's event loop until it ends (or a watchdog gives up); returns its exit code.
int runUntilProgramEnds(const std::function<void()>& action, int limitMs = 5000) {
    // The action is queued, so it runs only once exec below has started the loop it may end.
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // A program that never ends is stopped with 99, which fails the callers' check for 0 instead
    // of hanging the test.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(limitMs);
    return QCoreApplication::exec();
}

// A client whose main window and exit advert are stand-ins, in a fresh current folder.
struct StartupClient {
    // Declared first, so the folder is removed last, after the destructor has already moved the
    // current folder back out of it.
    QTemporaryDir folder;
    // Members are initialised before the constructor body, so this captures the caller's folder
    // before the switch.
    QString oldFolder = QDir::currentPath();
    TestPlatform tp;
    std::unique_ptr<Application> app;
    std::map<FormId, int> loads;
    std::function<void()> onMainLoad;

    StartupClient() {
        QDir::setCurrent(folder.path());
        app = std::make_unique<Application>(tp.make());
        // The fixed clock makes the acceptance record predictable: 5 January 2008 is written as
        // "Yes,010508".
        tp.clock->set(QDateTime(QDate(2008, 1, 5), QTime(10, 37)));
        for (FormId id : {FormId::frmMainlayout, FormId::frmExit_Ad, FormId::frmHelp}) {
            // std::map nodes do not move when later keys are inserted, so each pointer stays valid
            // for the client's life.
            int* n = &loads[id];
            app->forms().setFactory(id, [this, n, id] {
                // onMainLoad is read when the factory runs, not here, so a test may set it any
                // time before the main window is loaded.
                return new StubForm(n, id == FormId::frmMainlayout ? onMainLoad : nullptr);
            });
        }
    }
    // Windows deleted later are flushed while the temporary folder is still current; only then is
    // the old folder restored.
    ~StartupClient() {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(oldFolder);
    }
    FormRegistry& forms() { return app->forms(); }
    frmLicense* license() { return forms().formAs<frmLicense>(FormId::frmLicense); }
    frmSplash* splash() { return forms().formAs<frmSplash>(FormId::frmSplash); }
    SorrelDefs1& sorrel() { return app->connection().state(); }

    // Starts the program and waits until the agreement window's activation filled its box.
    frmLicense* startWaiting() {
        // Returns null when no agreement window was created, as with an accepted marker, or when
        // the box stays empty for 5 seconds.
        app->start();
        frmLicense* w = license();
        if (!w) return nullptr;
        if (!QTest::qWaitFor([w] { return !w->txtLicense->toPlainText().isEmpty(); }, 5000))
            return nullptr;
        return w;
    }
};

// The next control that the Tab key reaches after w (skipping w's own parts and whatever
// cannot take the focus by Tab).
QWidget* nextTabStop(QWidget* w) {
    // The walk ends when it comes back to w, so a chain with no other tab stop yields null.
    for (QWidget* x = w->nextInFocusChain(); x && x != w; x = x->nextInFocusChain())
        if (!w->isAncestorOf(x) && (x->focusPolicy() & Qt::TabFocus)) return x;
    return nullptr;
}

void activate(QWidget* w) {
    // Sent synchronously, so the window's activation handling has run when this returns, without
    // depending on the window manager.
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

// Slots are declared here and defined below in the same order.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void markerIsReadByLengthAndCreatedEmpty_data();
    void markerIsReadByLengthAndCreatedEmpty();
    void acceptanceRecordIsTenBytes_data();
    void acceptanceRecordIsTenBytes();
    void agreementTextHasItsOutline();

    void firstStartWaitsWithContinueDisabled();
    void optionButtonsSwitchContinue();
    void activationReplacesTheBoxContent();
    void exitEndsWithoutWriting_data();
    void exitEndsWithoutWriting();
    void continueRecordsAcceptanceAndShowsSplash();
    void unwritableMarkerStillLetsTheMemberContinue();
    void acceptedMarkerPassesStraightThrough_data();
    void acceptedMarkerPassesStraightThrough();

    void splashDesign();
    void loadingCaptionGrowsToThirtyThreeGroups_data();
    void loadingCaptionGrowsToThirtyThreeGroups();
    void splashStepsRunOnceWhenActivatedAgain();
};

void TstStartup::markerIsReadByLengthAndCreatedEmpty_data() {
    QTest::addColumn<QByteArray>("before");  // "<missing>" for no file
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("after");
    // Acceptance depends only on whether the file has bytes. A missing file is created empty and
    // reads as not accepted, while "No" or a single NUL byte reads as accepted.
    QTest::newRow("missing: created empty") << QByteArray("<missing>") << false << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
    QTest::newRow("accepted before")
        << QByteArray("Yes,062807") << true << QByteArray("Yes,062807");
    QTest::newRow("any bytes count") << QByteArray("No") << true << QByteArray("No");
    QTest::newRow("a lone NUL counts") << QByteArray(1, '\0') << true << QByteArray(1, '\0');
}

void TstStartup::markerIsReadByLengthAndCreatedEmpty() {
    QFETCH(QByteArray, before);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, after);
    // Each row gets its own folder, so a file created by one row cannot affect the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CORVANE_LA.txt"));
    if (before != "<missing>") writeFile(path, before);
    QCOMPARE(LicenseMarker::Is_License_Accepted(path), accepted);
    // The bytes afterwards show that reading never rewrites a file that exists.
    QCOMPARE(fileBytes(path), after);
}

void TstStartup::acceptanceRecordIsTenBytes_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("record");
    // The record is "Yes," followed by month, day and two-digit year. For example 28 June 2007
    // gives "Yes,062807" and 31 December 2099 gives "Yes,123199", always ten bytes.
    QTest::newRow("5 January 2008") << QDate(2008, 1, 5) << QByteArray("Yes,010508");
    QTest::newRow("28 June 2007") << QDate(2007, 6, 28) << QByteArray("Yes,062807");
    QTest::newRow("31 December 2099") << QDate(2099, 12, 31) << QByteArray("Yes,123199");
    QTest::newRow("1 February 2000") << QDate(2000, 2, 1) << QByteArray("Yes,020100");
}

void TstStartup::acceptanceRecordIsTenBytes() {
    QFETCH(QDate, date);
    QFETCH(QByteArray, record);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CORVANE_LA.txt"));
    QVERIFY(!LicenseMarker::Is_License_Accepted(path));  // creates it empty
    // Saving over the empty file replaces it with exactly the record.
    QVERIFY(LicenseMarker::Save_License_Accepted(date, path));
    QCOMPARE(fileBytes(path), record);
    QVERIFY(LicenseMarker::Is_License_Accepted(path));

    // A folder in the marker's place (as root, the only way to refuse a write): nothing to
    // create, nothing written, nothing thrown.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QVERIFY(QDir().mkpath(blocked));
    // A folder at the marker's path reads as not accepted, and the save reports false.
    QVERIFY(!LicenseMarker::Is_License_Accepted(blocked));
    QVERIFY(!LicenseMarker::Save_License_Accepted(date, blocked));
}

void TstStartup::agreementTextHasItsOutline() {
    const QString text = frmLicense::agreementText();
    // The text has no trailing line break, so splitting on CRLF yields no empty last line.
    QVERIFY(!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // There are 21 lines, and no bare CR or LF inside any of them.
    QCOMPARE(lines.size(), 21);
    for (const QString& l : lines)
        QVERIFY2(!l.contains(QLatin1Char('\r')) && !l.contains(QLatin1Char('\n')), qPrintable(l));
    QCOMPARE(lines[0], QStringLiteral("License Agreement"));
    // The only empty line stands between the 12th and the 13th paragraph.
    for (int i = 0; i < lines.size(); ++i) QCOMPARE(lines[i].isEmpty(), i == 13);
    QVERIFY(lines[4].startsWith(QStringLiteral("1. ")));
    QVERIFY(lines[6].startsWith(QStringLiteral("2. ")));
    QVERIFY(lines[7].startsWith(QStringLiteral("3. ")));
    QVERIFY(lines[8].startsWith(QStringLiteral("4. ")));
    QVERIFY(lines[11].startsWith(QStringLiteral("5. ")));
    QVERIFY(lines[12].startsWith(QLatin1Char(' ')) && !lines[12].startsWith(QStringLiteral("  ")));
    // The risk warning's heading is indented by exactly 17 blanks.
    QVERIFY(lines[17].startsWith(QString(17, QLatin1Char(' '))));
    QVERIFY(lines[17].at(17) != QLatin1Char(' '));
}

void TstStartup::firstStartWaitsWithContinueDisabled() {
    StartupClient c;
    frmLicense* w = c.startWaiting();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvane License Agreement"));
    QCOMPARE(w->size(), QSize(485, 293));
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), QByteArray());  // created empty
    // Do-not-accept (index 0) starts selected, so Continue starts disabled.
    QVERIFY(w->optLA[0]->isChecked() && !w->optLA[1]->isChecked());
    QVERIFY(!w->cmdContinue->isEnabled());
    // Focus starts on Exit.
    QCOMPARE(QApplication::focusWidget(), w->cmdExit);
    QString shown = w->txtLicense->toPlainText();
    // The editor holds lines separated by '\n'; turning them back into CRLF lets the shown text be
    // compared with the source text.
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(shown, frmLicense::agreementText());
    // The box is editable; whatever is typed is replaced at the next activation, as
    // activationReplacesTheBoxContent checks.
    QVERIFY(!w->txtLicense->isReadOnly());
    // No splash and no main window appear before the member answers.
    QVERIFY(!c.splash());
    QCOMPARE(c.loads[FormId::frmMainlayout], 0);

    // Tab order as designed: Exit, Continue (skipped while disabled), accept, do-not-accept, box.
    QCOMPARE(nextTabStop(w->cmdExit), w->cmdContinue);
    QCOMPARE(nextTabStop(w->cmdContinue), w->optLA[1]);
    QCOMPARE(nextTabStop(w->optLA[1]), w->optLA[0]);
    QCOMPARE(nextTabStop(w->optLA[0]), w->txtLicense);
    QCOMPARE(nextTabStop(w->txtLicense), w->cmdExit);
}

void TstStartup::optionButtonsSwitchContinue() {
    StartupClient c;
    frmLicense* w = c.startWaiting();
    QVERIFY(w);
    // Selecting accept (index 1) enables Continue, and selecting do-not-accept disables it again.
    QTest::mouseClick(w->optLA[1], Qt::LeftButton);
    QVERIFY(w->cmdContinue->isEnabled());
    QTest::mouseClick(w->optLA[0], Qt::LeftButton);
    QVERIFY(!w->cmdContinue->isEnabled());
    // A double click on an option acts as a click.
    QTest::mouseDClick(w->optLA[1], Qt::LeftButton);
    QVERIFY(w->optLA[1]->isChecked());
    QVERIFY(w->cmdContinue->isEnabled());
    QTest::mouseDClick(w->optLA[0], Qt::LeftButton);
    QVERIFY(!w->cmdContinue->isEnabled());
    // The arrow keys move the selection within the group, and Continue follows.
    w->optLA[0]->setFocus();
    QTest::keyClick(w->optLA[0], Qt::Key_Down);
    QVERIFY(w->optLA[1]->isChecked());
    QVERIFY(w->cmdContinue->isEnabled());
    // None of these selections writes the marker.
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), QByteArray());
}

void TstStartup::activationReplacesTheBoxContent() {
    StartupClient c;
    frmLicense* w = c.startWaiting();
    QVERIFY(w);
    // Text is typed at the end of the agreement and accept is selected. One activation then puts
    // the agreement back in the box and places the cursor at its start.
    w->txtLicense->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtLicense, QStringLiteral("typed"));
    QTest::mouseClick(w->optLA[1], Qt::LeftButton);
    activate(w);
    QVERIFY(!w->txtLicense->toPlainText().contains(QStringLiteral("typed")));
    QCOMPARE(w->txtLicense->textCursor().position(), 0);
    QVERIFY(w->cmdContinue->isEnabled());  // follows the selected option at every activation
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), QByteArray());
}

void TstStartup::exitEndsWithoutWriting_data() {
    QTest::addColumn<bool>("titleBar");
    QTest::newRow("E&xit") << false;
    QTest::newRow("title-bar close") << true;
}

void TstStartup::exitEndsWithoutWriting() {
    QFETCH(bool, titleBar);
    StartupClient c;
    QPointer<frmLicense> w = c.startWaiting();
    QVERIFY(w);
    QTest::mouseClick(w->optLA[1], Qt::LeftButton);  // selected, but not continued
    // The program's end is observed as the event loop's exit code; only 0 passes, and the
    // watchdog's 99 does not.
    const int rc = runUntilProgramEnds([&] {
        if (titleBar)
            w->close();
        else
            QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    QCOMPARE(rc, 0);
    // The window is deleted later, so deferred deletions are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    // Selecting accept without Continue writes nothing.
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), QByteArray());
    QVERIFY(!c.splash());
    QCOMPARE(c.loads[FormId::frmMainlayout], 0);
}

void TstStartup::continueRecordsAcceptanceAndShowsSplash() {
    StartupClient c;
    QPointer<frmLicense> w = c.startWaiting();
    QVERIFY(w);
    QTest::mouseClick(w->optLA[1], Qt::LeftButton);
    QTest::mouseClick(w->cmdContinue, Qt::LeftButton);
    // Continue writes the record for the fixed clock's date and shows no message box.
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), QByteArray("Yes,010508"));
    QVERIFY(c.tp.boxes->shown.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!c.forms().form(FormId::frmLicense));

    // The splash's activation: advert loaded hidden, then the main window loaded and shown.
    QVERIFY(c.splash());
    QVERIFY(c.splash()->isVisible());
    // The main window is loaded after the splash has run, so its count is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(c.loads[FormId::frmMainlayout] == 1, 5000);
    QCOMPARE(c.loads[FormId::frmExit_Ad], 1);
    QVERIFY(!c.forms().form(FormId::frmExit_Ad)->isVisible());
    QVERIFY(c.forms().form(FormId::frmMainlayout)->isVisible());
    QVERIFY(c.sorrel().Splash_Active);  // until the main window's first activation
}

void TstStartup::unwritableMarkerStillLetsTheMemberContinue() {
    StartupClient c;
    // A folder with the marker's name makes both creating and writing the file fail.
    QVERIFY(QDir().mkdir(QStringLiteral("CORVANE_LA.txt")));  // cannot be created or written
    frmLicense* w = c.startWaiting();
    QVERIFY(w);
    QVERIFY(!w->cmdContinue->isEnabled());
    activate(w);
    activate(w);
    QVERIFY(c.tp.boxes->shown.isEmpty());  // activations say nothing
    QTest::mouseClick(w->optLA[1], Qt::LeftButton);
    QTest::mouseClick(w->cmdContinue, Qt::LeftButton);
    // Only Continue reports the failure, once, naming the file; the chain still goes on to the
    // main window.
    QCOMPARE(c.tp.boxes->shown.size(), 1);
    QVERIFY(c.tp.boxes->shown[0].prompt.contains(QStringLiteral("could not be recorded")));
    QVERIFY(c.tp.boxes->shown[0].prompt.contains(QStringLiteral("CORVANE_LA.txt")));
    QVERIFY(!c.forms().form(FormId::frmLicense));
    QTRY_VERIFY_WITH_TIMEOUT(c.loads[FormId::frmMainlayout] == 1, 5000);
    QCOMPARE(c.tp.boxes->shown.size(), 1);
}

void TstStartup::acceptedMarkerPassesStraightThrough_data() {
    QTest::addColumn<QByteArray>("marker");
    // Any content counts as accepted, even "No"; the start then goes straight to the splash and
    // the main window.
    QTest::newRow("accepted before") << QByteArray("Yes,121326");
    QTest::newRow("No") << QByteArray("No");
}

void TstStartup::acceptedMarkerPassesStraightThrough() {
    QFETCH(QByteArray, marker);
    StartupClient c;
    writeFile(QStringLiteral("CORVANE_LA.txt"), marker);
    c.app->start();
    QTRY_VERIFY_WITH_TIMEOUT(c.loads[FormId::frmMainlayout] == 1, 5000);
    QVERIFY(!c.forms().form(FormId::frmLicense));
    QVERIFY(c.splash());
    // The marker is left as it was.
    QCOMPARE(fileBytes(QStringLiteral("CORVANE_LA.txt")), marker);
}

void TstStartup::splashDesign() {
    StartupClient c;
    // Loaded directly, without the start-up chain.
    frmSplash* s = c.forms().loadAs<frmSplash>(FormId::frmSplash);
    QVERIFY(s);
    QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s->size(), QSize(341, 316));
    // Colours are compared in the BGR integer form that Style::toBgr returns.
    QCOMPARE(Style::toBgr(s->palette().color(QPalette::Window)), 0x00000000u);
    QCOMPARE(s->lblLoading->text(), QString());
    QCOMPARE(s->lblLoading->geometry(), QRect(23, 290, 305, 17));
    QCOMPARE(Style::toBgr(s->lblLoading->palette().color(QPalette::WindowText)), 0x0000FFFFu);
    QVERIFY(s->lblLoading->font().italic() && s->lblLoading->font().bold());
    QCOMPARE(s->lblLoading->font().families().value(0), QStringLiteral("Roboto"));
    QCOMPARE(s->lblCopyright->geometry(), QRect(0, 256, 345, 17));
    QCOMPARE(s->lblCopyright_2->geometry(), QRect(0, 272, 345, 17));
    QCOMPARE(Style::toBgr(s->lblCopyright->palette().color(QPalette::Window)), 0x00404040u);
    QVERIFY(!s->lblCopyright->text().isEmpty() && !s->lblCopyright_2->text().isEmpty());
    // The timer is already running after the load, ticking every 500 ms.
    QVERIFY(s->tmrSplash->isActive());
    QCOMPARE(s->tmrSplash->interval(), 500);
}

void TstStartup::loadingCaptionGrowsToThirtyThreeGroups_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("groups");
    // Each tick adds one ". " group after "Loading", up to 33 groups, and later ticks leave the
    // caption as it is. So 2 ticks give "Loading. . ", and 34 ticks still give 33 groups.
    QTest::newRow("first tick") << 1 << 1;
    QTest::newRow("second tick") << 2 << 2;
    QTest::newRow("32nd tick") << 32 << 32;
    QTest::newRow("33rd tick") << 33 << 33;
    QTest::newRow("34th tick stays") << 34 << 33;
    QTest::newRow("100th tick stays") << 100 << 33;
}

void TstStartup::loadingCaptionGrowsToThirtyThreeGroups() {
    QFETCH(int, ticks);
    QFETCH(int, groups);
    StartupClient c;
    frmSplash* s = c.forms().loadAs<frmSplash>(FormId::frmSplash);
    QVERIFY(s);
    // The ticks are called directly with no event loop running, so the timer itself adds none.
    for (int i = 0; i < ticks; ++i) s->tmrSplash_Timer();
    QCOMPARE(s->lblLoading->text(),
             QStringLiteral("Loading") + QStringLiteral(". ").repeated(groups));
    // Dot_Count never passes MaxDotCount, however many ticks there are.
    QVERIFY(s->Dot_Count <= frmSplash::MaxDotCount);
}

void TstStartup::splashStepsRunOnceWhenActivatedAgain() {
    StartupClient c;
    QPointer<frmSplash> s = c.forms().loadAs<frmSplash>(FormId::frmSplash);
    QVERIFY(s);
    // Counts how often the main window's load ran its callback.
    int reentered = 0;
    // The main window's start-up lets events run: the splash is activated again meanwhile, and
    // its timer ticks.
    c.onMainLoad = [&] {
        activate(s);
        ++reentered;
        // waitUntil lets events run until the caption shows at least one group, which gives the
        // timer and the re-activation their turn inside the main window's load.
        waitUntil([&] { return !s->lblLoading->text().isEmpty(); }, 3000);
    };
    activate(s);
    activate(s);  // again before the steps had their turn
    QTRY_COMPARE_WITH_TIMEOUT(c.loads[FormId::frmMainlayout], 1, 5000);
    // There are three activations in all, yet the main window and the advert are each loaded once.
    QCOMPARE(reentered, 1);
    QCOMPARE(c.loads[FormId::frmExit_Ad], 1);
    QVERIFY(s->lblLoading->text().startsWith(QStringLiteral("Loading. ")));
    QVERIFY(c.sorrel().Splash_Active);
    QVERIFY(c.forms().form(FormId::frmMainlayout)->isVisible());

    // Activated again once the steps are over: still nothing.
    c.sorrel().Splash_Active = false;
    activate(s);
    // The short wait lets anything queued by the activation run before the checks.
    QTest::qWait(50);
    // The flag stays false, so this activation did not run the steps again.
    QVERIFY(!c.sorrel().Splash_Active);
    QCOMPARE(c.loads[FormId::frmMainlayout], 1);
    QCOMPARE(c.loads[FormId::frmExit_Ad], 1);
}

int main(int argc, char** argv) {
    // Qt requires this attribute to be set before the application object exists; widgets need
    // QApplication.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstStartup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"

// The small platform layers on real widgets: the hyperlink label, the topmost band, message
// boxes, the shell's address check and the message pump.
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "TestPlatform.h"
#include "TimeBounds.h"
#include "platform/ActiveLink.h"
#include "platform/MessagePump.h"
#include "platform/RealPlatform.h"
#include "platform/WindowZOrder.h"

namespace {

// Receives what QDesktopServices hands to a browser, so no program is started.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // Each address the desktop services handed to this sink, in the order they came; the test
    // compares it with the one address that should have reached a browser.
    QList<QUrl> urls;
public slots:
    // It must stay a slot named openUrl, because QDesktopServices::setUrlHandler is given the
    // method name as text and calls it by that name.
    void openUrl(const QUrl& url) { urls.append(url); }
};

// A using-declaration lifts DesktopShellOpener's openUrl into public access; nothing else is
// added, and the test itself calls only open, so the real QDesktopServices path is used.
class ExposedDesktopShell : public DesktopShellOpener {
public:
    using DesktopShellOpener::openUrl;
};

// The tests expect ActiveLink to show its state through its palette: WindowText holds the text
// colour in use and Window holds the fill, whether or not the pointer is over it.
QColor textColor(const ActiveLink& l) {
    return l.palette().color(QPalette::WindowText);
}
QColor fillColor(const ActiveLink& l) {
    return l.palette().color(QPalette::Window);
}

// Sends the move synchronously, so the widget has handled it by the time the call returns. The
// button argument stays NoButton, as in a plain move, while buttons carries the held buttons that
// MouseOver reports.
void sendMove(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// A leave event carries no position, so a bare QEvent is enough; sendEvent delivers it at once.
void sendLeave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

}  // namespace

// Each private slot is one test run by QTEST_MAIN. A slot ending in _data fills the rows for the
// slot of the same name, which then runs once per row and reads each column with QFETCH.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void linkColoursFollowThePointer();
    void linkReportsPointerMoves();
    void linkClickOpensAddress();
    void linkDoubleClickGivesClickThenDblClick();
    void linkOpensNothingWithoutAddressOrShell_data();
    void linkOpensNothingWithoutAddressOrShell();
    void linkReleaseOutsideIsNoClick();
    void linkTextLosingItsFrontLooksAsIfDrawnAfresh();

    void shellAcceptsOnlyWebAddresses_data();
    void shellAcceptsOnlyWebAddresses();
    void desktopShellReachesUrlHandler();
    void refusedTargetIsLoggedByKindOnly_data();
    void refusedTargetIsLoggedByKindOnly();

    void topmostKeepsPlaceAndVisibility_data();
    void topmostKeepsPlaceAndVisibility();

    void messageBoxStyles_data();
    void messageBoxStyles();
    void messageBoxAnswersTheClickedButton();

    void pumpUntilIsBoundedAndDoesNotSpin();
};

void TestControls::linkColoursFollowThePointer() {
    ActiveLink link;
    link.setText(QStringLiteral("Help"));
    link.setForeColor(QColor(255, 255, 255));
    link.setActiveForeColor(QColor(255, 255, 0));
    link.setBackColor(QColor(0, 0, 0));
    link.setActiveBackColor(QColor(0, 0, 128));
    link.setActiveUnderline(true);
    link.resize(100, 17);
    link.show();
    QCOMPARE(textColor(link), QColor(255, 255, 255));
    QCOMPARE(fillColor(link), QColor(0, 0, 0));
    QVERIFY(!link.font().underline());

    // A QEnterEvent with local, scene and global positions, as the window system would send it.
    // Entering must switch the text colour, the fill and the underline together.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&link, &enter);
    QVERIFY(link.isHovered());
    QCOMPARE(textColor(link), QColor(255, 255, 0));
    QCOMPARE(fillColor(link), QColor(0, 0, 128));
    QVERIFY(link.font().underline());

    // A colour changed while the pointer is over it shows at once.
    link.setActiveForeColor(QColor(255, 0, 0));
    QCOMPARE(textColor(link), QColor(255, 0, 0));

    // The spy is created just before the leave, so a count of 1 shows that one leave gives exactly
    // one MouseLeave.
    QSignalSpy left(&link, &ActiveLink::MouseLeave);
    sendLeave(&link);
    QCOMPARE(left.count(), 1);
    QVERIFY(!link.isHovered());
    QCOMPARE(textColor(link), QColor(255, 255, 255));
    QCOMPARE(fillColor(link), QColor(0, 0, 0));
    QVERIFY(!link.font().underline());

    // Without a hover back colour the back colour stays.
    ActiveLink plain;
    plain.setBackColor(QColor(10, 20, 30));
    // A move alone is enough to count as hovering (see linkReportsPointerMoves). Because no active
    // back colour was set here, the fill keeps the plain back colour.
    sendMove(&plain, QPoint(1, 1));
    QCOMPARE(fillColor(plain), QColor(10, 20, 30));
}

void TestControls::linkReportsPointerMoves() {
    ActiveLink link;
    link.resize(100, 17);
    link.show();
    QSignalSpy over(&link, &ActiveLink::MouseOver);
    sendMove(&link, QPoint(3, 4));
    sendMove(&link, QPoint(40, 9), Qt::LeftButton | Qt::RightButton,
             Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(over.count(), 2);
    // MouseOver reports buttons, modifiers, x and y. Left plus Right comes out as 3 (Qt's 1 plus
    // 2), while Shift plus Alt comes out as 5, a small mask rather than Qt's own modifier flags.
    QCOMPARE(over[0], (QList<QVariant>{0, 0, 3, 4}));
    QCOMPARE(over[1], (QList<QVariant>{3, 5, 40, 9}));
    // The link counts as hovered after moves alone, with no enter event sent.
    QVERIFY(link.isHovered());
}

void TestControls::linkClickOpensAddress() {
    RecordingShell shell;
    ActiveLink link;
    link.resize(100, 17);
    link.setShell(&shell);
    link.setAddress(QStringLiteral("http://127.0.0.1:8765/corvane/remind.php"));
    link.show();
    QSignalSpy clicks(&link, &ActiveLink::Click);
    // A handler that changes the address does not change what this click opens.
    connect(&link, &ActiveLink::Click, &link,
            [&] { link.setAddress(QStringLiteral("http://x/")); });
    // The Click handler replaces the address while the click is still being handled. shell.opened
    // must still hold the first address, so the address opened cannot be read after the handlers
    // have run.
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(shell.opened, (QList<QUrl>{QUrl("http://127.0.0.1:8765/corvane/remind.php")}));
    // A right-button press and release emits no Click and opens nothing more.
    QTest::mouseClick(&link, Qt::RightButton, {}, QPoint(5, 5));  // not a click
    QCOMPARE(clicks.count(), 1);
}

void TestControls::linkDoubleClickGivesClickThenDblClick() {
    RecordingShell shell;
    ActiveLink link;
    link.resize(100, 17);
    link.setShell(&shell);
    link.setAddress(QStringLiteral("https://example.com/"));
    link.show();
    QStringList events;
    connect(&link, &ActiveLink::Click, &link, [&] { events << "Click"; });
    connect(&link, &ActiveLink::DblClick, &link, [&] { events << "DblClick"; });
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    // The click gives Click and opens the address. The double click that follows gives only
    // DblClick, with no second Click, so the shell has still opened one address.
    QTest::mouseDClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(events, (QStringList{"Click", "DblClick"}));
    QCOMPARE(shell.opened.size(), 1);
}

// Rows: an empty address, one of blanks only, a local program path, and a good address with no
// shell set.
void TestControls::linkOpensNothingWithoutAddressOrShell_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("withShell");
    QTest::newRow("empty address") << "" << true;
    QTest::newRow("blank address") << "   " << true;
    QTest::newRow("not a web address") << "C:\\Windows\\notepad.exe" << true;
    QTest::newRow("no shell") << "http://example.com/" << false;
}

void TestControls::linkOpensNothingWithoutAddressOrShell() {
    QFETCH(QString, address);
    QFETCH(bool, withShell);
    RecordingShell shell;
    ActiveLink link;
    link.resize(100, 17);
    if (withShell) link.setShell(&shell);
    link.setAddress(address);
    link.show();
    QSignalSpy clicks(&link, &ActiveLink::Click);
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);  // the event still comes
    // Whatever stops it, the click is still reported, but nothing reaches the shell.
    QVERIFY(shell.opened.isEmpty());
}

void TestControls::linkReleaseOutsideIsNoClick() {
    RecordingShell shell;
    ActiveLink link;
    link.resize(100, 17);
    link.setShell(&shell);
    link.setAddress(QStringLiteral("http://example.com/"));
    link.show();
    QSignalSpy clicks(&link, &ActiveLink::Click);
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    // The release lands at x 500, outside the 100-pixel-wide link, so the press does not become a
    // click.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, 5));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(shell.opened.isEmpty());
}

// Only http and https with a host are accepted. The scheme is matched without regard to case, and
// blanks around the address are dropped first.
void TestControls::shellAcceptsOnlyWebAddresses_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://127.0.0.1:8765/news?id=3" << true;
    // A space in the path does not get the address refused.
    QTest::newRow("https") << "https://www.example.com/a b" << true;
    QTest::newRow("upper-case scheme") << "HTTP://EXAMPLE.COM/" << true;
    QTest::newRow("surrounding blanks") << "  http://example.com/  " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("N/A") << "N/A" << false;
    QTest::newRow("no scheme") << "www.example.com" << false;
    QTest::newRow("windows path") << "C:\\Program Files\\x.exe" << false;
    QTest::newRow("unix path") << "/usr/bin/xterm" << false;
    QTest::newRow("file url") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("mailto") << "mailto:a@b.c" << false;
    QTest::newRow("ftp") << "ftp://example.com/" << false;
    // The scheme alone is not enough: http with an empty host is refused.
    QTest::newRow("http without host") << "http:///etc/passwd" << false;
}

void TestControls::shellAcceptsOnlyWebAddresses() {
    QFETCH(QString, target);
    QFETCH(bool, opened);
    RecordingShell shell;
    // open tells whether the target was accepted, and RecordingShell keeps only the accepted ones,
    // so the list holds one entry or none.
    QCOMPARE(shell.open(target), opened);
    QCOMPARE(shell.opened.size(), opened ? 1 : 0);
    // QUrl stores schemes in lower case, so the upper-case row also yields http here.
    if (opened) QCOMPARE(shell.opened[0].scheme().left(4), QStringLiteral("http"));
}

namespace {
// A message handler is a plain function pointer with no context, so the list it fills has to be
// reached through this global. It is null outside the logging test, which makes stray messages
// drop.
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (capturedLog) capturedLog->append(msg);
}
}  // namespace

// The message line drops a character from its front at every step; what it shows must match
// a label given that text from the start, and a new message must replace the old picture.
void TestControls::linkTextLosingItsFrontLooksAsIfDrawnAfresh() {
    // Twelve leading blanks, then text. Counted out, the message is 62 characters long, so the
    // last cut, 61, leaves only its final character.
    const QString message = QString(12, QLatin1Char(' ')) +
                            QStringLiteral("EUR/USD buy 1.0850, stop 1.0800 - WAVE Wide glyphs");
    // grab renders the widget into a pixmap, so neither label has to be shown on screen.
    const auto shot = [](ActiveLink& l) { return l.grab().toImage(); };
    // Pixels that differ clearly, with b moved by up to a pixel either way (the least found):
    // glyphs may land up to half a pixel apart, which only shades their edges differently.
    const auto differing = [](const QImage& a, const QImage& b) {
        // The pixel count is the largest difference possible, so any shift's count can replace it.
        int least = a.width() * a.height();
        // b is compared at three horizontal offsets, and the smallest count is the one kept.
        for (int dx : {-1, 0, 1}) {
            int n = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 1; x + 1 < a.width(); ++x) {
                    // x runs from 1 to width minus 2, so x plus dx always stays inside b.
                    const QColor p = a.pixelColor(x, y), q = b.pixelColor(x + dx, y);
                    // A pixel counts as differing when its three channel differences add up to
                    // more than 288. The comparison yields a bool, which adds 0 or 1 to n.
                    n += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) +
                             qAbs(p.blue() - q.blue()) >
                         3 * 96;
                }
            // Only the best of the three alignments is kept, so a half-pixel drift between the two
            // labels is not counted against them.
            least = qMin(least, n);
        }
        return least;
    };
    ActiveLink stepping;
    // Both labels get the same geometry and alignment, so any difference comes from how the text
    // is drawn.
    stepping.setGeometry(0, 0, 329, 17);
    stepping.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Cuts 1 and 12 fall inside the leading blanks; 13 removes the first letter; the others cut
    // further into the text.
    for (int cut : {0, 1, 12, 13, 20, 35, int(message.size()) - 1}) {
        const QString shown = message.mid(cut);
        stepping.setText(shown);
        // A new label each round is the picture drawn from scratch that the stepping label must
        // match.
        ActiveLink fresh;
        fresh.setGeometry(0, 0, 329, 17);
        fresh.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fresh.setText(shown);
        // With 329 by 17 pixels, the check below allows at most 223 of the 5,593 to differ.
        const QImage a = shot(stepping), b = shot(fresh);
        // Under one pixel in 25: a text one character off differs in several times as many.
        QVERIFY2(
            differing(a, b) * 25 <= a.width() * a.height(),
            qPrintable(QStringLiteral("cut %1: %2 pixels differ").arg(cut).arg(differing(a, b))));
    }
    // A picture moved by a character too many would show.
    {
        ActiveLink off;
        off.setGeometry(0, 0, 329, 17);
        off.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The two texts are one character apart: 14 against 13 cut.
        off.setText(message.mid(14));
        stepping.setText(message.mid(13));
        // One character off must give more than 223 differing pixels, which shows the threshold
        // can tell a shifted picture from a fresh one.
        QVERIFY(differing(shot(stepping), shot(off)) * 25 > stepping.width() * stepping.height());
    }
    // Another text (not an end of the last one) and other colours are drawn anew.
    stepping.setText(QStringLiteral("Fresh message"));
    // The colour is changed after the text, so both the new text and the new colour have to show.
    stepping.setForeColor(Qt::yellow);
    ActiveLink fresh;
    fresh.setGeometry(0, 0, 329, 17);
    fresh.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fresh.setForeColor(Qt::yellow);
    fresh.setText(QStringLiteral("Fresh message"));
    // Both labels are drawn from scratch with the same text and colour, so not a single pixel may
    // differ.
    QCOMPARE(differing(shot(stepping), shot(fresh)), 0);
}

// Each target hides the marker S3CR3T in a different place. The scheme column is the kind the log
// line must name: other when the scheme itself is the marker, none when there is no scheme.
void TestControls::refusedTargetIsLoggedByKindOnly_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("file") << "file:///home/m/S3CR3T.txt?token=S3CR3T"
                          << "file";
    QTest::newRow("javascript") << "javascript:send('S3CR3T')"
                                << "javascript";
    QTest::newRow("token as scheme") << "S3CR3Tabc:payload"
                                     << "other";
    QTest::newRow("no scheme") << "/tmp/S3CR3T"
                               << "none";
    QTest::newRow("http without host") << "http:///x?key=S3CR3T"
                                       << "http";
    QTest::newRow("blanks around") << "  mailto:S3CR3T@example.com "
                                   << "mailto";
}

void TestControls::refusedTargetIsLoggedByKindOnly() {
    QFETCH(QString, target);
    QFETCH(QString, scheme);
    QStringList log;
    // The handler is pointed at the list before it is installed, so no message can be lost.
    capturedLog = &log;
    // Turns on the program's logging categories, so the refusal message is not filtered out before
    // it reaches the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    RecordingShell shell;
    const bool opened = shell.open(target);
    // The old handler and filter rules are put back before any check runs, so a failing check does
    // not leave the capture in place.
    qInstallMessageHandler(previous);
    // An empty rule string clears the rules set above.
    QLoggingCategory::setFilterRules(QString());
    capturedLog = nullptr;
    QVERIFY(!opened);
    QCOMPARE(log.size(), 1);
    // Matching without regard to case also catches the marker if it shows up in lower case.
    QVERIFY2(!log[0].contains(QStringLiteral("s3cr3t"), Qt::CaseInsensitive), qPrintable(log[0]));
    QVERIFY2(log[0].contains(QStringLiteral("scheme ") + scheme + QStringLiteral(" ")),
             qPrintable(log[0]));
    // The count is the raw length, blanks included: for the mailto row, 2 blanks, 25 characters of
    // address and 1 blank make 28, so the log must read "28 characters".
    QVERIFY2(log[0].contains(QString::number(target.size()) + QStringLiteral(" characters")),
             qPrintable(log[0]));
}

void TestControls::desktopShellReachesUrlHandler() {
    UrlSink sink;
    // Routes http and https through QDesktopServices::openUrl to the sink, so no browser is
    // started.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "openUrl");
    ExposedDesktopShell shell;
    QVERIFY(shell.open(QStringLiteral("https://example.com/page")));
    // The file address is refused before it reaches the desktop services, so the sink gets nothing
    // from it.
    QVERIFY(!shell.open(QStringLiteral("file:///etc/passwd")));
    // The handlers are removed before the comparison, so a failing check does not leave them
    // pointing at a sink that is about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(sink.urls, (QList<QUrl>{QUrl("https://example.com/page")}));
}

void TestControls::topmostKeepsPlaceAndVisibility_data() {
    QTest::addColumn<bool>("visible");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestControls::topmostKeepsPlaceAndVisibility() {
    QFETCH(bool, visible);
    QWidget w;
    w.setGeometry(120, 90, 300, 200);
    if (visible) {
        w.show();
        // Waits until the window is really exposed, so setTopmost acts on a window that exists on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    const QRect before = w.geometry();
    WindowZOrder::setTopmost(&w, true);
    QVERIFY(WindowZOrder::isTopmost(&w));
    // Changing a shown window's flags through Qt re-creates it hidden, so setTopmost must keep
    // both visibility and place.
    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(w.geometry(), before);
    WindowZOrder::setTopmost(&w, true);  // again: stays so
    QVERIFY(WindowZOrder::isTopmost(&w));
    QCOMPARE(w.geometry(), before);

    // A child widget stands for its window.
    QWidget* child = new QWidget(&w);
    // Passed a child widget, the call clears the flag on the child's top-level window.
    WindowZOrder::setTopmost(child, false);
    QVERIFY(!WindowZOrder::isTopmost(&w));
    QVERIFY(!WindowZOrder::isTopmost(child));
    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(w.geometry(), before);
    WindowZOrder::setTopmost(nullptr, true);  // nothing happens
    // A null widget is never reported as topmost.
    QVERIFY(!WindowZOrder::isTopmost(nullptr));
}

// A style is a sum of flags. Its low bits pick the buttons (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4
// Yes/No); 16, 32, 48 and 64 pick the icon; 256 and 512 make the second or third button the
// default.
void TestControls::messageBoxStyles_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("shownTitle");
    // An empty title is replaced with this program title.
    const QString program = MessageBoxes::programTitle();
    QTest::newRow("ok only") << 0 << "" << int(QMessageBox::Ok) << int(QMessageBox::NoIcon)
                             << int(QMessageBox::Ok) << program;
    QTest::newRow("ok cancel, critical")
        << (1 | 16) << "Error" << int(QMessageBox::Ok | QMessageBox::Cancel)
        << int(QMessageBox::Critical) << int(QMessageBox::Ok) << "Error";
    QTest::newRow("yes no cancel, question, second default")
        << (3 | 32 | 256) << "" << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << int(QMessageBox::Question) << int(QMessageBox::No) << program;
    QTest::newRow("yes no, exclamation")
        << (4 | 48) << "Rename" << int(QMessageBox::Yes | QMessageBox::No)
        << int(QMessageBox::Warning) << int(QMessageBox::Yes) << "Rename";
    QTest::newRow("ok, information")
        << 64 << "" << int(QMessageBox::Ok) << int(QMessageBox::Information) << int(QMessageBox::Ok)
        << program;
    // 4 plus 512 asks for a third default among two buttons, and the expected default is No, the
    // last button.
    QTest::newRow("third default past the end")
        << (4 | 512) << "" << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::NoIcon)
        << int(QMessageBox::No) << program;
}

void TestControls::messageBoxStyles() {
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(QString, shownTitle);
    // build only constructs the box, without running it, and the unique_ptr deletes it at the end
    // of the row.
    std::unique_ptr<QMessageBox> box(QtMessageBoxes::build(nullptr, "Prompt", style, title));
    QCOMPARE(box->text(), QStringLiteral("Prompt"));
    QCOMPARE(box->windowTitle(), shownTitle);
    QCOMPARE(int(box->standardButtons()), buttons);
    QCOMPARE(int(box->icon()), icon);
    // defaultButton gives a button pointer; standardButton maps it back to the enum, so it can be
    // compared with the row.
    QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
}

void TestControls::messageBoxAnswersTheClickedButton() {
    // Each case gives a style, the button to press and the answer msgBox must return.
    const struct {
        int style;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {0, QMessageBox::Ok, MessageBoxes::Ok},
        {1, QMessageBox::Cancel, MessageBoxes::Cancel},
        {3, QMessageBox::Yes, MessageBoxes::Yes},
        {4, QMessageBox::No, MessageBoxes::No},
    };
    QtMessageBoxes boxes;
    for (const auto& c : cases) {
        bool pressed = false;
        // The modal loop runs; a timer finds the box and presses the button.
        QTimer::singleShot(0, [&] {
            // The zero-delay timer fires inside msgBox's own modal loop, and pumping continues
            // until the box has become the active modal widget.
            MessagePump::pumpUntil(
                [&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                TimeBounds::NeverMs);
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Clicking the standard button closes the box and ends msgBox's modal loop.
                box->button(c.press)->click();
                pressed = true;
            }
        });
        QTimer guard;  // a box nobody answers must not hang the test
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] {
            if (auto* w = QApplication::activeModalWidget()) w->close();
        });
        // Fires only after the pump's own bound plus a margin. Closing a box nobody pressed lets
        // msgBox return, and the pressed check then fails the test.
        guard.start(TimeBounds::NeverMs + TimeBounds::BusyMarginMs);
        // msgBox blocks in the modal loop until the timer's click closes the box.
        QCOMPARE(boxes.msgBox(nullptr, "Question?", c.style, QString()), c.answer);
        QVERIFY(pressed);
    }
}

void TestControls::pumpUntilIsBoundedAndDoesNotSpin() {
    // A condition that never holds: false after about the time limit, with the loop asleep.
    const int limitMs = 300;
    QElapsedTimer t;
    t.start();
    int checks = 0;
    QVERIFY(!MessagePump::pumpUntil(
        [&] {
            ++checks;
            return false;
        },
        limitMs));
    // Ten milliseconds of slack allows for timer granularity.
    QVERIFY(t.elapsed() >= limitMs - 10);
    QVERIFY2(t.elapsed() < limitMs + TimeBounds::BusyMarginMs,
             qPrintable(QString::number(t.elapsed())));
    // Fewer than 100 checks in 300 ms shows that the loop sleeps between checks rather than
    // polling.
    QVERIFY2(checks < 100, qPrintable(QString::number(checks)));  // no busy loop

    // A condition set by an event ends the wait soon after, far from its limit.
    const int eventMs = 50;
    bool flag = false;
    QTimer::singleShot(eventMs, [&] { flag = true; });
    t.restart();
    // Returns true because the condition held; the elapsed check shows this happened soon after
    // the event.
    QVERIFY(MessagePump::pumpUntil([&] { return flag; }, TimeBounds::NeverMs));
    QVERIFY2(t.elapsed() < eventMs + TimeBounds::BusyMarginMs,
             qPrintable(QString::number(t.elapsed())));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"

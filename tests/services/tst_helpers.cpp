// Clock strings on the fake clock, record fields, and the sound, shell, z-order and retrace
// helpers through their stand-ins.
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QWidget>
#include <deque>

#include "TestPlatform.h"
#include "TimeBounds.h"
#include "platform/PortReader.h"
#include "platform/WindowZOrder.h"
#include "services/Helpers.h"

namespace {

// A retrace status port that answers from a script, then repeats its last answer.
class ScriptedPort : public PortReader {
public:
    // The script must hold at least one answer: read() returns the front entry, and the last entry
    // is never popped.
    explicit ScriptedPort(std::deque<uint8_t> answers) : answers(std::move(answers)) {}
    bool available() const override { return true; }
    // Records the port and counts the call, then pops the front answer while more than one is
    // left. With {8, 0}, the first read gives 8 and every later read gives 0.
    uint8_t read(uint16_t port) override {
        lastPort = port;
        ++reads;
        if (answers.size() > 1) {
            const uint8_t v = answers.front();
            answers.pop_front();
            return v;
        }
        return answers.front();
    }
    std::deque<uint8_t> answers;
    int reads = 0;
    uint16_t lastPort = 0;
};

// Only read() is overridden, so available() comes from PortReader; the read count lets a test
// prove that no read happened.
class CountingUnavailablePort : public PortReader {
public:
    uint8_t read(uint16_t) override {
        ++reads;
        return 0;
    }
    int reads = 0;
};

// Helpers is declared last because members are built in declaration order, so the clock, sound,
// shell and port exist before it is constructed from them.
struct Fixture {
    FakeClock clock;
    RecordingSound sound;
    RecordingShell shell;
    PortReader port;
    Helpers helpers{clock, sound, shell, port};
};

}  // namespace

class TstHelpers : public QObject {
    Q_OBJECT
private slots:
    void clockStrings_data();
    void clockStrings();
    void clockFollowsFakeClock();
    void getField_data();
    void getField();
    void sound();
    void openWithShell_data();
    void openWithShell();
    void windowZOrder();
    void vsyncWithoutPortReturnsAtOnce();
    void vsyncWaitsForNextRetrace();
    void vsyncStuckPortIsBounded_data();
    void vsyncStuckPortIsBounded();
};

// Day seconds are hours × 3600 + minutes × 60 + seconds. For example, 07:05:42 gives 25200 + 300 +
// 42 = 25542, and 23:59:59 gives 86399, the largest value a day reaches.
void TstHelpers::clockStrings_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("gmt");
    QTest::addColumn<int>("daySeconds");
    QTest::addColumn<QString>("timeStr");
    QTest::newRow("midnight") << QTime(0, 0, 0) << "00h00GMT" << 0 << "00:00:00";
    QTest::newRow("00:07:59") << QTime(0, 7, 59) << "00h07GMT" << 479 << "00:07:59";
    QTest::newRow("07:05:42") << QTime(7, 5, 42) << "07h05GMT" << 25542 << "07:05:42";
    QTest::newRow("09:05:07") << QTime(9, 5, 7) << "09h05GMT" << 32707 << "09:05:07";
    QTest::newRow("noon, 24-hour") << QTime(12, 0, 0) << "12h00GMT" << 43200 << "12:00:00";
    QTest::newRow("afternoon") << QTime(14, 30, 1) << "14h30GMT" << 52201 << "14:30:01";
    QTest::newRow("last second") << QTime(23, 59, 59) << "23h59GMT" << 86399 << "23:59:59";
    // Milliseconds are dropped, not rounded.
    QTest::newRow("milliseconds") << QTime(10, 59, 59, 999) << "10h59GMT" << 39599 << "10:59:59";
}

// All three strings come from one fake time, so a row fails if any helper reads another clock or
// formats the time differently.
void TstHelpers::clockStrings() {
    QFETCH(QTime, time);
    QFETCH(QString, gmt);
    QFETCH(int, daySeconds);
    QFETCH(QString, timeStr);
    Fixture f;
    f.clock.setTime(time);
    QCOMPARE(f.helpers.Get_GMT_Time(), gmt);
    QCOMPARE(f.helpers.Get_Day_Seconds(), daySeconds);
    QCOMPARE(f.helpers.Get_Time_Str(), timeStr);
}

// From 23:59:59, one second later the day count wraps to 0 rather than reaching 86400. A further
// 15 minutes gives 00:15:00, which shows each call reads the clock anew.
void TstHelpers::clockFollowsFakeClock() {
    Fixture f;
    f.clock.set(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
    QCOMPARE(f.helpers.Get_Day_Seconds(), 86399);
    f.clock.advanceMs(1000);  // over midnight
    QCOMPARE(f.helpers.Get_Day_Seconds(), 0);
    QCOMPARE(f.helpers.Get_GMT_Time(), QString("00h00GMT"));
    f.clock.advanceMs(15 * 60 * 1000);
    QCOMPARE(f.helpers.Get_Time_Str(), QString("00:15:00"));
}

// Fields count from 0. Blanks around a field are trimmed but tabs are kept, and an index past the
// end or below 0 gives N/A. An empty separator leaves only field 0, the trimmed record. With aXbxc
// and separator x, the split is aXb and c, so field 1 is c.
void TstHelpers::getField_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed field") << "a| b |c" << 1 << "|"
                                   << "b";
    QTest::newRow("first") << "a| b |c" << 0 << "|"
                           << "a";
    QTest::newRow("last") << "a| b |c" << 2 << "|"
                          << "c";
    QTest::newRow("empty middle field") << "a||c" << 1 << "|"
                                        << "";
    QTest::newRow("empty last field") << "a|b|" << 2 << "|"
                                      << "";
    QTest::newRow("missing field") << "a|b" << 2 << "|"
                                   << "N/A";
    QTest::newRow("empty record") << "" << 0 << "|"
                                  << "N/A";
    QTest::newRow("no separator in record") << "abc" << 0 << "|"
                                            << "abc";
    QTest::newRow("no separator, field 1") << "abc" << 1 << "|"
                                           << "N/A";
    QTest::newRow("blank record is one field") << "  " << 0 << "|"
                                               << "";
    QTest::newRow("tabs stay") << "a|\tb\t|c" << 1 << "|"
                               << "\tb\t";
    QTest::newRow("longer separator") << "a::b::c" << 2 << "::"
                                      << "c";
    QTest::newRow("case-sensitive separator") << "aXbxc" << 1 << "x"
                                              << "c";
    QTest::newRow("negative index") << "a|b" << -1 << "|"
                                    << "N/A";
    QTest::newRow("empty separator: whole record") << " a|b " << 0 << ""
                                                   << "a|b";
    QTest::newRow("empty separator, field 1") << "a|b" << 1 << ""
                                              << "N/A";
    QTest::newRow("news row link") << "0|f|16777215| EUR rallies |255|http://x/1" << 5 << "|"
                                   << "http://x/1";
}

// Get_Field is static, so no Fixture is built here.
void TstHelpers::getField() {
    QFETCH(QString, record);
    QFETCH(int, n);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(Helpers::Get_Field(record, n, separator), expected);
}

// Both stops reach the player, even the first one made while nothing was playing, and the played
// names arrive in call order.
void TstHelpers::sound() {
    Fixture f;
    f.helpers.Stop_Sound();  // nothing playing: harmless
    f.helpers.Play_Sound("bell.wav");
    f.helpers.Play_Sound("coo-coo.wav");  // replaces the playing one (the player's job)
    f.helpers.Stop_Sound();
    QCOMPARE(f.sound.played, (QStringList{"bell.wav", "coo-coo.wav"}));
    QCOMPARE(f.sound.stops, 2);
}

// Only http and https links with mode 0 reach the shell. Empty text, file URLs, bare program
// names, other schemes and any other mode are refused.
void TstHelpers::openWithShell_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://127.0.0.1:8765/news.php?id=1" << 0 << true;
    QTest::newRow("https") << "https://example.com/a" << 0 << true;
    QTest::newRow("empty link") << "" << 0 << false;
    QTest::newRow("local file") << "file:///etc/passwd" << 0 << false;
    QTest::newRow("program name") << "calc.exe" << 0 << false;
    QTest::newRow("other scheme") << "javascript:alert(1)" << 0 << false;
    QTest::newRow("unknown mode") << "http://example.com/" << 1 << false;
}

void TstHelpers::openWithShell() {
    QFETCH(QString, target);
    QFETCH(int, mode);
    QFETCH(bool, opened);
    Fixture f;
    QWidget owner;
    // Links come from the service and may carry tokens: a refused one is never logged whole.
    static QStringList log;
    // log is static because the handler below must be a lambda without captures to convert to a
    // QtMessageHandler function pointer; clearing it keeps each row's messages apart.
    log.clear();
    // Turns on every logging category under corvane. so that messages about a refused link reach
    // the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& msg) { log.append(msg); });
    f.helpers.Open_With_Shell(&owner, target, 3, mode);
    // The handler and filter rules are restored before any check, since a failing QCOMPARE returns
    // at once and would leave them installed for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(f.shell.opened.size(), opened ? 1 : 0);
    if (opened) QCOMPARE(f.shell.opened.first(), QUrl(target));
    // Targets of three characters or fewer are skipped: an empty target is contained in every
    // line, and very short text could match unrelated words.
    if (!opened && target.size() > 3)
        for (const QString& line : log) QVERIFY2(!line.contains(target), qPrintable(line));
}

// Waits until the window is exposed so a native window exists before its z-order changes. Both
// changes must leave the geometry and visibility as they were.
void TstHelpers::windowZOrder() {
    Fixture f;
    QWidget w;
    w.setGeometry(120, 80, 300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, 2000));
    const QRect before = w.geometry();
    f.helpers.Set_Window_Topmost(&w);
    QVERIFY(WindowZOrder::isTopmost(&w));
    QCOMPARE(w.geometry(), before);
    QVERIFY(w.isVisible());
    f.helpers.Set_Window_Not_Topmost(&w);
    QVERIFY(!WindowZOrder::isTopmost(&w));
    QCOMPARE(w.geometry(), before);
    QVERIFY(w.isVisible());
    f.helpers.Set_Window_Topmost(nullptr);  // no window: nothing happens
    f.helpers.Set_Window_Not_Topmost(nullptr);
}

// This port reports itself unavailable, so the wait must return without a single read.
void TstHelpers::vsyncWithoutPortReturnsAtOnce() {
    FakeClock clock;
    RecordingSound sound;
    RecordingShell shell;
    CountingUnavailablePort port;
    Helpers helpers(clock, sound, shell, port);
    helpers.Wait_For_VSync();
    QCOMPARE(port.reads, 0);
}

// Bit 3 (value 8) marks a retrace. The reads 8 and 9 fall inside the current retrace, while 1, 0
// and 0xF7 all have bit 3 clear. The sixth read, 8, starts the next retrace, so the wait ends
// after exactly six reads, all from port 0x3DA.
void TstHelpers::vsyncWaitsForNextRetrace() {
    FakeClock clock;
    RecordingSound sound;
    RecordingShell shell;
    // In a retrace (bit 3 set), then out of it, then the next one begins; other bits do not count.
    ScriptedPort port({8, 8 | 1, 1, 0, 0xF7, 8, 0});
    Helpers helpers(clock, sound, shell, port);
    helpers.Wait_For_VSync();
    QCOMPARE(port.reads, 6);
    QCOMPARE(port.lastPort, uint16_t(0x3DA));
}

// A port stuck at 0 never enters a retrace, and one stuck at 8 never leaves it; ScriptedPort
// repeats its only answer forever.
void TstHelpers::vsyncStuckPortIsBounded_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("never in retrace") << 0;
    QTest::newRow("always in retrace") << 8;
}

void TstHelpers::vsyncStuckPortIsBounded() {
    QFETCH(int, value);
    FakeClock clock;
    RecordingSound sound;
    RecordingShell shell;
    ScriptedPort port({uint8_t(value)});
    Helpers helpers(clock, sound, shell, port);
    // The elapsed time is checked against Helpers::VSyncLimitMs plus a margin for a busy machine.
    // At least one read must occur, which shows the wait polled rather than returning at once.
    QElapsedTimer t;
    t.start();
    helpers.Wait_For_VSync();
    // One frame is the limit.
    QVERIFY2(t.elapsed() < Helpers::VSyncLimitMs + TimeBounds::BusyMarginMs,
             qPrintable(QString::number(t.elapsed())));
    QVERIFY(port.reads > 0);
}

QTEST_MAIN(TstHelpers)
#include "tst_helpers.moc"

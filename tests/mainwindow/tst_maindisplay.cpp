// What the main window shows: the admin-message box, the signal rows and their colours, the
// alarm switch, the membership and SMS pictures and the scrolling message line.
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "MainWindowFixture.h"
#include "member/SorrelDefs1.h"
#include "news/NewsSubsystem.h"
#include "platform/ActiveLink.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"
#include "services/Settings.h"

using Style::toBgr;

namespace {
// The news pages are not these tests' business: they read empty without a request, and no web
// engine starts for each test.
struct NoPages : PageLoader {
    // Every request reads as an empty page, so the news panel shows nothing and no page is ever
    // fetched.
    QString fetch(const QString&, int) override { return {}; }
};

// Background of a text box packed by toBgr; the expected colour numbers in these tests are written
// in that same packing.
uint32_t backOf(QPlainTextEdit* t) {
    return toBgr(t->palette().color(QPalette::Base));
}
// Text of a row as the window itself reads it; expected rows below carry "\r\n" breaks in that
// form.
QString rowText(QPlainTextEdit* t) {
    return frmMainlayout::boxText(t);
}
}  // namespace

// Each test gets a new client and window from init, with the window's timers stopped so that every
// tick is one the test calls itself.
class TstMainDisplay : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void adminBoxPilesNoticesUp();
    void adminBoxReplacesBlanks();
    void adminBoxSpeaksOnlyWithTalkingAlerts();
    void okReArmsOnlyTheAlarmTest();

    void formatBetText_data();
    void formatBetText();

    void activeRowsFollowScrollBar_data();
    void activeRowsFollowScrollBar();
    void expiredRowColours();
    void fullListsAtBottom();
    void alarmSwitch();

    void membership_data();
    void membership();

    void messageLineTiming();
    void messageLineCyclesEntries();
    void messageLineColourNames_data();
    void messageLineColourNames();
    void messageLineHoverStops();
    void entryWithoutColourKeepsHoverColour();
    void messageLineWithoutEntries();

private:
    // Declared before c, so it is destroyed after the client that holds a pointer to it.
    NoPages noPages;
    std::unique_ptr<MainWindowClient> c;
    // Both point into c and are valid only between init and cleanup.
    frmMainlayout* w = nullptr;
    SorrelDefs1* s = nullptr;
    // Runs ticks until the line prepares its next entry; returns the number of ticks taken.
    int ticksUntilNextEntry(int limit = 1000) {
        // Counting starts at 1, so a result of 1 means the very first tick prepared an entry; -1
        // means AM_Char_Pos never returned to 0 within the limit.
        for (int n = 1; n <= limit; ++n) {
            w->tmrAM_Timer();
            if (s->AM_Char_Pos == 0) return n;
        }
        return -1;
    }
};

// The page loader is set before the window loads, because loading the window also loads the news.
void TstMainDisplay::init() {
    c = std::make_unique<MainWindowClient>();
    c->app->news().setPageLoader(&noPages);
    w = c->load();
    QVERIFY(w);
    // Ticks run by hand here.
    ui(w).tmrAM->stop();
    ui(w).tmrBlink->stop();
    ui(w).tmrNews->stop();
    s = &c->sorrel();
}

// w is cleared before the client goes, since resetting c destroys the application and with it the
// window w points at.
void TstMainDisplay::cleanup() {
    w = nullptr;
    c.reset();
}

// ---- admin box ------------------------------------------------------------------------------

void TstMainDisplay::adminBoxPilesNoticesUp() {
    // Notices pile up in the box separated by "\r\n", the second argument changes nothing seen
    // here, and the whole text ends up selected.
    w->AdminMsgBox(QStringLiteral("first notice"));
    w->AdminMsgBox(QStringLiteral("second notice"), QStringLiteral("ignored"));
    QVERIFY(!ui(w).fraAdminMsg->isHidden());
    QCOMPARE(rowText(ui(w).txtAdminMsg), QStringLiteral("first notice\r\nsecond notice"));
    const QTextCursor cur = ui(w).txtAdminMsg->textCursor();
    QCOMPARE(cur.selectionStart(), 0);
    QCOMPARE(cur.selectionEnd(), ui(w).txtAdminMsg->toPlainText().length());
}

// A box holding only blanks counts as empty: the new notice replaces it instead of being added
// under it.
void TstMainDisplay::adminBoxReplacesBlanks() {
    ui(w).txtAdminMsg->setPlainText(QStringLiteral("   "));
    w->AdminMsgBox(QStringLiteral("[This is only a test]"));
    QCOMPARE(rowText(ui(w).txtAdminMsg), QStringLiteral("[This is only a test]"));
}

// The fixture's settings file switches talking alerts off, so the first notice is not spoken; once
// the option is 1 the notice is spoken with "USD" read as "(U S)(D)".
void TstMainDisplay::adminBoxSpeaksOnlyWithTalkingAlerts() {
    QVERIFY(c->tp.voice);
    c->tp.voice->calls.clear();
    w->AdminMsgBox(QStringLiteral("USD news at 10"));
    QVERIFY(c->tp.voice->spoken().isEmpty());

    c->app->settings().Opt_Talking_Alerts = 1;
    w->AdminMsgBox(QStringLiteral("USD news at 11"));
    QCOMPARE(c->tp.voice->spoken(), QStringList({"(U S)(D) news at 11"}));
}

// Ok hides and empties the box; it clears Last_Admin_Msg only when that was "[alarm_test]", and
// any other last message is kept.
void TstMainDisplay::okReArmsOnlyTheAlarmTest() {
    s->Last_Admin_Msg = QStringLiteral("[alarm_test]");
    w->AdminMsgBox(QStringLiteral("[This is only a test.]"));
    QTest::mouseClick(ui(w).cmdMsgOk, Qt::LeftButton);
    QVERIFY(ui(w).fraAdminMsg->isHidden());
    QCOMPARE(ui(w).txtAdminMsg->toPlainText(), QString());
    QCOMPARE(s->Last_Admin_Msg, QString());

    s->Last_Admin_Msg = QStringLiteral("Markets closed on Friday");
    w->AdminMsgBox(s->Last_Admin_Msg);
    w->cmdMsgOk_Click();
    QCOMPARE(s->Last_Admin_Msg, QStringLiteral("Markets closed on Friday"));
}

// ---- signals --------------------------------------------------------------------------------

void TstMainDisplay::formatBetText_data() {
    // Each "Up_" with capital U becomes "Up__" plus a line break, e.g. "Up_a Up_b" gives
    // "Up__\r\na Up__\r\nb"; "Down_" is changed only when no "Up_" or "up_" appears, and other
    // spellings stay as they are.
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("up in the middle") << "EURUSD Up_ 1.0850 14h30GMT"
                                      << "EURUSD Up__\r\n 1.0850 14h30GMT";
    QTest::newRow("down") << "GBPUSD Down_1.2600"
                          << "GBPUSD Down__\r\n1.2600";
    QTest::newRow("up twice") << "Up_a Up_b"
                              << "Up__\r\na Up__\r\nb";
    QTest::newRow("up and down: up only") << "Up_x Down_y"
                                          << "Up__\r\nx Down_y";
    QTest::newRow("lower-case up unchanged") << "EURUSD up_ 1.08"
                                             << "EURUSD up_ 1.08";
    QTest::newRow("lower up stops down") << "up_ Down_ x"
                                         << "up_ Down_ x";
    QTest::newRow("lower-case down unchanged") << "DOWN_ x"
                                               << "DOWN_ x";
    QTest::newRow("no marker") << "no signal"
                               << "no signal";
    QTest::newRow("empty") << ""
                           << "";
}

void TstMainDisplay::formatBetText() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    const QString copy = in;
    QCOMPARE(SorrelDefs1::Format_Bet_Text(in), out);
    // The input string must come back unchanged.
    QCOMPARE(in, copy);
}

// The four rows show the entries from the scroll value on, and rows past the last entry are blank:
// three entries at 1 show A1 and A2, then two blanks.
void TstMainDisplay::activeRowsFollowScrollBar_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two at 0") << 2 << 0 << QStringList{"A0 Up__\r\nx", "A1 Up__\r\nx", "", ""};
    QTest::newRow("three at 1") << 3 << 1 << QStringList{"A1 Up__\r\nx", "A2 Up__\r\nx", "", ""};
    QTest::newRow("none") << 0 << 0 << QStringList{"", "", "", ""};
}

void TstMainDisplay::activeRowsFollowScrollBar() {
    QFETCH(int, count);
    QFETCH(int, top);
    QFETCH(QStringList, rows);
    for (int i = 0; i < count; ++i) s->AB_Bets[i] = QStringLiteral("A%1 Up_x").arg(i);
    s->CB_Text = QStringLiteral("EURUSD Down_ now");
    // Stale text in the last row checks that drawing blanks rows that have no entry.
    ui(w).txtAB[3]->setPlainText(QStringLiteral("stale"));
    w->Display_AB();
    // At 0 the value does not change, so there the rows come from the Display_AB call alone.
    ui(w).vsbAB->setValue(top);  // the scroll bar's change redraws
    for (int r = 0; r < 4; ++r) QCOMPARE(rowText(ui(w).txtAB[r]), rows[r]);
    QCOMPARE(rowText(ui(w).txtCB), QStringLiteral("EURUSD Down__\r\n now"));
}

// Any text containing "win" in any case gets the winning background, other text the losing one,
// and an empty slot a black, blank row.
void TstMainDisplay::expiredRowColours() {
    s->EB_Bets[0] = QStringLiteral("EURUSD Up_ closed WIN +20");
    s->EB_Bets[1] = QStringLiteral("GBPUSD Down_ loss -15");
    s->EB_Bets[2] = QStringLiteral("USDJPY Up_ Winner");  // "win" inside a word counts
    ui(w).txtEB[3]->setPlainText(QStringLiteral("stale"));
    w->Display_EB();
    QCOMPARE(backOf(ui(w).txtEB[0]), 0x006400u);
    QCOMPARE(backOf(ui(w).txtEB[1]), 0x000064u);
    QCOMPARE(backOf(ui(w).txtEB[2]), 0x006400u);
    QCOMPARE(backOf(ui(w).txtEB[3]), 0x000000u);
    QCOMPARE(rowText(ui(w).txtEB[3]), QString());
    QCOMPARE(toBgr(ui(w).txtEB[1]->palette().color(QPalette::Text)), 0xFFFFFFu);

    // Scrolling down by one moves the colours with the rows.
    ui(w).vsbEB->setValue(1);
    QCOMPARE(backOf(ui(w).txtEB[0]), 0x000064u);
    QCOMPARE(backOf(ui(w).txtEB[2]), 0x000000u);
}

// The bar's maximum is 141, so at the bottom the four rows show entries 141 to 144.
void TstMainDisplay::fullListsAtBottom() {
    for (int i = 0; i < SorrelDefs1::BetSlots; ++i) {
        s->AB_Bets[i] = QStringLiteral("A%1").arg(i);
        s->EB_Bets[i] = QStringLiteral("E%1 win").arg(i);
    }
    ui(w).vsbAB->setValue(200);  // clamped to the range
    QCOMPARE(ui(w).vsbAB->value(), 141);
    ui(w).vsbEB->setValue(141);
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(rowText(ui(w).txtAB[r]), QStringLiteral("A%1").arg(141 + r));
        QCOMPARE(rowText(ui(w).txtEB[r]), QStringLiteral("E%1 win").arg(141 + r));
    }
}

// The switch starts on; clicking turns Alarm_On off and gives the caption and colours of the off
// state, and checking it again restores them.
void TstMainDisplay::alarmSwitch() {
    QVERIFY(s->Alarm_On);
    QTest::mouseClick(ui(w).chkAlarm, Qt::LeftButton);
    QVERIFY(!s->Alarm_On);
    QCOMPARE(ui(w).chkAlarm->text(), QStringLiteral("Alarm: OFF"));
    QCOMPARE(toBgr(ui(w).chkAlarm->palette().color(QPalette::Window)), 0x0000FFu);
    QCOMPARE(toBgr(ui(w).chkAlarm->palette().color(QPalette::WindowText)), 0xFFFFFFu);

    ui(w).chkAlarm->setChecked(true);
    QVERIFY(s->Alarm_On);
    QCOMPARE(ui(w).chkAlarm->text(), QStringLiteral("Alarm: ON"));
    QCOMPARE(toBgr(ui(w).chkAlarm->palette().color(QPalette::Window)), 0x00FF00u);
    QCOMPARE(toBgr(ui(w).chkAlarm->palette().color(QPalette::WindowText)), 0x000000u);

    // The greyed state leaves the switch as it is.
    ui(w).chkAlarm->setTristate(true);
    ui(w).chkAlarm->setCheckState(Qt::PartiallyChecked);
    QVERIFY(s->Alarm_On);
    QCOMPARE(ui(w).chkAlarm->text(), QStringLiteral("Alarm: ON"));
}

// ---- membership -----------------------------------------------------------------------------

void TstMainDisplay::membership_data() {
    // Only the exact lower-case levels pick a membership picture; any other text, even "Standard",
    // shows the general picture and the offline SMS picture.
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("mbr");
    QTest::addColumn<QString>("sms");
    QTest::newRow("standard") << "standard"
                              << "imgMbrStandard"
                              << "imgSMSInactive";
    QTest::newRow("deluxe") << "deluxe"
                            << "imgMbrDeluxe"
                            << "imgSMSActive";
    QTest::newRow("executive") << "executive"
                               << "imgMbrExecutive"
                               << "imgSMSActive";
    QTest::newRow("capital S") << "Standard"
                               << "imgMbrLevel"
                               << "imgSMSOffline";
    QTest::newRow("empty") << ""
                           << "imgMbrLevel"
                           << "imgSMSOffline";
    QTest::newRow("unknown") << " gold "
                             << "imgMbrLevel"
                             << "imgSMSOffline";
    QTest::newRow("none") << "none"
                          << "imgMbrLevel"
                          << "imgSMSOffline";
}

void TstMainDisplay::membership() {
    QFETCH(QString, level);
    QFETCH(QString, mbr);
    QFETCH(QString, sms);
    // Starting from executive checks that the previous level's pictures are hidden, not merely
    // never shown.
    w->Show_Mbr_Level(QStringLiteral("executive"));  // start from another row
    w->Show_Mbr_Level(level);
    QCOMPARE(s->Mbr_Level, level);
    const std::map<QString, ImageBox*> pics{
        {"imgMbrLevel", ui(w).imgMbrLevel},     {"imgMbrStandard", ui(w).imgMbrStandard},
        {"imgMbrDeluxe", ui(w).imgMbrDeluxe},   {"imgMbrExecutive", ui(w).imgMbrExecutive},
        {"imgSMSOffline", ui(w).imgSMSOffline}, {"imgSMSInactive", ui(w).imgSMSInactive},
        {"imgSMSActive", ui(w).imgSMSActive}};
    // Exactly the two expected pictures are visible and every other one is hidden.
    for (const auto& [name, pic] : pics) QCOMPARE(!pic->isHidden(), name == mbr || name == sms);
}

// ---- message line ---------------------------------------------------------------------------

void TstMainDisplay::messageLineTiming() {
    // A 30-character entry is shown after 70 blanks as a 100-character caption that loses one
    // leading character per tick: 100 characters on tick 1 down to 1 on tick 100, then an empty
    // caption on tick 101 while the next entry is prepared.
    s->Clear_AM_Data();
    s->AM_Msgs[0] = QString(30, QLatin1Char('m'));
    // First tick: empty caption, entry 0 prepared.
    QCOMPARE(ticksUntilNextEntry(), 1);
    QCOMPARE(ui(w).lblAM->text(), QString());
    QCOMPARE(s->AM_Index, 0);

    w->tmrAM_Timer();
    QCOMPARE(ui(w).lblAM->text(), QString(70, QLatin1Char(' ')) + QString(30, QLatin1Char('m')));
    w->tmrAM_Timer();
    QCOMPARE(ui(w).lblAM->text().length(), 99);
    // The entry stays 101 ticks, the last showing an empty caption.
    QCOMPARE(ticksUntilNextEntry() + 2, 101);
    QCOMPARE(ui(w).lblAM->text(), QString());
}

// An empty entry ends the list: index 3 sends the line back to entry 0, so "never" after it is
// never shown.
void TstMainDisplay::messageLineCyclesEntries() {
    s->Clear_AM_Data();
    const QStringList msgs{"one", "two", "three", "", "never"};
    for (int i = 0; i < msgs.size(); ++i) s->AM_Msgs[i] = msgs[i];
    QList<int> order;
    QStringList shown;
    for (int entry = 0; entry < 5; ++entry) {
        // ticksUntilNextEntry stops at the tick that prepares the entry; one more tick puts its
        // text on the caption behind leading blanks, which trimmed removes.
        QVERIFY(ticksUntilNextEntry() > 0);
        order << s->AM_Index;
        w->tmrAM_Timer();
        shown << ui(w).lblAM->text().trimmed();
    }
    QCOMPARE(order, QList<int>({0, 1, 2, 0, 1}));
    QCOMPARE(shown, QStringList({"one", "two", "three", "one", "two"}));
}

// Colour names match in any case when words are split by one blank; an unknown name or a double
// blank gives 0xFFFFFF.
void TstMainDisplay::messageLineColourNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colour");
    QTest::newRow("upper") << "ORANGE" << 0x007FFF;
    QTest::newRow("capital first") << "Light Green" << 0xC0FFC0;
    QTest::newRow("neon blue") << "neon blue" << 0xFF005C;
    QTest::newRow("dark gray") << "dark gray" << 0x5C5C5C;
    QTest::newRow("gold") << "Gold" << 0x00C0FF;
    QTest::newRow("unknown") << "mauve" << 0xFFFFFF;
    QTest::newRow("two blanks") << "light  blue" << 0xFFFFFF;
}

void TstMainDisplay::messageLineColourNames() {
    QFETCH(QString, name);
    QFETCH(int, colour);
    s->Clear_AM_Data();
    s->AM_Msgs[0] = QStringLiteral("news");
    s->AM_Colors[0] = name;
    s->AM_Links[0] = QStringLiteral("http://example.test/a");
    // The entry's colour and link are applied on the tick that prepares it, before any of its text
    // is shown.
    ticksUntilNextEntry();
    QCOMPARE(toBgr(ui(w).lblAM->foreColor()), uint32_t(colour));
    QCOMPARE(toBgr(ui(w).lblAM->activeForeColor()), uint32_t(colour));
    QCOMPARE(ui(w).lblAM->address(), QStringLiteral("http://example.test/a"));
}

// While the mouse is over the line the caption and position stay still over 20 ticks; after it
// leaves, one tick drops one character.
void TstMainDisplay::messageLineHoverStops() {
    s->Clear_AM_Data();
    s->AM_Msgs[0] = QStringLiteral("hold me");
    ticksUntilNextEntry();
    for (int i = 0; i < 5; ++i) w->tmrAM_Timer();
    const QString caption = ui(w).lblAM->text();
    const int pos = s->AM_Char_Pos;

    emit ui(w).lblAM->MouseOver(0, 0, 4, 4);
    for (int i = 0; i < 20; ++i) w->tmrAM_Timer();
    QCOMPARE(ui(w).lblAM->text(), caption);
    QCOMPARE(s->AM_Char_Pos, pos);

    emit ui(w).lblAM->MouseLeave();
    w->tmrAM_Timer();
    QCOMPARE(ui(w).lblAM->text(), caption.mid(1));
}

// A blank colour sets the normal colour to 0xFFFFFF but leaves the hover colour of the previous
// orange entry, and a blank link clears the address.
void TstMainDisplay::entryWithoutColourKeepsHoverColour() {
    s->Clear_AM_Data();
    s->AM_Msgs[0] = QStringLiteral("orange entry");
    s->AM_Colors[0] = QStringLiteral("orange");
    s->AM_Links[0] = QStringLiteral("http://example.test/o");
    s->AM_Msgs[1] = QStringLiteral("plain entry");
    s->AM_Colors[1] = QStringLiteral("   ");
    s->AM_Links[1] = QStringLiteral("  ");
    ticksUntilNextEntry();
    ticksUntilNextEntry();
    QCOMPARE(s->AM_Index, 1);
    QCOMPARE(toBgr(ui(w).lblAM->foreColor()), 0xFFFFFFu);
    QCOMPARE(toBgr(ui(w).lblAM->activeForeColor()), 0x007FFFu);
    QCOMPARE(ui(w).lblAM->address(), QString());
}

// With no entries the first tick prepares index 0; the line then runs 70 blanks and an empty
// caption, 71 ticks, without leaving index 0, and the next tick shows the 70 blanks again.
void TstMainDisplay::messageLineWithoutEntries() {
    s->Clear_AM_Data();
    QCOMPARE(ticksUntilNextEntry(), 1);
    QCOMPARE(s->AM_Index, 0);
    QCOMPARE(ticksUntilNextEntry(), 71);  // 70 blanks, then the empty caption
    QCOMPARE(s->AM_Index, 0);
    w->tmrAM_Timer();
    QCOMPARE(ui(w).lblAM->text(), QString(70, QLatin1Char(' ')));
}

// QTEST_MAIN creates the application object that the windows need and runs every private slot as a
// test, with init and cleanup around each.
QTEST_MAIN(TstMainDisplay)
#include "tst_maindisplay.moc"

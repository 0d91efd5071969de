// The keyboard read mode, driven as a member drives it: key presses sent to the main window as
// X delivers them (key and text), sometimes with the focus in a text box, heard through the
// recording voice; what the keys leave behind (positions, settings file, admin box, opened
// links) is read back from the window.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "../mainwindow/MainWindowFixture.h"
#include "member/SorrelDefs1.h"
#include "news/NewsSubsystem.h"
#include "news/ScrollLabelDefs1.h"
#include "services/Settings.h"
#include "speech/ReadMode.h"

namespace {

// Designated initializers must name members in declaration order, so a new field must go where
// rows expect it. A row names only the fields that differ from these defaults. Set-up fields are
// written into the window before any key; expected fields are compared after the keys.
struct KeyRow {
    // --- set-up -------------------------------------------------------------------------------
    QByteArray talking = "0";               // value of "#Talking Alerts" in the settings file
    bool voice = true;                      // a speech engine exists
    QList<int> start = {0, 0, 0, 0};        // RM_Section, RM_AB_Idx, RM_EB_Idx, RM_News_Idx
    bool paused = false;                    // RM_Paused
    QStringList active = {}, expired = {};  // AB_Read and EB_Read from slot 0
    QStringList news = {};                  // the spoken news list, "text|link"
    QString current = {};                   // the current signal as the member reply gives it
    bool focusBox = false;                  // the focus is in the e-mail box
    QString keys = {};                      // "F3 S-F4 a BS Left Del": S- shift, C- ctrl
    // --- expected -----------------------------------------------------------------------------
    QStringList spoken = {};       // texts queued, in order; each after a purge
    // The default is all zeros, so a row that expects no movement from the start leaves this field
    // out.
    QList<int> at = {0, 0, 0, 0};  // RM_Section, RM_AB_Idx, RM_EB_Idx, RM_News_Idx
    bool pausedAfter = false;
    // These counts are compared only when a voice exists.
    QList<int> pauseResume = {0, 0};  // the voice's Pause and Resume calls
    // When left empty, the file must come back exactly as it was written from `talking`.
    QByteArray file = {};             // "#Talking Alerts" value in the file afterwards
    QString adminBox = {};            // the admin box's text (empty: the box stays hidden)
    QStringList opened = {};          // links handed to the browser
    QString typed = {};               // the e-mail box's text afterwards
    // A row that sets 0 or 1 must keep `voice` true, because `keys()` uses `c.tp.voice` here
    // without a null check.
    int laterAdminSpoken = -1;        // an admin message afterwards is spoken (1) or not (0)
};

// Builds the whole settings file with CR LF line ends around one value. The file read back after
// the keys is compared byte for byte with this text, so any other change to the file also fails
// the row.
QByteArray settingsFile(const QByteArray& talking) {
    return "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=" + talking +
           "\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n";
}

// One token of KeyRow::keys as X delivers it: the key, its text and the modifiers.
struct XKey {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers mods;
};

// Prefixes are recognised only in the order "S-" then "C-". "F<n>" maps to `Key_F1 + n - 1` with
// no text, so "F12" gives `Key_F12`. Del and BS carry the control characters X sends as text. Any
// other token must be one lower-case letter, mapped from `Key_A` with the letter as text.
XKey parseKey(QString token) {
    Qt::KeyboardModifiers mods;
    // The comma operator keeps both the flag and the removal inside the one condition.
    if (token.startsWith(QLatin1String("S-"))) mods |= Qt::ShiftModifier, token.remove(0, 2);
    if (token.startsWith(QLatin1String("C-"))) mods |= Qt::ControlModifier, token.remove(0, 2);
    if (token.size() > 1 && token[0] == QLatin1Char('F'))
        return {Qt::Key(Qt::Key_F1 + token.mid(1).toInt() - 1), QString(), mods};
    if (token == QLatin1String("Del")) return {Qt::Key_Delete, QStringLiteral("\x7f"), mods};
    if (token == QLatin1String("BS")) return {Qt::Key_Backspace, QStringLiteral("\x08"), mods};
    if (token == QLatin1String("Left")) return {Qt::Key_Left, QString(), mods};
    // This check is compiled out in release builds. There, an unknown token falls through to the
    // letter mapping.
    Q_ASSERT(token.size() == 1 && token[0].isLower());
    return {Qt::Key(Qt::Key_A + (token[0].unicode() - 'a')), token, mods};
}

// Each token becomes a press followed by a release, sent to the window rather than a widget. The
// key is then handled by whatever has focus, such as the e-mail box. Empty parts from doubled
// spaces are skipped.
void pressKeys(QWindow* window, const QString& keys) {
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const XKey k = parseKey(token);
        QTest::sendKeyEvent(QTest::Press, window, k.key, k.text, k.mods);
        QTest::sendKeyEvent(QTest::Release, window, k.key, k.text, k.mods);
    }
}

// The signals of the rows and the forms in which the read mode speaks them.
const QString A0 = QStringLiteral("EUR_USD UP 14h00"),
              A0s = QStringLiteral("EUR(U S)(D) ,UP (14)hundred");
const QString A1 = QStringLiteral("GBPUSD DOWN 09h30"),
              A1s = QStringLiteral("Great British Pound(U S)(D) ,DOWN (9)h(30)");
const QString A2 = QStringLiteral("USDJPY UP 10h00"),
              A2s = QStringLiteral("(U S)(D)Japanese Yen ,UP (10)hundred");
const QString E0 = QStringLiteral("AUDCAD UP 08h00"),
              E0s = QStringLiteral("Austrailian DollarCanadian ,UP (8)hundred");
const QString E1 = QStringLiteral("NZDUSD DOWN 16h00"),
              E1s = QStringLiteral("NZD(U S)(D) ,DOWN (16)hundred");

// The table holds 146 entries: 145 fillers, then "CHFJPY" at index 145. A row that starts at 145
// therefore hears the last slot, which has no direction.
QStringList fullTable() {
    QStringList all;
    for (int i = 0; i < 145; ++i) all << QStringLiteral("EURJPY UP");
    all << QStringLiteral("CHFJPY");
    return all;
}

// Entries are "text|link" with a leading space. What is spoken is the text alone without that
// space, such as "Fed raises rates again".
const QStringList kNews = {QStringLiteral(" Fed raises rates again|http://127.0.0.1:1/n/1"),
                           QStringLiteral(" Oil slips|https://127.0.0.1:1/n/2"),
                           QStringLiteral(" Gold steady|http://127.0.0.1:1/n/3")};

}  // namespace

// Registering the type lets `QTest::addColumn<KeyRow>` and `QFETCH` carry a whole row.
Q_DECLARE_METATYPE(KeyRow)

class TstReadMode : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
};

// The help texts must match exactly, spelling and spacing included.
void TstReadMode::keys_data() {
    QTest::addColumn<KeyRow>("row");
    const QString helpSignals = QStringLiteral(
        "Read Mode, Signals. Press (F2) for the current Signal, (F3) or (F4) to read (UP) or "
        "(DOWN) the Active Signals, and Press (F5) or (F6) to read (UP or DOWN) the Expired "
        "Signals. Press (F8) to pause reading Signals.");
    const QString helpNews = QStringLiteral(
        "Read Mode, News, Press (F2) to repeat the current News/Ad, Press (F3) or (F4) to move "
        "(UP) or (DOWN) the news/ad listing. Press (F8) to pause News reading, ,Press (F5) to "
        "open the current new/ad in your web browser. Press (F9) to (here) all current news/ad "
        "listings.");

    // --- signals section ------------------------------------------------------------------------
    QTest::newRow("F2, no current signal, focus in a box")
        << KeyRow{.focusBox = true, .keys = "F2 q", .spoken = {"No current Signal"}, .typed = "q"};
    // F2 reads the box after `Display_CB` has shown `CB_Text`, not the raw reply text. The spoken
    // text therefore carries the box's rewrites and line break.
    QTest::newRow("F2 speaks the current signal as the box shows it") << KeyRow{
        .current = "frxEURUSD Up_1.0850", .keys = "F2", .spoken = {"(Euro)(U,S,D) Up__\r\n1.0850"}};
    // F3 at 0 adds the start prefix and stays, and two F4s step to 1 and then 2. The last F4 at 2
    // adds the end prefix, repeats A2 and stays. The typed "x" shows the function keys reach read
    // mode while letters still reach the box.
    QTest::newRow("F3 at the top, F4 down to the end and past it") << KeyRow{
        .active = {A0, A1, A2},
        .focusBox = true,
        .keys = "F3 F4 F4 F4 x",
        .spoken = {"Begining of Active Signals" + A0s, A1s, A2s, "End of Active Signals" + A2s},
        .at = {0, 2, 0, 0},
        .typed = "x"};
    // From 2, F3 gives A1 at 1 and then A0 at 0. A third F3 stays at 0 with the start prefix,
    // matching the default `at`.
    QTest::newRow("F3 back up from the third")
        << KeyRow{.start = {0, 2, 0, 0},
                  .active = {A0, A1, A2},
                  .keys = "F3 F3 F3",
                  .spoken = {A1s, A0s, "Begining of Active Signals" + A0s}};
    // With an empty table, the prefixes are spoken alone with no signal text after them.
    QTest::newRow("no active signals: only the start and end texts") << KeyRow{
        .keys = "F3 F4", .spoken = {"Begining of Active Signals", "End of Active Signals"}};
    // Index 145 is the last slot, so F4 there speaks the end text and does not step to 146.
    QTest::newRow("all 146 slots filled: F4 at 145 stays")
        << KeyRow{.start = {0, 145, 0, 0},
                  .active = fullTable(),
                  .keys = "F4",
                  .spoken = {"End of Active SignalsCHFJapanese Yen"},
                  .at = {0, 145, 0, 0}};
    // F5 and F6 move only `RM_EB_Idx`, so `RM_AB_Idx` stays 0 though an active signal exists. The
    // steps run 0 with the start prefix, then 1, then 1 twice with the end prefix.
    QTest::newRow("F5 and F6 walk the expired signals only")
        << KeyRow{.active = {A0},
                  .expired = {E0, E1},
                  .keys = "F5 F6 F6 F6",
                  .spoken = {"Begining of Expired Signals" + E0s, E1s,
                             "End of Expired Signals" + E1s, "End of Expired Signals" + E1s},
                  .at = {0, 0, 1, 0}};
    // Shift+F4 steps from 0 to 1 like F4, and Ctrl+F3 steps back like F3. The row ends at the
    // default position.
    QTest::newRow("Shift and Ctrl change nothing")
        << KeyRow{.active = {A0, A1}, .keys = "S-F4 C-F3", .spoken = {A1s, A0s}};
    // F9 acts only in the news section (`RM_Section` 1). Here nothing is spoken even though the
    // list has items.
    QTest::newRow("F9 in the signals section does nothing")
        << KeyRow{.news = kNews, .keys = "F9", .spoken = {}};

    // --- news section ---------------------------------------------------------------------------
    QTest::newRow("empty list: F4 ends at 0, F9 reads the frame") << KeyRow{
        .start = {1, 0, 0, 0},
        .keys = "F4 F9",
        .spoken = {"END of News/Ads.", "Reeding All News/Ads Until End  End of News/Ads."},
        .at = {1, 0, 0, 0}};
    // From item 2 of 3, F4 speaks the end text and stays, F2 repeats item 2, and F3 goes back to
    // 1. F6 has no effect in the news section, and "n" still reaches the box.
    QTest::newRow("at the last item: F4 ends, F2 repeats, F3 goes back")
        << KeyRow{.start = {1, 0, 0, 2},
                  .news = kNews,
                  .focusBox = true,
                  .keys = "F4 F2 F3 F6 n",
                  .spoken = {"END of News/Ads.", "Gold steady", "Oil slips"},
                  .at = {1, 0, 0, 1},
                  .typed = "n"};
    // F3 at item 0 adds the start prefix and stays, and then F4 moves to 1.
    QTest::newRow("F3 at the first item")
        << KeyRow{.start = {1, 0, 0, 0},
                  .news = kNews,
                  .keys = "F3 F4",
                  .spoken = {"Begining of News/Ads.Fed raises rates again", "Oil slips"},
                  .at = {1, 0, 0, 1}};
    // F9 joins every item into one text whatever the position, and leaves `RM_News_Idx` unchanged
    // at 1.
    QTest::newRow("F9 reads every item in one text")
        << KeyRow{.start = {1, 0, 0, 1},
                  .news = kNews,
                  .keys = "F9",
                  .spoken = {"Reeding All News/Ads Until End  Fed raises rates again Oil slips "
                             "Gold steady End of News/Ads."},
                  .at = {1, 0, 0, 1}};
    // Index 5 lies past a list of two. F2 speaks "N/A" at 5, and F3 speaks "N/A" again at 4. F5 at
    // 4 opens nothing. F4 then brings the index back to the last item, 1, with the end text.
    QTest::newRow("position past a list rebuilt shorter")
        << KeyRow{.start = {1, 0, 0, 5},
                  .news = kNews.mid(0, 2),
                  .keys = "F2 F3 F5 F4",
                  .spoken = {"N/A", "N/A", "END of News/Ads."},
                  .at = {1, 0, 0, 1}};
    // F5 speaks nothing and hands over only the http and https links. The file, javascript, empty
    // and "N/A" links are skipped. Each F4 speaks the next item, ending at index 5.
    QTest::newRow("F5 opens web links and nothing else") << KeyRow{
        .start = {1, 0, 0, 0},
        .news = {kNews[0], " Oil slips|https://127.0.0.1:1/n/2", " Local|file:///etc/passwd",
                 " Script|javascript:alert(1)", " Nothing|", " N/A link|N/A"},
        .keys = "F5 F4 F5 F4 F5 F4 F5 F4 F5 F4 F5",
        .spoken = {"Oil slips", "Local", "Script", "Nothing", "N/A link"},
        .at = {1, 0, 0, 5},
        .opened = {"http://127.0.0.1:1/n/1", "https://127.0.0.1:1/n/2"}};

    // --- both sections --------------------------------------------------------------------------
    QTest::newRow("F1 twice: news help, then signals help")
        << KeyRow{.keys = "F1 F1", .spoken = {helpNews, helpSignals}};
    // F12 flips the stored value, writes it to the file and shows the change in the admin box.
    // Turning the alerts off leaves the box silent, both for this message and for later ones.
    QTest::newRow("F12 with the setting 1: off, the box silent")
        << KeyRow{.talking = "1",
                  .focusBox = true,
                  .keys = "F12 z",
                  .spoken = {"Talking Alerts, OFF"},
                  .file = "0",
                  .adminBox = "Talking Alerts OFF",
                  .typed = "z",
                  .laterAdminSpoken = 0};
    // Turning on queues two texts: the key's confirmation, then the admin box speaking its own
    // message.
    QTest::newRow("F12 with the setting 0, news section: the box speaks")
        << KeyRow{.start = {1, 0, 0, 0},
                  .keys = "F12",
                  .spoken = {"Talking Alerts, ON", "Talking Alerts [ON]"},
                  .at = {1, 0, 0, 0},
                  .file = "1",
                  .adminBox = "Talking Alerts [ON]",
                  .laterAdminSpoken = 1};
    // The admin box keeps both messages, joined by CR LF.
    QTest::newRow("F12 twice: off and back on")
        << KeyRow{.talking = "1",
                  .keys = "F12 F12",
                  .spoken = {"Talking Alerts, OFF", "Talking Alerts, ON", "Talking Alerts [ON]"},
                  .file = "1",
                  .adminBox = "Talking Alerts OFF\r\nTalking Alerts [ON]",
                  .laterAdminSpoken = 1};
    // The value 2 maps to -1 in the file. As with any turn-on, the box speaks its message.
    QTest::newRow("F12 with the setting 2 (off) gives -1 (on)")
        << KeyRow{.talking = "2",
                  .keys = "F12",
                  .spoken = {"Talking Alerts, ON", "Talking Alerts [ON]"},
                  .file = "-1",
                  .adminBox = "Talking Alerts [ON]",
                  .laterAdminSpoken = 1};
    // The value 3 maps to -2. This is a turn-off, so only the key's confirmation is spoken.
    QTest::newRow("F12 with the setting 3 (on) gives -2 (off) and says so")
        << KeyRow{.talking = "3",
                  .keys = "F12",
                  .spoken = {"Talking Alerts, OFF"},
                  .file = "-2",
                  .adminBox = "Talking Alerts OFF",
                  .laterAdminSpoken = 0};
    // A pause queues no text and so purges nothing. The only effect is one Pause call.
    QTest::newRow("F8 pauses; nothing purged or spoken")
        << KeyRow{.keys = "F8", .pausedAfter = true, .pauseResume = {1, 0}};
    // The second F8 resumes, so `RM_Paused` ends false with one Pause and one Resume.
    QTest::newRow("F8 twice") << KeyRow{.keys = "F8 F8", .pauseResume = {1, 1}};
    // While paused, F4 still purges and queues A1. The following F8 then counts as a resume, not a
    // pause.
    QTest::newRow("while paused a speaking key purges and queues") << KeyRow{.paused = true,
                                                                             .active = {A0, A1},
                                                                             .keys = "F4 F8",
                                                                             .spoken = {A1s},
                                                                             .at = {0, 1, 0, 0},
                                                                             .pauseResume = {0, 1}};
    // None of these keys reaches read mode. The box types "abc", Backspace leaves "ab", and "x" is
    // typed after it. Left moves before "x" and Delete removes it, leaving "ab".
    QTest::newRow("F7, F10, F11, letters, Backspace and Delete: only the box types")
        << KeyRow{.active = {A0, A1},
                  .news = kNews,
                  .focusBox = true,
                  .keys = "F7 F10 F11 a b c BS x Left Del S-F7",
                  .typed = "ab"};
    // Without a voice, no key moves a position, writes the file or opens a link. The letter still
    // reaches the box.
    QTest::newRow("no voice: every key does nothing")
        << KeyRow{.talking = "1",
                  .voice = false,
                  .start = {1, 0, 0, 0},
                  .news = kNews,
                  .focusBox = true,
                  .keys = "F1 F2 F3 F4 F5 F8 F9 F12 F1 k",
                  .at = {1, 0, 0, 0},
                  .file = "1",
                  .typed = "k"};
}

// The order matters. The settings file is written before the window loads, and the read-mode state
// is set after loading but before the first key. The voice record is cleared last, so only the
// keys' effects are compared.
void TstReadMode::keys() {
    QFETCH(KeyRow, row);
    MainWindowClient c(false, row.voice);
    QFile ini(QStringLiteral("corvane.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(settingsFile(row.talking));
    ini.close();
    frmMainlayout* w = c.load();
    QVERIFY(w);
    // The spoken list is this row's: no quarter-hour rebuild of the news tick may replace it,
    // whatever time the clock shows.
    ui(w).tmrNews->stop();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    if (row.focusBox) ui(w).txtEmail->setFocus();

    // Positions and pause are written straight into the window's read-mode object, replacing
    // whatever loading left there.
    ReadMode* rm = MainWindowProbe::readMode(*w);
    rm->RM_Section = row.start[0];
    rm->RM_AB_Idx = row.start[1];
    rm->RM_EB_Idx = row.start[2];
    rm->RM_News_Idx = row.start[3];
    rm->RM_Paused = row.paused;
    SorrelDefs1& s = c.sorrel();
    for (int i = 0; i < row.active.size(); ++i) s.AB_Read[i] = row.active[i];
    for (int i = 0; i < row.expired.size(); ++i) s.EB_Read[i] = row.expired[i];
    s.CB_Text = row.current;
    // The box is refreshed after `CB_Text` is set, so F2 reads this row's current signal.
    w->Display_CB();
    ScrollLabelDefs1& list = c.app->news().scroll();
    // Only the first `size()` slots are written. The count tells read mode where the list ends, so
    // older slots past it are not reached.
    for (int i = 0; i < row.news.size(); ++i) list.News_Speech[i] = row.news[i];
    list.News_Speech_Count = int32_t(row.news.size());
    // Calls made during loading are dropped, so only the key presses are counted.
    if (c.tp.voice) c.tp.voice->calls.clear();  // the start-up help is not this row's

    pressKeys(w->windowHandle(), row.keys);

    // What was heard; every text after a purge of what was being said.
    const QList<RecordingVoice::Call> calls =
        c.tp.voice ? c.tp.voice->calls : QList<RecordingVoice::Call>();
    // Only calls flagged Async count as spoken. Each must come directly after a call flagged
    // exactly `PurgeBeforeSpeak`. A spoken call at index 0 fails the check because nothing
    // precedes it.
    QStringList spoken = {};
    for (int i = 0; i < calls.size(); ++i) {
        if (!(calls[i].flags & VoiceEngine::Async)) continue;
        spoken << calls[i].text;
        QVERIFY2(i > 0 && calls[i - 1].flags == VoiceEngine::PurgeBeforeSpeak,
                 qPrintable("not purged before: " + calls[i].text));
    }
    QCOMPARE(spoken, row.spoken);
    QCOMPARE((QList<int>{rm->RM_Section, rm->RM_AB_Idx, rm->RM_EB_Idx, rm->RM_News_Idx}), row.at);
    QCOMPARE(rm->RM_Paused, row.pausedAfter);
    if (c.tp.voice)
        QCOMPARE((QList<int>{c.tp.voice->pauses, c.tp.voice->resumes}), row.pauseResume);

    // The file is reread byte for byte. With an empty `file`, it must still hold the value written
    // at set-up.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), settingsFile(row.file.isEmpty() ? row.talking : row.file));
    ini.close();
    // The box must be visible exactly when an admin text is expected.
    QCOMPARE(ui(w).fraAdminMsg->isVisible(), !row.adminBox.isEmpty());
    QCOMPARE(frmMainlayout::boxText(ui(w).txtAdminMsg), row.adminBox);
    QStringList opened = {};
    // The recording shell keeps each URL it is asked to open, in order.
    for (const QUrl& u : c.tp.shell->opened) opened << u.toString();
    QCOMPARE(opened, row.opened);
    // The typed text is checked only when the focus was in the box.
    if (row.focusBox) QCOMPARE(ui(w).txtEmail->text(), row.typed);

    // A later admin message tests what F12 left behind. The call record is cleared, the note is
    // sent through `AdminMsgBox`, and the test checks whether the voice spoke it.
    if (row.laterAdminSpoken >= 0) {
        c.tp.voice->calls.clear();
        w->AdminMsgBox(QStringLiteral("Later note"));
        QCOMPARE(c.tp.voice->spoken().contains(QStringLiteral("Later note")),
                 bool(row.laterAdminSpoken));
    }
}

QTEST_MAIN(TstReadMode)
#include "tst_readmode.moc"

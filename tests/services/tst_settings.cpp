// The settings table and corvane.ini: defaults, reading (positional rows, skipped lines, nine
// rows at most), applying the flags, writing (CR LF, 8-bit bytes) and unusable files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "services/Settings.h"

namespace {

// These are the bytes Save_Options writes from the table fresh() sets up. A header record is
// written as its name in brackets, the others as Name=Value, each line ends in CR LF, and the
// padding blanks are dropped.
const QByteArray defaultFile =
    "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n@Alarm "
    "Sound=0\r\n";

// Returns a string of n NUL characters, which is what each record of a default-constructed
// Settings holds: 32 for a name and 16 for a value.
QString nul(int n) {
    return QString(n, QChar(0));
}

}  // namespace

class TstSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshTableIsNul();
    void defaultsAndSoundNames();
    void optionList_data();
    void optionList();
    void noFileCreatesEmptyFileAndKeepsDefaults();
    void loadApplySave_data();
    void loadApplySave();
    void loadKeepsExactTexts();
    void headerKeepsValueOfItsRecord();
    void recordsNineAndTenNeverRead();
    void alarmSoundAboveThreeGivesEntryZero_data();
    void alarmSoundAboveThreeGivesEntryZero();
    void saveStopsAtNulNameAndWritesBlankNameAsHeader();
    void saveReplacesLongerFile();
    void saveNonLatin1Character();
    void loadPumpsMessagesPerLine();
    void hugeFileIsReadOnlyToItsBound_data();
    void hugeFileIsReadOnlyToItsBound();
    void unusableFileIsReportedNotFatal();
    void unwritableLocationOnSave();

private:
    void writeIni(const QByteArray& bytes);
    QByteArray readIni() const;
    Settings fresh();

    QTemporaryDir* dir = nullptr;
    QString previousDir;
};

void TstSettings::init() {
    // The settings file is opened by its bare name: each case runs in an empty folder of its own.
    previousDir = QDir::currentPath();
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    QVERIFY(QDir::setCurrent(dir->path()));
}

// The old folder is made current again before the temporary one is deleted, so the folder being
// removed is not the working directory.
void TstSettings::cleanup() {
    QDir::setCurrent(previousDir);
    delete dir;
    dir = nullptr;
}

void TstSettings::writeIni(const QByteArray& bytes) {
    QFile f(QStringLiteral("corvane.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing file reads as <missing>, so a test can tell it apart from a file that exists but is
// empty.
QByteArray TstSettings::readIni() const {
    QFile f(QStringLiteral("corvane.ini"));
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// The start-up sequence of the main window.
Settings TstSettings::fresh() {
    // Init_Alarm_Sound_Files runs before Init_Options. Load_Options and Apply_Options are left for
    // each test to call in its own order.
    Settings s;
    s.Init_Alarm_Sound_Files();
    s.Init_Options();
    return s;
}

// A Settings that never ran Init_Options has every record filled with NUL and all three flags at
// 0.
void TstSettings::freshTableIsNul() {
    Settings s;
    for (const Option_Type& o : s.Options) {
        QCOMPARE(o.Name, nul(32));
        QCOMPARE(o.Value, nul(16));
    }
    QCOMPARE(s.Opt_Screen_Blinking, uint8_t(0));
    QCOMPARE(s.Opt_Talking_Alerts, uint8_t(0));
    QCOMPARE(s.Opt_Alarm_Sound, uint8_t(0));
}

// Init_Options pads names to 32 and values to 16 with blanks. The header in record 0 gets an
// all-blank value, and records 5 to 10 are left as NUL.
void TstSettings::defaultsAndSoundNames() {
    Settings s = fresh();
    QCOMPARE(s.Alarm_Sound_Files[0], QString("coo-coo.wav"));
    QCOMPARE(s.Alarm_Sound_Files[1], QString("synthetic.wav"));
    QCOMPARE(s.Alarm_Sound_Files[2], QString("bell.wav"));
    QCOMPARE(s.Alarm_Sound_Files[3], QString("big-bell.wav"));
    QCOMPARE(s.Options[0].Name, QString("Accessibility").leftJustified(32));
    QCOMPARE(s.Options[0].Value, QString(16, QLatin1Char(' ')));
    QCOMPARE(s.Options[1].Name, QString("#Screen Blinking").leftJustified(32));
    QCOMPARE(s.Options[1].Value, QString("0").leftJustified(16));
    QCOMPARE(s.Options[4].Name, QString("@Alarm Sound").leftJustified(32));
    for (int i = 5; i <= 10; ++i) QCOMPARE(s.Options[i].Name, nul(32));
}

// Only the exact name Alarm Sound is known. Another case, the leading @ kind character or a
// trailing blank each give N/A.
void TstSettings::optionList_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString list = "[Default 1:CooCoo]|[2:Synthetic]|[3:Chime]|[4:Big Chime]";
    QTest::newRow("alarm sound") << "Alarm Sound" << list;
    QTest::newRow("other case") << "alarm sound"
                                << "N/A";
    QTest::newRow("with kind char") << "@Alarm Sound"
                                    << "N/A";
    QTest::newRow("untrimmed") << "Alarm Sound "
                               << "N/A";
    QTest::newRow("empty") << ""
                           << "N/A";
}

void TstSettings::optionList() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // A default-constructed Settings is enough here, because the list does not depend on
    // Init_Options.
    QCOMPARE(Settings().Get_Option_List(name), expected);
}

// Loading with no file creates an empty one and reports no error. The flags stay 0, and saving
// then writes the whole default table into that file.
void TstSettings::noFileCreatesEmptyFileAndKeepsDefaults() {
    QVERIFY(!QFile::exists("corvane.ini"));
    Settings s = fresh();
    s.Load_Options();
    s.Apply_Options();
    QVERIFY(s.lastFileError.isEmpty());
    QCOMPARE(readIni(), QByteArray());  // created, empty
    QCOMPARE(s.Opt_Screen_Blinking, uint8_t(0));
    QCOMPARE(s.Opt_Talking_Alerts, uint8_t(0));
    QCOMPARE(s.Opt_Alarm_Sound, uint8_t(0));
    s.Save_Options();
    QCOMPARE(readIni(), defaultFile);
}

// Each row gives the file bytes, the three flags after Apply_Options, and the bytes Save_Options
// then writes. The flags are taken by position from records 1, 2 and 4.
void TstSettings::loadApplySave_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("blinking");
    QTest::addColumn<int>("talking");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("defaults round trip") << defaultFile << 0 << 0 << 0 << defaultFile;
    QTest::newRow("all on")
        << QByteArray(
               "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=1\r\n[Set Alarm]\r\n"
               "@Alarm Sound=3\r\n")
        << 1 << 1 << 3
        << QByteArray(
               "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=1\r\n[Set Alarm]\r\n"
               "@Alarm Sound=3\r\n");
    // The value ends at the second =, so 1=0 reads as 1 and saving writes only the 1.
    QTest::newRow("text after second = dropped")
        << QByteArray("[Accessibility]\r\n#Screen Blinking=1=0\r\n") << 1 << 0 << 0
        << QByteArray(
               "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n"
               "@Alarm Sound=0\r\n");
    // Rows are positional: the blinking flag comes from record 1 whatever its name.
    QTest::newRow("swapped rows")
        << QByteArray("[Accessibility]\r\n#Talking Alerts=1\r\n#Screen Blinking=0\r\n") << 1 << 0
        << 0
        << QByteArray(
               "[Accessibility]\r\n#Talking Alerts=1\r\n#Screen Blinking=0\r\n[Set Alarm]\r\n"
               "@Alarm Sound=0\r\n");
    // A first kind line without "=" moves the counter on; record 0 keeps its default.
    QTest::newRow("first line without =")
        << QByteArray("#x\r\n#Screen Blinking=1\r\n") << 1 << 0 << 0
        << QByteArray(
               "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n"
               "@Alarm Sound=0\r\n");
    // #Screen Blinking has no = and is not the first line, so it is skipped; #Blink=1 then fills
    // record 1 and #Talk=1 fills record 2.
    QTest::newRow("later line without = takes no row")
        << QByteArray("[Accessibility]\r\n#Screen Blinking\r\n#Blink=1\r\n#Talk=1\r\n") << 1 << 1
        << 0
        << QByteArray(
               "[Accessibility]\r\n#Blink=1\r\n#Talk=1\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // Every bracket is removed from a header, wherever it stands: [[Set] Alarm] becomes Set Alarm,
    // which is written back inside one pair of brackets.
    QTest::newRow("brackets anywhere removed")
        << QByteArray("[Accessibility]\r\n#a=0\r\n#b=0\r\n[[Set] Alarm]\r\n") << 0 << 0 << 0
        << QByteArray("[Accessibility]\r\n#a=0\r\n#b=0\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // The value with blanks around 1 counts as 1, and saving drops the blanks.
    QTest::newRow("blanks in value")
        << QByteArray("[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts= 1 \r\n") << 0 << 1
        << 0
        << QByteArray(
               "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=1\r\n[Set Alarm]\r\n"
               "@Alarm Sound=0\r\n");
    // Halves round to the even number: 1.5 and 2.5 both become 2, so both flags are off and the
    // alarm is 2. The file texts are written back unchanged.
    QTest::newRow("half to even")
        << QByteArray(
               "[A]\r\n#Screen Blinking=1.5\r\n#Talking Alerts=2.5\r\n[S]\r\n@Alarm Sound=2.5\r\n")
        << 0 << 0 << 2
        << QByteArray(
               "[A]\r\n#Screen Blinking=1.5\r\n#Talking Alerts=2.5\r\n[S]\r\n@Alarm Sound=2.5\r\n");
    // A flag is on when its number is odd, so 3 is on. A word such as abc counts as 0, which is
    // off.
    QTest::newRow("odd is on, words are off")
        << QByteArray("[A]\r\n#b=3\r\n#t=abc\r\n") << 1 << 0 << 0
        << QByteArray("[A]\r\n#b=3\r\n#t=abc\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    QTest::newRow("empty value is off")
        << QByteArray("[A]\r\n#b=\r\n#t=1\r\n") << 0 << 1 << 0
        << QByteArray("[A]\r\n#b=\r\n#t=1\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // A flag of -1 is odd, so it is on. The alarm keeps the low byte of -1, which is 255.
    QTest::newRow("negative alarm keeps low byte")
        << QByteArray("[A]\r\n#b=-1\r\n#t=0\r\n[S]\r\n@Alarm Sound=-1\r\n") << 1 << 0 << 255
        << QByteArray("[A]\r\n#b=-1\r\n#t=0\r\n[S]\r\n@Alarm Sound=-1\r\n");
    // 258 is 256 + 2, so the alarm's low byte is 2.
    QTest::newRow("alarm low byte")
        << QByteArray("[A]\r\n#b=0\r\n#t=0\r\n[S]\r\n@a=258\r\n") << 0 << 0 << 2
        << QByteArray("[A]\r\n#b=0\r\n#t=0\r\n[S]\r\n@a=258\r\n");
    // A whole number beyond 32 bits counts as 0, not as its low bits.
    QTest::newRow("beyond 32 bits is 0")
        << QByteArray("[A]\r\n#b=4294967297\r\n#t=1\r\n[S]\r\n@a=4294967298\r\n") << 0 << 1 << 0
        << QByteArray("[A]\r\n#b=4294967297\r\n#t=1\r\n[S]\r\n@a=4294967298\r\n");
    // 2147483647, the largest signed 32-bit number, is still read. It is odd, so blinking is on.
    QTest::newRow("32-bit limit still read")
        << QByteArray("[A]\r\n#b=2147483647\r\n") << 1 << 0 << 0
        << QByteArray(
               "[A]\r\n#b=2147483647\r\n#Talking Alerts=0\r\n"
               "[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // Empty lines, whether at the start or between rows, neither take a record nor stop reading,
    // so #b and #t still land in records 1 and 2.
    QTest::newRow("empty lines take no row and end nothing")
        << QByteArray("\r\n[A]\r\n\r\n\r\n#b=1\r\n\r\n#t=1\r\n") << 1 << 1 << 0
        << QByteArray("[A]\r\n#b=1\r\n#t=1\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // A CR alone ends each line, and the last line is read even without a line end.
    QTest::newRow("lone CR ends a line") << QByteArray("[A]\r#b=1\r#t=1") << 1 << 1 << 0
                                         << QByteArray(
                                                "[A]\r\n#b=1\r\n#t=1\r\n[Set Alarm]\r\n"
                                                "@Alarm Sound=0\r\n");
    // Only CR ends a line: a lone LF stays inside it (here in a header, where it is kept).
    QTest::newRow("lone LF stays in the line") << QByteArray("[A]\n[B]\r\n#b=1\r\n") << 1 << 0 << 0
                                               << QByteArray(
                                                      "[A\nB]\r\n#b=1\r\n#Talking Alerts=0\r\n"
                                                      "[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // A line starting with NUL ends the read. #t=1 and #z=1 are never seen, so record 2 keeps
    // #Talking Alerts=0.
    QTest::newRow("NUL first character stops reading")
        << QByteArray("[A]\r\n#b=1\r\n") + QByteArray(1, '\0') + "#t=1\r\n#z=1\r\n"
        << 1 << 0 << 0
        << QByteArray("[A]\r\n#b=1\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // A $ record is kept with its text value; read as a flag, some text counts as 0.
    QTest::newRow("dollar text row") << QByteArray("[A]\r\n$Name=some text\r\n") << 0 << 0 << 0
                                     << QByteArray(
                                            "[A]\r\n$Name=some text\r\n#Talking Alerts=0\r\n"
                                            "[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // Bytes above 127 are read as one character each and written back as the same bytes.
    QTest::newRow("8-bit characters") << QByteArray(
                                             "[Accessibilit\xe9]\r\n#\xc9"
                                             "clair=1\r\n")
                                      << 1 << 0 << 0
                                      << QByteArray(
                                             "[Accessibilit\xe9]\r\n#\xc9"
                                             "clair=1\r\n#Talking Alerts=0\r\n"
                                             "[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // The name is cut to 32 characters, counting the #, and the value to 16. So the 40 n
    // characters become 31, and the 21-character value keeps only its first 16.
    QTest::newRow("long name and value cut")
        << QByteArray("[A]\r\n#" + QByteArray(40, 'n') + "=1" + QByteArray(20, 'x') + "\r\n") << 1
        << 0 << 0
        << QByteArray("[A]\r\n#" + QByteArray(31, 'n') + "=1" + QByteArray(15, 'x') +
                      "\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    // Twelve rows: only the first nine are read, and saving writes those nine.
    QByteArray twelve, nine;
    // The lines alternate values 0 and 1, so r1 in record 1 is on while r2 and r4 are off. The
    // saved output stops at r8 and has no header, because record 0 is #r0.
    for (int i = 0; i < 12; ++i) {
        const QByteArray line =
            "#r" + QByteArray::number(i) + "=" + QByteArray::number(i % 2) + "\r\n";
        twelve += line;
        if (i < 9) nine += line;
    }
    QTest::newRow("nine rows at most") << twelve << 1 << 0 << 0 << nine;
    // Skipped lines take no row: the nine rows are the nine accepted lines.
    QByteArray withSkips = "#a\r\n";
    // The first line, #a, has no = and only moves the counter, so r1 to r8 fill records 1 to 8. r9
    // would be a tenth record and is not read, and the alarm comes from r4.
    for (int i = 1; i < 10; ++i) withSkips += "#r" + QByteArray::number(i) + "=1\r\n#skip\r\n";
    QByteArray withSkipsSaved = "[Accessibility]\r\n";
    for (int i = 1; i < 9; ++i) withSkipsSaved += "#r" + QByteArray::number(i) + "=1\r\n";
    QTest::newRow("skipped lines do not count") << withSkips << 1 << 1 << 1 << withSkipsSaved;
}

// Each row is written, loaded into a fresh table, applied, checked and saved; any load error is
// printed with the failure.
void TstSettings::loadApplySave() {
    QFETCH(QByteArray, file);
    QFETCH(int, blinking);
    QFETCH(int, talking);
    QFETCH(int, alarm);
    QFETCH(QByteArray, saved);
    writeIni(file);
    Settings s = fresh();
    s.Load_Options();
    s.Apply_Options();
    QVERIFY2(s.lastFileError.isEmpty(), qPrintable(s.lastFileError));
    QCOMPARE(int(s.Opt_Screen_Blinking), blinking);
    QCOMPARE(int(s.Opt_Talking_Alerts), talking);
    QCOMPARE(int(s.Opt_Alarm_Sound), alarm);
    s.Save_Options();
    QCOMPARE(readIni(), saved);
}

void TstSettings::loadKeepsExactTexts() {
    // Record 1's name keeps its blank before the =, record 2's value keeps its blanks, and the
    // 0xE9 byte in the last header becomes the single character 0xE9.
    writeIni("[Accessibility]\r\n#Screen Blinking =0\r\n#Talking Alerts= 1 \r\n[\xe9]\r\n");
    Settings s = fresh();
    s.Load_Options();
    // Nothing is trimmed on reading; the fixed texts pad with blanks.
    QCOMPARE(s.Options[1].Name, QString("#Screen Blinking ").leftJustified(32));
    QCOMPARE(s.Options[2].Value, QString(" 1 ").leftJustified(16));
    QCOMPARE(s.Options[3].Name, QString(QChar(0xE9)).leftJustified(32));
    // Records no line reached keep what they held.
    QCOMPARE(s.Options[4].Name, QString("@Alarm Sound").leftJustified(32));
    QCOMPARE(s.Options[5].Name, nul(32));
}

// [B] gives record 1 a new name but leaves the value 1 set before loading, so Apply_Options still
// turns blinking on. Headers are saved without their value.
void TstSettings::headerKeepsValueOfItsRecord() {
    writeIni("[A]\r\n[B]\r\n");
    Settings s = fresh();
    s.Options[1].setValue("1");
    s.Load_Options();
    s.Apply_Options();
    QCOMPARE(s.Options[1].Name, QString("B").leftJustified(32));
    QCOMPARE(s.Options[1].Value, QString("1").leftJustified(16));
    QCOMPARE(s.Opt_Screen_Blinking, uint8_t(1));
    s.Save_Options();
    QCOMPARE(readIni(),
             QByteArray("[A]\r\n[B]\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n"));
}

// Every line has =1, so records 0 to 8 are filled. Records 9 and 10 stay NUL even though lines r9
// to r11 exist.
void TstSettings::recordsNineAndTenNeverRead() {
    QByteArray twelve;
    for (int i = 0; i < 12; ++i) twelve += "#r" + QByteArray::number(i) + "=1\r\n";
    writeIni(twelve);
    Settings s = fresh();
    s.Load_Options();
    QCOMPARE(s.Options[8].Name, QString("#r8").leftJustified(32));
    QCOMPARE(s.Options[9].Name, nul(32));
    QCOMPARE(s.Options[10].Name, nul(32));
}

// The alarm value keeps its low byte, and anything above 3 picks entry 0. So 4, 7 and -1 (255)
// give coo-coo.wav, while 259 (low byte 3) gives big-bell.wav.
void TstSettings::alarmSoundAboveThreeGivesEntryZero_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    QTest::newRow("0") << QByteArray("0") << 0 << "coo-coo.wav";
    QTest::newRow("1") << QByteArray("1") << 1 << "synthetic.wav";
    QTest::newRow("2 is bell") << QByteArray("2") << 2 << "bell.wav";
    QTest::newRow("3") << QByteArray("3") << 3 << "big-bell.wav";
    QTest::newRow("4") << QByteArray("4") << 0 << "coo-coo.wav";
    QTest::newRow("7") << QByteArray("7") << 0 << "coo-coo.wav";
    QTest::newRow("-1 (255)") << QByteArray("-1") << 0 << "coo-coo.wav";
    QTest::newRow("259 (low byte 3)") << QByteArray("259") << 3 << "big-bell.wav";
}

void TstSettings::alarmSoundAboveThreeGivesEntryZero() {
    QFETCH(QByteArray, value);
    QFETCH(int, index);
    QFETCH(QString, file);
    writeIni("[A]\r\n#b=0\r\n#t=0\r\n[S]\r\n@Alarm Sound=" + value + "\r\n");
    Settings s = fresh();
    s.Load_Options();
    s.Apply_Options();
    QCOMPARE(s.alarmSoundIndex(), index);
    QCOMPARE(s.alarmSoundFile(), file);
}

// A blank name is saved as the header []. Record 5, still NUL, ends the write, so record 6 is
// never reached.
void TstSettings::saveStopsAtNulNameAndWritesBlankNameAsHeader() {
    Settings s = fresh();
    s.Options[1].setName("   ");  // a blank name is a header
    s.Options[6].setName("#after gap");
    s.Save_Options();
    QCOMPARE(readIni(), QByteArray("[Accessibility]\r\n[]\r\n#Talking Alerts=0\r\n[Set Alarm]\r\n"
                                   "@Alarm Sound=0\r\n"));

    // A full table writes records 0 to 8 only; a NUL inside a value is kept (only blanks go).
    for (int i = 0; i < 11; ++i) {
        s.Options[i].setName("#o" + QString::number(i));
        s.Options[i].setValue(i == 0 ? QString("1") + QChar(0) : QString::number(i));
    }
    s.Save_Options();
    // The explicit length keeps the NUL byte after 1 in the expected bytes. Records 9 and 10,
    // though named, are not written.
    QByteArray expected = QByteArray("#o0=1\0\r\n", 8);
    for (int i = 1; i < 9; ++i)
        expected += "#o" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    QCOMPARE(readIni(), expected);
}

// A 4000-byte file is cut back, so no old bytes trail the shorter default text.
void TstSettings::saveReplacesLongerFile() {
    writeIni(QByteArray(4000, 'x'));
    Settings s = fresh();
    s.Save_Options();
    QCOMPARE(readIni(), defaultFile);
}

// A character that 8-bit text cannot hold, such as the euro sign, is written as ?.
void TstSettings::saveNonLatin1Character() {
    Settings s = fresh();
    s.Options[0].setName(QString("Euro ") + QChar(0x20AC));
    s.Save_Options();
    QVERIFY(readIni().startsWith("[Euro ?]\r\n"));
}

void TstSettings::loadPumpsMessagesPerLine() {
    writeIni(defaultFile);
    Settings s = fresh();
    // A queued call stands for a timer tick that arrives while the file is read.
    int ran = 0;
    // The queued call changes record 3 by reference, and it can only run if Load_Options processes
    // events while it reads.
    QTimer::singleShot(0, this, [&] {
        ++ran;
        s.Options[3].setName("changed during load");
    });
    s.Load_Options();
    QCOMPARE(ran, 1);
    // The tick ran before the fourth line was read, so the file's header wins.
    QCOMPARE(s.Options[3].Name, QString("Set Alarm").leftJustified(32));
}

// Each row checks that reading stops at a line bound. Rows past 25 million empty lines, past 2000
// lines without =, or inside one unended 20 MB line all leave record 1's value at 0.
void TstSettings::hugeFileIsReadOnlyToItsBound_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("blinking");  // record 1's value after the load
    const QByteArray flood = QByteArray("\r\n").repeated(25'000'000);  // 50 MB of empty lines
    QTest::newRow("rows after 25 million empty lines") << flood + "#Screen Blinking=1\r\n"
                                                       << "0";
    QTest::newRow("rows before the flood are read")
        << "[Accessibility]\r\n#Screen Blinking=1\r\n" + flood << "1";
    QTest::newRow("rows after 2000 lines without =")
        << QByteArray("#no value\r\n").repeated(2000) + "#Screen Blinking=1\r\n"
        << "0";
    QTest::newRow("one 20 MB line is not cut into a row")
        << "[Accessibility]\r\n#Screen Blinking=1" + QByteArray(20'000'000, '1') << "0";
}

void TstSettings::hugeFileIsReadOnlyToItsBound() {
    QFETCH(QByteArray, content);
    QFETCH(QString, blinking);
    writeIni(content);
    // The copy in content is freed before loading, since the file already holds the bytes.
    content.clear();
    Settings s = fresh();
    // Each pump runs this timer once: it counts the pumps.
    int pumps = 0;
    // A zero-interval timer fires once per event pump, so the count is the number of pumps during
    // Load_Options. It must not exceed Settings::MaxFileLines + 1.
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] { ++pumps; });
    tick.start();
    s.Load_Options();
    tick.stop();
    QVERIFY2(pumps <= Settings::MaxFileLines + 1, qPrintable(QString::number(pumps)));
    QCOMPARE(s.Options[1].Value, blinking.leftJustified(16));
    // Rows the reader did not reach keep their defaults.
    QCOMPARE(s.Options[2].Name, QString("#Talking Alerts").leftJustified(32));
    QCOMPARE(s.Options[4].Name, QString("@Alarm Sound").leftJustified(32));
}

void TstSettings::unusableFileIsReportedNotFatal() {
    // A folder in the file's place: tests may run as root, where permissions stop nothing.
    QVERIFY(QDir().mkdir("corvane.ini"));
    Settings s = fresh();
    s.Options[1].setValue("1");
    // Loading a folder sets lastFileError but leaves the table as it was, so blinking still comes
    // from the value set above.
    s.Load_Options();
    QVERIFY(!s.lastFileError.isEmpty());
    s.Apply_Options();
    QCOMPARE(s.Opt_Screen_Blinking, uint8_t(1));  // the table kept what it held
    QCOMPARE(s.Options[0].Name, QString("Accessibility").leftJustified(32));

    // Saving fails too and reports it, and the folder stays in place.
    s.Save_Options();
    QVERIFY(!s.lastFileError.isEmpty());
    QVERIFY(QFileInfo("corvane.ini").isDir());
}

void TstSettings::unwritableLocationOnSave() {
    Settings s = fresh();
    // This folder does not exist, so the file can be neither created on load nor written on save.
    s.fileName = dir->filePath("no-such-folder/corvane.ini");
    s.Load_Options();
    QVERIFY(!s.lastFileError.isEmpty());
    s.Save_Options();
    QVERIFY(!s.lastFileError.isEmpty());

    // The next usable file clears the reason.
    s.fileName = QStringLiteral("corvane.ini");
    s.Save_Options();
    QVERIFY(s.lastFileError.isEmpty());
    QCOMPARE(readIni(), defaultFile);
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"

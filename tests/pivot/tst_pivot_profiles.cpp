// The profile tables and the two profile files, byte by byte.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "pivot/mod_Pivot_Calc_Defs1.h"

namespace {
// Both names are relative, so the files live in the current working directory, and cleanup removes
// them from there.
const QString StdFile = QStringLiteral("ppt_profile.dat");
const QString CamFile = QStringLiteral("ppt_c_profile.dat");

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that must
// tell the two apart check QFile::exists or the size instead.
QByteArray readAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes the new bytes replace any longer content left by an earlier write. A failing
// QVERIFY or QCOMPARE here returns only from this helper: the failure is recorded, but the calling
// test keeps running.
void writeAll(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Reads the 8 bytes at offset as a little-endian double. The caller must keep offset + 8 within
// the array, because nothing here checks the size.
double doubleAt(const QByteArray& b, int offset) {
    return qFromLittleEndian<double>(b.constData() + offset);
}

// Encodes one number the way the profile files store it, so files can be built by hand byte by
// byte.
QByteArray leDouble(double v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A default record as the file holds it: the name, blanks up to byte 32, then zeros.
QByteArray defaultRecord(int i, int recordBytes) {
    // For i = 0 the name is "Profile 1" (9 bytes), then 23 blanks to reach 32. Then come 336 zero
    // bytes for a 368-byte record or 288 for a 320-byte one. The longest name, "Profile 10", still
    // fits in 32.
    QByteArray r = QStringLiteral("Profile %1").arg(i + 1).toLatin1();
    r.append(QByteArray(32 - r.size(), ' '));
    r.append(QByteArray(recordBytes - 32, '\0'));
    return r;
}
}  // namespace

// Each slot is a test; init and cleanup run around every one, so each test starts with neither
// profile file present.
class TestPivotProfiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshFiles_data();
    void freshFiles();
    void zeroLengthFileGetsDefaults();
    void standardFieldOffsets();
    void camarillaFieldOffsets();
    void oneRecordFile();
    void longerFileKeepsItsTail();
    void partialRecordReadsWhatItCovers();
    void namesAreLatin1FixedText();
    void clearOneProfile();
    void specialNumbersRoundTrip();
    void randomFileContentLoads();
    void unreadableFileIsLeftAsItWas();
    void unwritableFileKeepsTableInMemory();
    void missingFileInUnwritableFolder();
};

void TestPivotProfiles::init() {
    // Removing first as well means even the first test does not see files already in the working
    // directory.
    cleanup();
}

void TestPivotProfiles::cleanup() {
    for (const QString& n : {StdFile, CamFile}) {
        // A test may leave a folder under the file name or a plain file. removeRecursively handles
        // the folder and QFile::remove the file; whichever does not match does nothing useful and
        // the other clears the path.
        QDir(n).removeRecursively();
        QFile::remove(n);
    }
}

// 368 = 32 name bytes + 3 slots × 14 doubles × 8; 320 = 32 + 3 × 12 × 8.
void TestPivotProfiles::freshFiles_data() {
    QTest::addColumn<bool>("camarilla");
    QTest::addColumn<int>("recordBytes");
    QTest::newRow("standard") << false << 368;
    QTest::newRow("Camarilla") << true << 320;
}

void TestPivotProfiles::freshFiles() {
    QFETCH(bool, camarilla);
    QFETCH(int, recordBytes);
    mod_Pivot_Calc_Defs1 m;
    // The window load's steps: defaults, load, save when the file was missing.
    camarilla ? m.Init_PPT_C_Profiles() : m.Init_PPT_Profiles();
    // Load on a missing file reports false but leaves an empty file behind, so only the save that
    // follows fills it.
    const bool loaded = camarilla ? m.Load_PPT_C_Profiles() : m.Load_PPT_Profiles();
    QVERIFY(!loaded);
    const QString name = camarilla ? CamFile : StdFile;
    QVERIFY(QFile::exists(name));  // created empty by the load
    QCOMPARE(QFileInfo(name).size(), 0);
    camarilla ? m.Save_PPT_C_Profiles() : m.Save_PPT_Profiles();

    QByteArray expected;
    // Ten default records, in profile order, make the whole expected file.
    for (int i = 0; i < 10; ++i) expected += defaultRecord(i, recordBytes);
    const QByteArray bytes = readAll(name);
    QCOMPARE(bytes.size(), recordBytes * 10);
    QCOMPARE(bytes, expected);
    // The last record's name: "Profile 10" is 10 bytes, so 22 blanks follow.
    QCOMPARE(bytes.mid(9 * recordBytes, 32), QByteArray("Profile 10") + QByteArray(22, ' '));
}

void TestPivotProfiles::zeroLengthFileGetsDefaults() {
    writeAll(StdFile, QByteArray());
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    // The mark is set before loading, so it would vanish if an empty file replaced the table.
    m.PPT_Profiles[3].Slot[1].R2 = 5;  // the table is untouched by an empty file
    QVERIFY(!m.Load_PPT_Profiles());
    QCOMPARE(m.PPT_Profiles[3].Slot[1].R2, 5.0);
    QCOMPARE(m.PPT_Profiles[0].Name, QStringLiteral("Profile 1") + QString(23, QLatin1Char(' ')));
    // 3680 = 10 × 368: a save after re-init writes all ten records over the empty file.
    m.Init_PPT_Profiles();
    m.Save_PPT_Profiles();
    QCOMPARE(readAll(StdFile).size(), 3680);
}

void TestPivotProfiles::standardFieldOffsets() {
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    // A distinct value in every field of profile 2 shows where each one lands.
    auto& p = m.PPT_Profiles[2];
    // The value 100·s + f + 0.25 tells slot and field apart. For slot 1, field 13 the value is
    // 113.25, found at 32 + 112·1 + 8·13 = 248 bytes into the record. Fields lists pointers to
    // members, so its order is checked against the file offsets.
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 14; ++f) p.Slot[s].*PPT_Slot_Type::Fields[f] = 100 * s + f + 0.25;
    m.Save_PPT_Profiles();
    const QByteArray b = readAll(StdFile);
    // Profile index 2 starts at 2 × 368 = 736.
    const int rec = 2 * 368;
    QCOMPARE(doubleAt(b, rec + 32), 0.25);     // High of slot 0
    QCOMPARE(doubleAt(b, rec + 64), 4.25);     // R1 of slot 0
    QCOMPARE(doubleAt(b, rec + 136), 13.25);   // M4 of slot 0
    QCOMPARE(doubleAt(b, rec + 144), 100.25);  // High of slot 1
    QCOMPARE(doubleAt(b, rec + 248), 113.25);  // M4 of slot 1
    QCOMPARE(doubleAt(b, rec + 256), 200.25);  // High of slot 2
    QCOMPARE(doubleAt(b, rec + 360), 213.25);  // M4 of slot 2
    // Each slot takes 112 bytes (14 × 8), and fields follow the order of Fields.
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 14; ++f)
            QCOMPARE(doubleAt(b, rec + 32 + 112 * s + 8 * f), 100 * s + f + 0.25);
    // Little-endian binary64: 0.25 is 00 00 00 00 00 00 D0 3F.
    QCOMPARE(b.mid(rec + 32, 8), QByteArray::fromHex("000000000000d03f"));

    // back is never initialised, so every value it checks comes from the file.
    mod_Pivot_Calc_Defs1 back;
    QVERIFY(back.Load_PPT_Profiles());
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 14; ++f)
            QCOMPARE(back.PPT_Profiles[2].Slot[s].*PPT_Slot_Type::Fields[f], 100 * s + f + 0.25);
}

void TestPivotProfiles::camarillaFieldOffsets() {
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_C_Profiles();
    auto& p = m.PPT_C_Profiles[9];
    // Negative values show that the sign bit is stored. For slot 2, field 11 the value is −(200 +
    // 11 + 1.5) = −212.5 at 32 + 96·2 + 8·11 = 312.
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 12; ++f) p.Slot[s].*PPT_C_Slot_Type::Fields[f] = -(100 * s + f + 1.5);
    m.Save_PPT_C_Profiles();
    const QByteArray b = readAll(CamFile);
    // 3200 = 10 × 320. Profile 9 starts at 2880 and its record ends exactly at the file's end.
    QCOMPARE(b.size(), 3200);
    const int rec = 9 * 320;
    QCOMPARE(doubleAt(b, rec + 56), -4.5);     // CPivot of slot 0
    QCOMPARE(doubleAt(b, rec + 64), -5.5);     // H1 of slot 0
    QCOMPARE(doubleAt(b, rec + 120), -12.5);   // L4 of slot 0
    QCOMPARE(doubleAt(b, rec + 128), -101.5);  // High of slot 1
    QCOMPARE(doubleAt(b, rec + 224), -201.5);  // High of slot 2
    QCOMPARE(doubleAt(b, rec + 312), -212.5);  // L4 of slot 2
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 12; ++f)
            QCOMPARE(doubleAt(b, rec + 32 + 96 * s + 8 * f), -(100 * s + f + 1.5));
}

void TestPivotProfiles::oneRecordFile() {
    QByteArray rec = QByteArray("My EURUSD") + QByteArray(23, ' ');
    // The doubles 1 to 42 in file order: High of slot 0 is the first (1) and M4 of slot 2 the last
    // (42).
    for (int k = 0; k < 42; ++k) rec += leDouble(k + 1);
    writeAll(StdFile, rec);
    QCOMPARE(rec.size(), 368);

    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    // A file holding one record still loads. The nine missing records replace the Init defaults
    // with NUL names and zeros instead of keeping them.
    QVERIFY(m.Load_PPT_Profiles());
    QCOMPARE(m.PPT_Profiles[0].Name, QStringLiteral("My EURUSD") + QString(23, QLatin1Char(' ')));
    QCOMPARE(m.PPT_Profiles[0].Slot[0].High, 1.0);
    QCOMPARE(m.PPT_Profiles[0].Slot[2].M4, 42.0);
    for (int i = 1; i < 10; ++i) {
        QCOMPARE(m.PPT_Profiles[i].Name, QString(32, QChar(0)));
        for (int s = 0; s < 3; ++s)
            for (auto f : PPT_Slot_Type::Fields) QCOMPARE(m.PPT_Profiles[i].Slot[s].*f, 0.0);
    }
    // Only a save writes; the load left the one-record file at its size.
    QCOMPARE(QFileInfo(StdFile).size(), 368);  // reading does not grow it
    m.Save_PPT_Profiles();
    const QByteArray b = readAll(StdFile);
    QCOMPARE(b.size(), 3680);
    // The save writes all ten records: the first as read, the other nine as their NUL and zero
    // bytes.
    QCOMPARE(b.left(368), rec);
    QCOMPARE(b.mid(368, 32), QByteArray(32, '\0'));  // NUL names are written as they are
}

void TestPivotProfiles::longerFileKeepsItsTail() {
    QByteArray body;
    for (int i = 0; i < 10; ++i) body += defaultRecord(i, 320);
    const QByteArray tail("trailing bytes that belong to nobody");
    // The file is ten records plus loose bytes after them, so it is longer than 3200.
    writeAll(CamFile, body + tail);

    mod_Pivot_Calc_Defs1 m;
    // No Init first: the ten records of the file fill the whole table.
    QVERIFY(m.Load_PPT_C_Profiles());
    QCOMPARE(m.PPT_C_Profiles[9].Name.trimmed(), QStringLiteral("Profile 10"));
    m.PPT_C_Profiles[0].Slot[0].L4 = 1.5;
    m.Save_PPT_C_Profiles();
    const QByteArray b = readAll(CamFile);
    // The save rewrites only the first 3200 bytes and does not truncate, so the tail survives
    // unchanged.
    QCOMPARE(b.size(), 3200 + tail.size());
    QCOMPARE(b.mid(3200), tail);
    QCOMPARE(doubleAt(b, 120), 1.5);
}

void TestPivotProfiles::partialRecordReadsWhatItCovers() {
    // Name, High and the first four bytes of Low: the cut field reads its missing bytes as zero.
    QByteArray b = QByteArray("Cut") + QByteArray(29, ' ') + leDouble(2.5) + leDouble(3.0).left(4);
    // 44 bytes in all: the 32-byte name, 8 for High and 4 for the start of Low.
    writeAll(StdFile, b);
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    QVERIFY(m.Load_PPT_Profiles());
    QCOMPARE(m.PPT_Profiles[0].Slot[0].High, 2.5);
    QCOMPARE(m.PPT_Profiles[0].Slot[0].Low, 0.0);  // 3.0 has only zero bytes in its low half
    QCOMPARE(m.PPT_Profiles[0].Slot[0].Close, 0.0);
    // The record after the cut is missing completely, so its name reads as 32 NUL characters.
    QCOMPARE(m.PPT_Profiles[1].Name, QString(32, QChar(0)));
}

void TestPivotProfiles::namesAreLatin1FixedText() {
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    m.PPT_Profiles[0].Name =
        QStringLiteral("Caf\u00e9 \u20ac1 \u4e2d");  // é is Latin-1; € and 中 not
    m.PPT_Profiles[1].Name = QString(40, QLatin1Char('x'));
    m.Save_PPT_Profiles();
    const QByteArray b = readAll(StdFile);
    // Each character outside Latin-1 becomes '?'. "Café €1 中" has 9 characters, so 23 blanks pad
    // it to 32.
    QCOMPARE(b.left(32), QByteArray("Caf\xe9 ?1 ?") + QByteArray(23, ' '));
    QCOMPARE(b.mid(368, 32), QByteArray(32, 'x'));  // nothing overflows into the numbers
    QCOMPARE(doubleAt(b, 368 + 32), 0.0);

    mod_Pivot_Calc_Defs1 back;
    QVERIFY(back.Load_PPT_Profiles());
    // Reading back gives the replaced text, so the lost characters do not return.
    QCOMPARE(back.PPT_Profiles[0].Name,
             QStringLiteral("Caf\u00e9 ?1 ?") + QString(23, QLatin1Char(' ')));
}

// Clear_PPT_Profile(i) gives profile i the default name "Profile i+1" and zeros all its slots.
// Indexes outside 0..9 are ignored, and the other profiles stay as they were.
void TestPivotProfiles::clearOneProfile() {
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    m.Init_PPT_C_Profiles();
    for (auto& p : m.PPT_Profiles) {
        p.Name = QStringLiteral("kept");
        p.Slot[1].S3 = 7;
    }
    m.PPT_C_Profiles[4].Name = QStringLiteral("cam");
    m.PPT_C_Profiles[4].Slot[2].L4 = 3;
    m.Clear_PPT_Profile(4);
    m.Clear_PPT_C_Profile(4);
    m.Clear_PPT_Profile(10);  // out of range: nothing
    m.Clear_PPT_Profile(-1);
    // Index 4 gets the name "Profile 5", padded to 32 like the defaults.
    QCOMPARE(m.PPT_Profiles[4].Name, QStringLiteral("Profile 5") + QString(23, QLatin1Char(' ')));
    for (int s = 0; s < 3; ++s)
        for (auto f : PPT_Slot_Type::Fields) QCOMPARE(m.PPT_Profiles[4].Slot[s].*f, 0.0);
    QCOMPARE(m.PPT_C_Profiles[4].Slot[2].L4, 0.0);
    QCOMPARE(m.PPT_C_Profiles[4].Name.trimmed(), QStringLiteral("Profile 5"));
    for (int i : {0, 3, 5, 9}) {
        QCOMPARE(m.PPT_Profiles[i].Name, QStringLiteral("kept"));
        QCOMPARE(m.PPT_Profiles[i].Slot[1].S3, 7.0);
    }
}

void TestPivotProfiles::specialNumbersRoundTrip() {
    QByteArray rec = QByteArray(32, 'n');
    // The record is 80 bytes: the name, then NaN, +∞, −∞, −0, the smallest subnormal and the
    // largest finite double in the first six fields of slot 0.
    rec += leDouble(std::nan("")) + leDouble(INFINITY) + leDouble(-INFINITY) + leDouble(-0.0) +
           leDouble(5e-324) + leDouble(1.7976931348623157e308);
    writeAll(StdFile, rec);
    mod_Pivot_Calc_Defs1 m;
    QVERIFY(m.Load_PPT_Profiles());
    const auto& s = m.PPT_Profiles[0].Slot[0];
    QVERIFY(std::isnan(s.High));
    QVERIFY(std::isinf(s.Low) && s.Low > 0);
    QVERIFY(std::isinf(s.Close) && s.Close < 0);
    QVERIFY(std::signbit(s.CPivot));
    m.Save_PPT_Profiles();
    // Comparing from byte 40 leaves out the name and the NaN in High. The other five numbers must
    // keep their exact bits, including the sign of −0.
    QCOMPARE(readAll(StdFile).left(rec.size()).mid(40), rec.mid(40));  // bit for bit
}

void TestPivotProfiles::randomFileContentLoads() {
    // The fixed seed makes every run produce the same 200 files.
    QRandomGenerator rng(99);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 3999, so some rounds write an empty file and others a partial, a
        // whole or an overlong one. Odd rounds use the standard file and even rounds the Camarilla
        // one.
        QByteArray b(rng.bounded(4000), '\0');
        for (char& c : b) c = static_cast<char>(rng.bounded(256));
        writeAll(round % 2 ? StdFile : CamFile, b);
        mod_Pivot_Calc_Defs1 m;
        m.Init_PPT_Profiles();
        m.Init_PPT_C_Profiles();
        const bool loaded = round % 2 ? m.Load_PPT_Profiles() : m.Load_PPT_C_Profiles();
        // Any non-empty content counts as loaded, whatever its bytes. Whatever the bytes, every
        // name keeps exactly 32 characters.
        QCOMPARE(loaded, !b.isEmpty());
        for (const auto& p : m.PPT_Profiles) QCOMPARE(p.Name.size(), 32);
        for (const auto& p : m.PPT_C_Profiles) QCOMPARE(p.Name.size(), 32);
    }
}

// A folder with the file's name cannot be opened as a file. Load fails, the defaults stay, and a
// status is set.
void TestPivotProfiles::unreadableFileIsLeftAsItWas() {
    QVERIFY(QDir().mkdir(StdFile));  // root may write anywhere: a folder stands in its place
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_Profiles();
    QVERIFY(!m.Load_PPT_Profiles());
    QCOMPARE(m.PPT_Profiles[0].Name.trimmed(), QStringLiteral("Profile 1"));
    QVERIFY(!m.ppt.file.status().isEmpty());
    // With writes blocked, the save leaves the folder in place instead of trying to replace it.
    QVERIFY(m.ppt.file.writesBlocked());
    m.Save_PPT_Profiles();
    QVERIFY(QFileInfo(StdFile).isDir());
    // The other calculator's file is not affected.
    QVERIFY(!m.Load_PPT_C_Profiles());
    // The two files keep separate state: a missing Camarilla file fails its load but sets no
    // status.
    QVERIFY(m.pptC.file.status().isEmpty());
}

// The first load and save create the file. Turning it into a folder afterwards makes only the
// later save fail.
void TestPivotProfiles::unwritableFileKeepsTableInMemory() {
    mod_Pivot_Calc_Defs1 m;
    m.Init_PPT_C_Profiles();
    QVERIFY(!m.Load_PPT_C_Profiles());
    m.Save_PPT_C_Profiles();
    QVERIFY(m.pptC.file.status().isEmpty());
    QVERIFY(QFile::remove(CamFile));
    QVERIFY(QDir().mkdir(CamFile));
    m.PPT_C_Profiles[1].Slot[0].H1 = 9;
    // A failed save sets the status but keeps the edited table in memory. Unlike a failed read, it
    // does not block later saves.
    m.Save_PPT_C_Profiles();
    QCOMPARE(m.pptC.file.status(), QStringLiteral("profiles not saved"));
    QCOMPARE(m.PPT_C_Profiles[1].Slot[0].H1, 9.0);
    // Once the file can be written again, the next save succeeds and the status clears.
    QVERIFY(QDir(CamFile).removeRecursively());
    m.Save_PPT_C_Profiles();
    QVERIFY(m.pptC.file.status().isEmpty());
    // 320 + 64 is H1 of slot 0 in profile 1, the value set before the failed save.
    QCOMPARE(doubleAt(readAll(CamFile), 320 + 64), 9.0);
}

void TestPivotProfiles::missingFileInUnwritableFolder() {
    // A dangling path: the folder named in the file name does not exist, so nothing can be made.
    ProfileFile f(QStringLiteral("no-such-folder/ppt_profile.dat"), 3680);
    QByteArray out("untouched");
    // The read fails on the missing folder and leaves the buffer as it was.
    QVERIFY(!f.read(out));
    QCOMPARE(out, QByteArray("untouched"));
    // A file that is only missing does not block writes; only the write that then fails sets the
    // status.
    QVERIFY(!f.writesBlocked());
    QVERIFY(!f.write(QByteArray(3680, 'x')));
    QCOMPARE(f.status(), QStringLiteral("profiles not saved"));
}

// A core application without widgets is enough, since only the tables and files are exercised.
QTEST_GUILESS_MAIN(TestPivotProfiles)
#include "tst_pivot_profiles.moc"

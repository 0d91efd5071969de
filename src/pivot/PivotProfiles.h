#pragma once
// The calculators' profile records and their fixed binary layout: ten records, each a 32-byte
// ISO-8859-1 name and three history slots of little-endian binary64 fields. Also the profile
// file itself: opened by its bare name, read whole, written in place without truncation.
#include <QByteArray>
#include <QString>
#include <array>

// One history entry of the standard calculator, fields in file order.
struct PPT_Slot_Type {
    double High = 0, Low = 0, Close = 0, CPivot = 0, R1 = 0, R2 = 0, R3 = 0, S1 = 0, S2 = 0, S3 = 0,
           M1 = 0, M2 = 0, M3 = 0, M4 = 0;
    static constexpr std::array<double PPT_Slot_Type::*, 14> Fields{
        &PPT_Slot_Type::High, &PPT_Slot_Type::Low, &PPT_Slot_Type::Close, &PPT_Slot_Type::CPivot,
        &PPT_Slot_Type::R1,   &PPT_Slot_Type::R2,  &PPT_Slot_Type::R3,    &PPT_Slot_Type::S1,
        &PPT_Slot_Type::S2,   &PPT_Slot_Type::S3,  &PPT_Slot_Type::M1,    &PPT_Slot_Type::M2,
        &PPT_Slot_Type::M3,   &PPT_Slot_Type::M4};
};

// One history entry of the Camarilla calculator, fields in file order.
struct PPT_C_Slot_Type {
    double High = 0, Low = 0, Close = 0, CPivot = 0, H1 = 0, H2 = 0, H3 = 0, H4 = 0, L1 = 0, L2 = 0,
           L3 = 0, L4 = 0;
    static constexpr std::array<double PPT_C_Slot_Type::*, 12> Fields{
        &PPT_C_Slot_Type::High,   &PPT_C_Slot_Type::Low, &PPT_C_Slot_Type::Close,
        &PPT_C_Slot_Type::CPivot, &PPT_C_Slot_Type::H1,  &PPT_C_Slot_Type::H2,
        &PPT_C_Slot_Type::H3,     &PPT_C_Slot_Type::H4,  &PPT_C_Slot_Type::L1,
        &PPT_C_Slot_Type::L2,     &PPT_C_Slot_Type::L3,  &PPT_C_Slot_Type::L4};
};

namespace PivotProfiles {
constexpr int NameChars = 32;
constexpr int ProfileCount = 10;
constexpr int SlotCount = 3;
// A fixed 32-character name before its first assignment: NUL characters.
QString nulName();
}  // namespace PivotProfiles

template <class SlotT>
struct PivotProfile {
    QString Name = PivotProfiles::nulName();
    std::array<SlotT, PivotProfiles::SlotCount> Slot{};

    static constexpr int FieldCount = static_cast<int>(SlotT::Fields.size());
    static constexpr int SlotBytes = FieldCount * 8;
    static constexpr int RecordBytes =
        PivotProfiles::NameChars + PivotProfiles::SlotCount * SlotBytes;
};

using PPT_Profile_Type = PivotProfile<PPT_Slot_Type>;
using PPT_C_Profile_Type = PivotProfile<PPT_C_Slot_Type>;
using PPT_Profile_Table = std::array<PPT_Profile_Type, PivotProfiles::ProfileCount>;
using PPT_C_Profile_Table = std::array<PPT_C_Profile_Type, PivotProfiles::ProfileCount>;

namespace PivotProfiles {

// "Profile 1" to "Profile 10", blank-padded, and zeros.
template <class P>
P defaultProfile(int index);

// The ten records as the file holds them.
template <class P>
QByteArray encode(const std::array<P, ProfileCount>& table);

// Every name to NULs and every number to 0, then the records that `bytes` covers, in order;
// a record or field cut short by the end of the bytes reads the missing bytes as zeros.
// Bytes after the tenth record are ignored.
template <class P>
void decode(const QByteArray& bytes, std::array<P, ProfileCount>& table);

// The name's 8-bit form: ISO-8859-1, a character outside it stored as "?".
QByteArray nameBytes(const QString& name);

}  // namespace PivotProfiles

// One profile file and what became of the last attempt to use it. When the file exists but could
// not be read, it is never written for the rest of that window's life, so the member's profiles
// on disk are not replaced by the defaults.
class ProfileFile {
public:
    explicit ProfileFile(QString fileName, int fileBytes);

    // Reads the file into `out` (the bytes as found); creates a missing file empty. Returns false
    // when the file was empty or missing or could not be read; `out` is then untouched.
    bool read(QByteArray& out);
    // Writes `bytes` from the file's first byte; the file is not truncated.
    bool write(const QByteArray& bytes);

    const QString& fileName() const { return name; }
    // Empty while all is well; otherwise a short text for the window ("profiles not saved").
    const QString& status() const { return statusText; }
    bool writesBlocked() const { return readFailed; }

private:
    void fail(const QString& status, const QString& detail);

    QString name;
    int fileBytes;
    bool readFailed = false;
    QString statusText;
};

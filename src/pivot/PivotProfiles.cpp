/*
 * Turns profile tables into a flat byte image and moves that image to and from a file. encode
 * writes each profile as NameChars name bytes, followed by every slot's fields in Fields order as
 * 8-byte little-endian doubles. decode reads the same order back and fills short input with zeros.
 * ProfileFile reads and writes the image and keeps a status text for the caption. It also
 * remembers a failed read, so a later save does not overwrite a file it could not read.
 */
#include "pivot/PivotProfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

#include "pivot/PivotLog.h"
#include "services/TextUtil.h"

Q_LOGGING_CATEGORY(lcPivot, "corvane.pivot")

namespace PivotProfiles {

QString nulName() {
    return TextUtil::nulText(NameChars);
}

template <class P>
P defaultProfile(int index) {
    P p;
    // Index 0 becomes "Profile 1", index 1 "Profile 2", each cut or padded to NameChars.
    p.Name = TextUtil::fixedText(QStringLiteral("Profile %1").arg(index + 1), NameChars);
    return p;
}

QByteArray nameBytes(const QString& name) {
    const QString fixed = TextUtil::fixedText(name, NameChars);
    QByteArray out(NameChars, ' ');
    for (int i = 0; i < NameChars; ++i) {
        const char16_t u = fixed[i].unicode();
        // The file holds one byte per character: Latin-1 characters pass as they are, and any
        // character above 0xFF becomes '?'.
        out[i] = u <= 0xFF ? static_cast<char>(u) : '?';
    }
    return out;
}

template <class P>
QByteArray encode(const std::array<P, ProfileCount>& table) {
    QByteArray out;
    out.reserve(P::RecordBytes * ProfileCount);
    for (const P& p : table) {
        out += nameBytes(p.Name);
        for (const auto& slot : p.Slot) {
            for (auto field : std::remove_cvref_t<decltype(slot)>::Fields) {
                char le[8];
                // The byte order is fixed whatever the host's, so files move between machines.
                qToLittleEndian(slot.*field, le);
                out.append(le, 8);
            }
        }
    }
    return out;
}

template <class P>
void decode(const QByteArray& bytes, std::array<P, ProfileCount>& table) {
    // Missing bytes read as zeros, which are exactly the emptied values: NUL names, zero fields.
    QByteArray all = bytes.left(P::RecordBytes * ProfileCount);
    // Input longer than the table is cut by left(); shorter input is padded to the full table
    // size.
    all.append(QByteArray(P::RecordBytes * ProfileCount - all.size(), '\0'));
    const char* at = all.constData();
    for (P& p : table) {
        // The name is read byte for byte, with padding and NULs kept, so it stays fixed-width.
        p.Name = QString::fromLatin1(at, NameChars);
        at += NameChars;
        for (auto& slot : p.Slot) {
            for (auto field : std::remove_cvref_t<decltype(slot)>::Fields) {
                slot.*field = qFromLittleEndian<double>(at);
                at += 8;
            }
        }
    }
}

template PPT_Profile_Type defaultProfile<PPT_Profile_Type>(int);
template PPT_C_Profile_Type defaultProfile<PPT_C_Profile_Type>(int);
template QByteArray encode<PPT_Profile_Type>(const PPT_Profile_Table&);
template QByteArray encode<PPT_C_Profile_Type>(const PPT_C_Profile_Table&);
template void decode<PPT_Profile_Type>(const QByteArray&, PPT_Profile_Table&);
template void decode<PPT_C_Profile_Type>(const QByteArray&, PPT_C_Profile_Table&);

}  // namespace PivotProfiles

ProfileFile::ProfileFile(QString fileName, int bytes)
    : name(std::move(fileName)), fileBytes(bytes) {}

void ProfileFile::fail(const QString& status, const QString& detail) {
    statusText = status;
    qCWarning(lcPivot).noquote() << name << ":" << detail;
}

bool ProfileFile::read(QByteArray& out) {
    // Flags are reset on every read, so a later successful read lifts an earlier block on saving.
    readFailed = false;
    statusText.clear();
    QFile f(name);
    const bool existed = QFileInfo::exists(name);
    // Opened for writing too, so that a missing file is created; a read-only file is still read.
    if (!f.open(QIODevice::ReadWrite) && !(existed && f.open(QIODevice::ReadOnly))) {
        if (existed) {
            readFailed = true;
            fail(QStringLiteral("profile file unreadable"),
                 QStringLiteral("cannot be read, kept as it is: ") + f.errorString());
        } else {
            // A file that cannot be created is not marked as failed, so a later save still tries
            // to write it.
            qCWarning(lcPivot).noquote() << name << ": cannot be created:" << f.errorString();
        }
        return false;
    }
    // An empty file gives false without any failure being recorded.
    if (f.size() == 0) return false;
    // At most fileBytes are read; a shorter result is returned as it is and padded by decode.
    QByteArray data = f.read(fileBytes);
    if (data.isEmpty() && f.error() != QFileDevice::NoError) {
        readFailed = true;
        fail(QStringLiteral("profile file unreadable"),
             QStringLiteral("cannot be read, kept as it is: ") + f.errorString());
        return false;
    }
    out = data;
    return true;
}

bool ProfileFile::write(const QByteArray& bytes) {
    // Saving is refused after a failed read, so the unread file is not replaced by defaults.
    if (readFailed) {
        qCWarning(lcPivot).noquote() << name << ": not saved, the file could not be read";
        return false;
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadWrite)) {
        fail(QStringLiteral("profiles not saved"),
             QStringLiteral("cannot be opened for writing: ") + f.errorString());
        return false;
    }
    // Written in place from the first byte: whatever stands after the records stays.
    const qint64 n = f.write(bytes);
    // The flush brings write errors to light before success is reported.
    const bool flushed = f.flush();
    if (n != bytes.size() || !flushed) {
        fail(QStringLiteral("profiles not saved"),
             QStringLiteral("write failed: ") + f.errorString());
        return false;
    }
    // A successful save removes any earlier problem from the caption status.
    statusText.clear();
    return true;
}

/*
 * Keeps the acceptance marker with QFile. Opening it read-write both tests for the file and
 * creates it, so Is_License_Accepted decides by size alone. Save_License_Accepted writes the
 * record from offset zero. Any failure is logged under lcWindows and reported as false.
 */
#include "windows/frmLicense_marker.h"

#include <QFile>
#include <QFileInfo>

#include "windows/WindowsSubsystem.h"

namespace LicenseMarker {

QByteArray acceptanceRecord(const QDate& date) {
    return QByteArrayLiteral("Yes,") + date.toString(QStringLiteral("MMddyy")).toLatin1();
}

bool Is_License_Accepted(const QString& path) {
    QFile f(path);
    // ReadWrite creates a missing file, so a first start leaves an empty marker behind and returns
    // false.
    if (f.open(QIODevice::ReadWrite)) {
        const qint64 length = f.size();
        f.close();
        return length != 0;
    }
    const QFileInfo seen(path);
    if (seen.isFile()) return seen.size() != 0;
    qCWarning(lcWindows) << "acceptance marker cannot be created:" << f.errorString();
    return false;
}

bool Save_License_Accepted(const QDate& today, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) {
        qCWarning(lcWindows) << "acceptance marker cannot be opened for writing:"
                             << f.errorString();
        return false;
    }
    const QByteArray record = acceptanceRecord(today);
    bool ok = f.seek(0) && f.write(record) == record.size() && f.flush();
    f.close();
    ok = ok && f.error() == QFileDevice::NoError;
    if (!ok) qCWarning(lcWindows) << "acceptance marker not written:" << f.errorString();
    return ok;
}

}  // namespace LicenseMarker

#pragma once
// The acceptance marker "CORVANE_LA.txt" in the current folder: the agreement counts as accepted
// once the file is not empty; its content is never read back.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace LicenseMarker {

inline QString fileName() {
    return QStringLiteral("CORVANE_LA.txt");
}

// The ten ISO-8859-1 bytes written on acceptance: "Yes," and the date as MMDDYY, no line end.
QByteArray acceptanceRecord(const QDate& date);

// True when the marker is not empty. A missing marker is created empty, so the next start
// still finds one. A marker that cannot be opened for writing (a read-only folder or file)
// counts by its length when it can be seen at all.
bool Is_License_Accepted(const QString& path = fileName());

// Writes the acceptance record at the start of the marker (not truncated: it is empty whenever
// the agreement is offered). False when it could not be created or written.
bool Save_License_Accepted(const QDate& today, const QString& path = fileName());

}  // namespace LicenseMarker

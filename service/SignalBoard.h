#pragma once
// What the service publishes at a given moment of its clock: the time stamp, the current signal
// (whose time tag enters the client's alert window as the clock runs), the active and expired
// signals, the admin message and the message-line entries. Everything follows from the time, so
// two replies in the same minutes carry the same signals.
#include <QDateTime>
#include <QStringList>

#include "TagText.h"

namespace SignalBoard {

// "14h23GMT": characters 1-2 the hour, 4-5 the minutes, as the client reads them.
QString timeTag(const QTime& t);
QString serverTimeStamp(const QDateTime& utc);

// The tag of the current signal: the start of the next ten-minute block plus three minutes.
// The client alerts on it while the server's minutes are 0 to 4 of their block.
QTime currentSignalTime(const QDateTime& utc);

QString currentSignal(const QDateTime& utc);
QStringList activeSignals(const QDateTime& utc);
QStringList expiredSignals(const QDateTime& utc);
QString adminMessage(const QDateTime& utc);

// The entries change every five minutes of the clock; links point at baseUrl ("http://host:port").
QList<TagText::LineEntry> messageLine(const QDateTime& utc, const QString& baseUrl);

}  // namespace SignalBoard

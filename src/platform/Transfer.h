#pragma once
// One request over the HTTP transfer control, waited for while the window messages run: a time
// limit on each attempt and one retry after an attempt that failed (refused, reset, time limit).
// The member request and the SMS requests go through it.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "platform/BoundedWait.h"

class Inet;

namespace Transfer {

struct Request {
    QUrl url;
    QString operation;  // "GET" or "POST"
    QByteArray body;    // POST data
    QString headers;    // extra header lines, each "Name: value" ended by CR LF
    int attemptTimeoutMs = 10000;
    qsizetype maxBodyBytes = 16 * 1024 * 1024;  // the rest of a longer reply is never read
    bool retry = true;
};

struct Result {
    // The transfer completed (possibly with an HTTP error status); false when both attempts
    // failed, or the wait was abandoned.
    bool completed = false;
    int httpStatus = 0;
    QString text;                 // the body kept (at most maxBodyBytes), read as UTF-8
    WaitEnd end = WaitEnd::Done;  // Quit or Gone: the program or the control went away
    bool errorStatus() const { return httpStatus >= 400; }
};

Result run(Inet& inet, const Request& request);

}  // namespace Transfer

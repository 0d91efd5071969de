#pragma once
// The member request's transfer: a GET with a time limit on each attempt and one retry, reading
// no more of the reply than the walk ever looks at.
#include <QString>
#include <QUrl>

#include "platform/Transfer.h"

class Inet;

namespace MemberTransfer {

// Time limit of one attempt; the request waits at most about twice this (one retry).
constexpr int AttemptTimeoutMs = 10000;

// The reply's text holds at most 65,535 bytes of the body, read as UTF-8; it is empty when both
// attempts failed (refused, reset, timed out) or the program is quitting.
Transfer::Result fetch(Inet& inet, const QUrl& url, const QString& headers,
                       int attemptTimeoutMs = AttemptTimeoutMs);

}  // namespace MemberTransfer

#pragma once
// One member transfer over the HTTP transfer control: start it, wait for it while the window
// messages run (with a time limit), retry once after a failed transfer, read the reply.
#include <QString>
#include <QUrl>

class Inet;

namespace MemberTransfer {

// Time limit of one attempt; the request waits at most about twice this (one retry).
constexpr int AttemptTimeoutMs = 10000;

// Returns the reply body (at most 65,535 bytes, read as UTF-8), or an empty text when both
// attempts failed (refused, reset, timed out) or the program is quitting.
QString fetch(Inet& inet, const QUrl& url, const QString& headers,
              int attemptTimeoutMs = AttemptTimeoutMs);

}  // namespace MemberTransfer

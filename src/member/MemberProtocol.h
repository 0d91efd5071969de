#pragma once
// The member protocol without a window: the request's query and address, the verdict on a
// reply, the reply walk with its dispatch, and the texts that name the service's addresses.
#include <QString>
#include <QUrl>

#include "corvane_config.h"

class JXParseTagDefs1;
class MemberReplyUi;
class SorrelDefs1;

namespace MemberProtocol {

inline const QString ClientVersion = QStringLiteral(CORVANE_VERSION_TEXT);
// Only this many bytes of a reply are read; the rest is never looked at.
constexpr int ReplyLimit = 65535;

// Percent-encodes every character that is not an unreserved URL character (letters, digits,
// "-", "." and "~"), as UTF-8, so "&", "=", "+", "#", "%", blanks and non-ASCII text in a value
// arrive as typed. "_" becomes "%5F" and "@" "%40", as the service expects.
QString encodeValue(const QString& value);
// "mbr%5Femail=...&mbr%5Fpw=...&ver=1.05&c%5Fid=..." from the blank-trimmed e-mail and password.
QString buildQuery(const QString& email, const QString& password, const QString& clientId);
// The member script's path with the query: "/corvane/index.php?...".
QString requestPath(const QString& email, const QString& password, const QString& clientId);
// The one extra request header line.
QString requestHeaders();

enum class Verdict {
    NoReply,     // blank: "can't connect to the internet."
    PageCannot,  // an error page: "can't connect to the Internet."
    Taken        // walked: "Database Transfer Completed."
};
// An HTTP error status (400 and above) is no reply either: its page never reaches the walk.
Verdict judgeReply(const QString& reply, int httpStatus = 200);
QString statusText(Verdict v);

// Process_Member_Reply without the window: resets the per-reply data, walks Tag_Buf tag by tag
// through the dispatch (letting events run after each tag), copies the signal lists for the
// read mode, checks for a new alert and asks for the signals to be redrawn.
void walkReply(SorrelDefs1& sorrel, JXParseTagDefs1& parser, MemberReplyUi& ui);

// "http://host/client/" and "http://host" of the service's web server.
QString clientPageAddress(const QUrl& serviceBase);
QString siteAddress(const QUrl& serviceBase);
// The notice of an expired account.
QString expiryText(const QUrl& serviceBase);

}  // namespace MemberProtocol

/*
 * Builds the member request and judges and walks its reply, with no window of its own. encodeValue
 * feeds buildQuery, which requestPath wraps. judgeReply and statusText turn the transfer's result
 * into a verdict and the status line's text. walkReply drives the parser and SorrelDefs1's
 * dispatch through whatever MemberReplyUi it is given. The address texts all derive from the
 * service base through siteAddress.
 */
#include "member/MemberProtocol.h"

#include "member/MemberReplyUi.h"
#include "member/SorrelDefs1.h"
#include "services/JXParseTagDefs1.h"
#include "services/TextUtil.h"

namespace MemberProtocol {

QString encodeValue(const QString& value) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    // Works on the UTF-8 bytes, so a non-ASCII character gives one %XX group per byte: "é" becomes
    // "%C3%A9".
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '~';
        if (unreserved) {
            out += QLatin1Char(static_cast<char>(c));
        } else {
            out += QLatin1Char('%');
            // High nibble, then low nibble, in upper case: a blank (0x20) becomes "%20" and "@"
            // (0x40) becomes "%40".
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 15]);
        }
    }
    return out;
}

QString buildQuery(const QString& email, const QString& password, const QString& clientId) {
    // ClientVersion goes in unencoded, so the replacements below also reach any "_" or "@" in it.
    QString q = QStringLiteral("mbr_email=") + encodeValue(email) + QStringLiteral("&mbr_pw=") +
                encodeValue(password) + QStringLiteral("&ver=") + ClientVersion +
                QStringLiteral("&c_id=") + encodeValue(clientId);
    // The values hold no "_" or "@" any more; this gives the keys their "%5F".
    q.replace(QLatin1Char('_'), QLatin1String("%5F"));
    q.replace(QLatin1Char('@'), QLatin1String("%40"));
    return q;
}

QString requestPath(const QString& email, const QString& password, const QString& clientId) {
    return QStringLiteral("/corvane/index.php?") + buildQuery(email, password, clientId);
}

QString requestHeaders() {
    return QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
}

Verdict judgeReply(const QString& reply, int httpStatus) {
    // The checks run in this order: a blank reply is NoReply even with an error status, and a
    // status of 400 or more wins over the text check.
    if (TextUtil::trimBlanks(reply).isEmpty()) return Verdict::NoReply;
    if (httpStatus >= 400) return Verdict::PageCannot;
    if (reply.contains(QLatin1String("page cannot"), Qt::CaseInsensitive))
        return Verdict::PageCannot;
    return Verdict::Taken;
}

QString statusText(Verdict v) {
    switch (v) {
        case Verdict::NoReply:
            return QStringLiteral("can't connect to the internet.");
        case Verdict::PageCannot:
            return QStringLiteral("can't connect to the Internet.");
        case Verdict::Taken:
            break;
    }
    return QStringLiteral("Database Transfer Completed.");
}

void walkReply(SorrelDefs1& sorrel, JXParseTagDefs1& parser, MemberReplyUi& ui) {
    sorrel.Clear_Server_Data(parser);
    // The last pass, which finds no tag, still lets events run once before the loop ends.
    for (;;) {
        const bool found = parser.Parse_Next_Tag();
        if (found) sorrel.Process_Server_Tag(parser, ui);
        // A window closed meanwhile ends the walk; the state below is still completed.
        if (!ui.alive()) break;
        ui.pumpOnce();
        if (!found || !ui.alive()) break;
    }
    // These copies are made even when the walk stopped early, from whatever entries it reached.
    sorrel.AB_Read = sorrel.AB_Bets;
    sorrel.EB_Read = sorrel.EB_Bets;
    sorrel.Check_New_CB_Alarm();
    if (ui.alive()) ui.displaySignals();
}

QString siteAddress(const QUrl& serviceBase) {
    return serviceBase
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toString(QUrl::StripTrailingSlash);
}

QString clientPageAddress(const QUrl& serviceBase) {
    return siteAddress(serviceBase) + QStringLiteral("/client/");
}

QString expiryText(const QUrl& serviceBase) {
    return QStringLiteral("You're account has Expired: to re-new your subscription please go to ") +
           siteAddress(serviceBase);
}

}  // namespace MemberProtocol

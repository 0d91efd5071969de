#include "member/MemberTransfer.h"

#include "member/MemberProtocol.h"

namespace MemberTransfer {

Transfer::Result fetch(Inet& inet, const QUrl& url, const QString& headers, int attemptTimeoutMs) {
    Transfer::Request request;
    request.url = url;
    request.operation = QStringLiteral("GET");
    request.headers = headers;
    request.attemptTimeoutMs = attemptTimeoutMs;
    // A longer reply is cut here, so a huge one costs no more memory than a full one.
    request.maxBodyBytes = MemberProtocol::ReplyLimit;
    return Transfer::run(inet, request);
}

}  // namespace MemberTransfer

/*
 * Runs one HTTP request on the Inet control: one attempt, or two when retry is set. Each attempt
 * cancels the control, configures it, executes it and waits under a backstop two seconds past the
 * control's own limit. A completed transfer returns its status and body, and a quit or vanished
 * control returns at once.
 */
#include "platform/Transfer.h"

#include <QLoggingCategory>
#include <QPointer>
#include <climits>

#include "platform/Inet.h"

Q_LOGGING_CATEGORY(lcTransfer, "corvane.platform.transfer")

namespace Transfer {

Result run(Inet& control, const Request& request) {
    // The QPointer notices the control being destroyed during the wait, so every use checks it
    // first.
    QPointer<Inet> inet(&control);
    Result result;
    const int attempts = request.retry ? 2 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!inet) {
            result.end = WaitEnd::Gone;
            return result;
        }
        inet->Cancel();
        inet->setTimeoutMs(request.attemptTimeoutMs);
        inet->setMaxBodyBytes(request.maxBodyBytes);
        inet->Execute(request.url.toString(QUrl::FullyEncoded), request.operation, request.body,
                      request.headers);
        // The control ends the attempt at its own time limit; ours is only a backstop.
        const WaitEnd end = waitUntil([&] { return !inet || !inet->StillExecuting(); },
                                      request.attemptTimeoutMs + 2000, inet.data());
        // A quit or a destroyed control ends the retries, and completed stays false.
        if (end == WaitEnd::Quit || end == WaitEnd::Gone || !inet) {
            if (inet) inet->Cancel();
            result.end = inet ? end : WaitEnd::Gone;
            return result;
        }
        if (end == WaitEnd::Done && !inet->failed()) {
            result.completed = true;
            result.httpStatus = inet->httpStatus();
            // GetChunk takes an int, so the byte limit is clamped to INT_MAX.
            result.text = inet->GetChunk(int(qMin<qsizetype>(request.maxBodyBytes, INT_MAX)));
            return result;
        }
        // Not the control's error text: it may quote the address, which may hold a password.
        qCInfo(lcTransfer) << "transfer failed, attempt" << attempt + 1
                           << (end == WaitEnd::Deadline || inet->StillExecuting()
                                   ? "(time limit)"
                                   : "(transfer error)");
        inet->Cancel();
    }
    // Both attempts failed: completed stays false with end Done.
    result.end = WaitEnd::Done;
    return result;
}

}  // namespace Transfer

#include "connection/MemberTransfer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "connection/ConnectionLog.h"
#include "connection/MemberProtocol.h"
#include "platform/Inet.h"

namespace MemberTransfer {
namespace {

enum class Waited { Done, TimedOut, Abandoned };

// Waits for the running transfer, letting events run. Abandoned: the control went away or the
// application is quitting (its exit ends every event loop, so we must not enter another).
Waited waitForTransfer(QPointer<Inet>& inet, int limitMs) {
    if (!inet) return Waited::Abandoned;
    if (!inet->StillExecuting()) return Waited::Done;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool woken = false;
    QObject::connect(inet.data(), &Inet::finished, &loop, [&] {
        woken = true;
        loop.quit();
    });
    QObject::connect(inet.data(), &QObject::destroyed, &loop, [&] {
        woken = true;
        loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        woken = true;
        loop.quit();
    });
    limit.start(limitMs);
    while (inet && inet->StillExecuting() && limit.isActive()) {
        woken = false;
        loop.exec();
        if (!woken) return Waited::Abandoned;  // QCoreApplication::exit() ended the loop
    }
    if (!inet) return Waited::Abandoned;
    return inet->StillExecuting() ? Waited::TimedOut : Waited::Done;
}

}  // namespace

QString fetch(Inet& control, const QUrl& url, const QString& headers, int attemptTimeoutMs) {
    QPointer<Inet> inet(&control);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!inet) return {};
        inet->Cancel();
        inet->setTimeoutMs(attemptTimeoutMs);
        inet->Execute(url.toString(QUrl::FullyEncoded), QString(), QByteArray(), headers);
        // The control ends the attempt at its own time limit; ours is only a backstop.
        const Waited w = waitForTransfer(inet, attemptTimeoutMs + 2000);
        if (w == Waited::Abandoned) return {};
        if (w == Waited::Done && !inet->failed())
            return inet->GetChunk(MemberProtocol::ReplyLimit, 0);
        // Not the control's error text: it may quote the address, which holds the password.
        qCInfo(lcConnection) << "member transfer failed, attempt" << attempt + 1
                             << (w == Waited::TimedOut ? "(time limit)" : "(transfer error)");
        inet->Cancel();
    }
    return {};
}

}  // namespace MemberTransfer

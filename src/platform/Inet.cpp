// The HTTP transfer control: one transfer at a time, a time limit on each, the body kept as it
// arrives so that a transfer that breaks off still hands out what came.
#include "platform/Inet.h"

#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

Q_LOGGING_CATEGORY(lcInet, "corvane.platform.inet")

namespace {

// The address for the log: the query carries the member's password, so it never goes there.
QString logAddress(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

QString errorName(QNetworkReply::NetworkError e) {
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(e);
    return key ? QString::fromLatin1(key) : QString::number(int(e));
}

// Errors that only echo the HTTP status: the body that came with it is still an answer.
bool isStatusError(QNetworkReply::NetworkError e) {
    const int code = int(e);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

// Number of bytes at the end of `bytes` that begin a UTF-8 sequence the cut left incomplete.
qsizetype incompleteUtf8Tail(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    // Walk back over at most three continuation bytes to the lead byte.
    for (qsizetype back = 1; back <= 4 && back <= n; ++back) {
        const uchar c = uchar(bytes[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        qsizetype need = 1;
        if ((c & 0xE0) == 0xC0)
            need = 2;
        else if ((c & 0xF0) == 0xE0)
            need = 3;
        else if ((c & 0xF8) == 0xF0)
            need = 4;
        return need > back ? back : 0;
    }
    return 0;
}

}  // namespace

Inet::Inet(QObject* parent) : QObject(parent), nam(new QNetworkAccessManager(this)) {
    deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, &Inet::onTimeout);
}

Inet::~Inet() {
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void Inet::Cancel() {
    deadline->stop();
    if (reply) {
        // Detach first: abort() emits finished() at once, and a cancelled transfer is not an
        // ending the caller waits for.
        QNetworkReply* r = reply;
        reply = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
        hasFailed = true;
        error = QStringLiteral("cancelled");
    }
    running = false;
    body.clear();
    readPos = 0;
}

void Inet::Execute(const QString& url, const QString& operation, const QByteArray& inputData,
                   const QString& inputHdrs) {
    Cancel();
    status = 0;
    hasFailed = false;
    timedOut = false;
    error.clear();
    truncated = false;

    const QUrl target(url);
    QNetworkRequest request(target);
    // Redirects within the same or a safer scheme are followed, as a browser would.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const QString& line :
         inputHdrs.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLatin1();
        const QByteArray value = line.mid(colon + 1).trimmed().toLatin1();
        if (!name.isEmpty()) request.setRawHeader(name, value);
    }

    const QString verb = operation.trimmed().toUpper();
    QNetworkReply* r = nullptr;
    if (verb.isEmpty() || verb == QLatin1String("GET"))
        r = nam->get(request);
    else if (verb == QLatin1String("POST"))
        r = nam->post(request, inputData);
    else
        r = nam->sendCustomRequest(request, verb.toLatin1(), inputData);

    reply = r;
    running = true;
    connect(r, &QNetworkReply::readyRead, this, &Inet::onReadyRead);
    connect(r, &QNetworkReply::finished, this, &Inet::onFinished);
    deadline->start(timeout);
    qCDebug(lcInet) << "transfer started:" << (verb.isEmpty() ? QStringLiteral("GET") : verb)
                    << logAddress(target);
}

bool Inet::StillExecuting() const {
    return running;
}

QString Inet::GetChunk(int size, int dataType) {
    Q_UNUSED(dataType);  // only text (0) is used
    if (size <= 0 || readPos >= body.size()) return {};
    QByteArray piece = body.mid(readPos, size);
    // A cut inside a multi-byte character leaves that character for the next chunk; when the
    // chunk is too small to hold it at all, it is decoded as it stands.
    const qsizetype tail = readPos + piece.size() < body.size() ? incompleteUtf8Tail(piece) : 0;
    if (tail > 0 && tail < piece.size()) piece.chop(tail);
    readPos += piece.size();
    // Stateless: an incomplete sequence at the end becomes a replacement mark, not nothing.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(piece);
}

void Inet::setTimeoutMs(int ms) {
    timeout = ms > 0 ? ms : 1;
}
int Inet::timeoutMs() const {
    return timeout;
}
void Inet::setMaxBodyBytes(qsizetype bytes) {
    maxBody = bytes > 0 ? bytes : 0;
}
qsizetype Inet::maxBodyBytes() const {
    return maxBody;
}
int Inet::httpStatus() const {
    return status;
}
bool Inet::failed() const {
    return hasFailed;
}
QString Inet::errorText() const {
    return error;
}

void Inet::onReadyRead() {
    if (!reply || !reply->isOpen()) return;
    const QByteArray data = reply->readAll();
    if (truncated) return;
    const qsizetype room = maxBody - body.size();
    if (data.size() > room) {
        // The rest of an oversized reply is dropped rather than held in memory.
        body.append(data.left(room));
        truncated = true;
        qCWarning(lcInet) << "reply larger than" << maxBody << "bytes; the rest is dropped";
        QTimer::singleShot(0, this, [r = QPointer<QNetworkReply>(reply)] {
            if (r) r->abort();
        });
        return;
    }
    body.append(data);
}

void Inet::onTimeout() {
    if (!reply) return;
    timedOut = true;
    reply->abort();  // finished() follows at once
}

void Inet::onFinished() {
    QNetworkReply* r = reply;
    if (!r) return;
    deadline->stop();
    onReadyRead();
    status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto e = r->error();
    if (timedOut) {
        hasFailed = true;
        error = QStringLiteral("timed out after %1 ms").arg(timeout);
    } else if (truncated) {
        hasFailed = false;
        error = QStringLiteral("reply cut at %1 bytes").arg(maxBody);
    } else if (e != QNetworkReply::NoError && !(isStatusError(e) && status != 0)) {
        hasFailed = true;
        error = errorName(e);
    } else if (e != QNetworkReply::NoError) {
        error = QStringLiteral("HTTP status %1").arg(status);
    }
    // errorString() would carry the whole address, query and password included: log our own.
    if (hasFailed || e != QNetworkReply::NoError)
        qCInfo(lcInet) << "transfer ended:" << logAddress(r->url()) << error << "status" << status
                       << "bytes" << body.size();
    reply = nullptr;
    r->disconnect(this);
    r->deleteLater();
    running = false;
    emit finished();
}

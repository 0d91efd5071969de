#pragma once
// The HTTP transfer control: one transfer at a time over QNetworkAccessManager.
// Execute starts a transfer and returns at once; StillExecuting stays true until it has ended,
// successfully or not (done, refused, reset, HTTP error status, or the transfer time-out);
// GetChunk then hands out the body that arrived.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class Inet : public QObject {
    Q_OBJECT
public:
    explicit Inet(QObject* parent = nullptr);
    ~Inet() override;

    // Stops a running transfer; its body is dropped.
    void Cancel();
    // operation: "GET" (also when empty) or "POST". inputHdrs: extra header lines, each
    // "Name: value" ended by CR LF.
    void Execute(const QString& url, const QString& operation = QString(),
                 const QByteArray& inputData = QByteArray(), const QString& inputHdrs = QString());
    bool StillExecuting() const;
    // The next at most `size` bytes of the body as text (dataType 0; read as UTF-8). Empty when
    // nothing (more) arrived. Bytes of the body beyond those handed out stay unread.
    QString GetChunk(int size, int dataType = 0);

    // Our additions: the time limit of one transfer (default 15 s), and what ended it.
    void setTimeoutMs(int ms);
    int timeoutMs() const;
    // Bytes of one reply kept at most (default 16 MiB); the rest is dropped, the transfer ends.
    void setMaxBodyBytes(qsizetype bytes);
    qsizetype maxBodyBytes() const;
    int httpStatus() const;     // 0 when no status line arrived
    bool failed() const;        // refused, reset, timed out or cancelled
    QString errorText() const;  // for the log; never holds the address's query

signals:
    // The transfer has ended (StillExecuting just turned false).
    void finished();

private:
    void onReadyRead();
    void onTimeout();
    void onFinished();

    QNetworkAccessManager* nam;
    QPointer<QNetworkReply> reply;
    QByteArray body;
    qsizetype readPos = 0;
    QTimer* deadline = nullptr;
    int timeout = 15000;
    qsizetype maxBody = 16 * 1024 * 1024;
    bool running = false;
    bool timedOut = false;
    bool truncated = false;
    int status = 0;
    bool hasFailed = false;
    QString error;
};

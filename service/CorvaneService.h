#pragma once
// The local stand-in for the service's web server, on loopback only: routes every address the
// client uses to the member script, the SMS script, the feed pages and the plain pages, and
// offers tests a scripting surface (clock, scripted answers, faults, request records).
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "FormFields.h"
#include "MemberDirectory.h"
#include "MemberScript.h"
#include "SmsScript.h"

class CorvaneService : public QObject {
    Q_OBJECT
public:
    using ClockFn = std::function<QDateTime()>;

    enum class Fault {
        None,
        NoAnswer,         // take the request and never answer (the connection stays open)
        CloseConnection,  // close the connection without an answer
    };

    // An answer a test scripts in advance: exact bytes, or a fault.
    struct ScriptedAnswer {
        QByteArray body;
        int status = 200;
        QByteArray contentType = "text/html; charset=UTF-8";
        Fault fault = Fault::None;
    };

    struct RecordedRequest {
        QString method;
        QString path;
        QByteArray rawQuery;  // as it arrived, still percent-encoded
        FormFields::Fields query;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // The first header of that name (compared without regard to letter case).
        QByteArray header(const QByteArray& name) const;
    };

    // authCode: the SMS access code; defaults to the build setting.
    explicit CorvaneService(QObject* parent = nullptr);
    CorvaneService(const QString& smsAuthCode, QObject* parent);
    ~CorvaneService() override;

    // Listens on 127.0.0.1:port (0 = a free port); returns the port, 0 on failure. There is no
    // way to listen on another address.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return boundPort; }
    // "http://127.0.0.1:port"
    QString baseUrl() const;
    QList<QHostAddress> listeningAddresses() const;

    // The service's clock (UTC); defaults to the system clock.
    void setClock(ClockFn clock);
    QDateTime now() const;

    MemberDirectory& members() { return directory; }
    MemberScript& memberScript() { return member; }
    SmsScript& smsScript() { return sms; }
    void setAlarmTest(bool on) { member.setAlarmTest(on); }

    // The next request to `path` gets this answer instead of the normal one; answers queue up.
    void queueAnswer(const QString& path, const ScriptedAnswer& answer);
    // Shorthand for the member script: the next reply is exactly these bytes.
    void queueMemberReply(const QByteArray& raw);
    // Every member-script request naming this e-mail gets exactly these bytes until cleared.
    void setMemberReply(const QString& email, const QByteArray& raw);
    void clearMemberReply(const QString& email);
    // A fault for every request while set (scripted answers are not used meanwhile).
    void setFault(Fault fault) { currentFault = fault; }
    // Requests taken under NoAnswer and still open.
    int heldConnections() const;
    // Closes the connections held by NoAnswer.
    void releaseHeld();

    // The feed pages: slot 1 to 3, or SponsorSlot for the sponsor page. Every request for that
    // page gets this answer (page bytes or a fault) until cleared.
    static constexpr int SponsorSlot = 0;
    void setFeedAnswer(int slot, const ScriptedAnswer& answer);
    void clearFeedAnswers() { feedAnswers.clear(); }
    // The feed pages requested, in order: "1", "2", "3" for the news slots, "ads" for the
    // sponsor page (cleared by resetRecords).
    QStringList feedRequests() const { return feedLog; }

    int requestCount(const QString& path) const { return counts.value(path); }
    int totalRequests() const { return total; }
    RecordedRequest lastRequest() const { return last; }
    RecordedRequest lastRequest(const QString& path) const { return lastByPath.value(path); }
    void resetRecords();

signals:
    // A request has been taken (answered, held or closed).
    void requestTaken(const QString& path);

private:
    using Handler = std::function<ScriptedAnswer(const RecordedRequest&)>;
    void addRoute(const char* path, Handler handler);
    void take(const QString& path, const QHttpServerRequest& request,
              QHttpServerResponder&& responder, const Handler& handler);
    void respond(QHttpServerResponder& responder, const ScriptedAnswer& answer);
    ScriptedAnswer page(const QString& html, int status = 200) const;

    ScriptedAnswer memberAnswer(const RecordedRequest& r);
    ScriptedAnswer smsAnswer(const RecordedRequest& r);
    ScriptedAnswer feedAnswer(const RecordedRequest& r);
    ScriptedAnswer sponsorAnswer();

    QHttpServer server;
    quint16 boundPort = 0;
    ClockFn clock;
    MemberDirectory directory;
    MemberScript member;
    SmsScript sms;

    QHash<QString, QQueue<ScriptedAnswer>> queued;
    QHash<QString, QByteArray> memberReplies;  // lower-case e-mail -> raw reply
    QHash<int, ScriptedAnswer> feedAnswers;
    QStringList feedLog;
    Fault currentFault = Fault::None;
    struct Held {
        std::unique_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;
    };
    std::vector<Held> held;

    QHash<QString, int> counts;
    int total = 0;
    RecordedRequest last;
    QHash<QString, RecordedRequest> lastByPath;
};

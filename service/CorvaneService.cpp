/*
 * A loopback HTTP server that records every request it takes and then picks an answer for it. The
 * constructor binds each client path to a handler, and any other path goes to a 404 page. Every
 * request passes through take, which records it, picks the answer and then writes it, holds the
 * connection open or closes it, in that order. A set fault comes first, then a queued answer for
 * the path, then the handler. The records, queues, overrides and held connections all live on the
 * object, so tests read and script them between requests.
 */
#include "CorvaneService.h"

#include <QHttpServerRequest>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QUrl>

#include "FeedPages.h"
#include "ServicePaths.h"
#include "SitePages.h"
#include "corvane_config.h"

Q_LOGGING_CATEGORY(lcService, "corvane.service", QtInfoMsg)

namespace {

// Any method not listed comes out as "OTHER"; smsAnswer compares this text with "POST".
QString methodName(QHttpServerRequest::Method m) {
    switch (m) {
        case QHttpServerRequest::Method::Get:
            return QStringLiteral("GET");
        case QHttpServerRequest::Method::Post:
            return QStringLiteral("POST");
        case QHttpServerRequest::Method::Head:
            return QStringLiteral("HEAD");
        case QHttpServerRequest::Method::Put:
            return QStringLiteral("PUT");
        case QHttpServerRequest::Method::Delete:
            return QStringLiteral("DELETE");
        case QHttpServerRequest::Method::Options:
            return QStringLiteral("OPTIONS");
        default:
            return QStringLiteral("OTHER");
    }
}

// Plain-text answers for the SMS script; the content type differs from the HTML default in
// ScriptedAnswer.
CorvaneService::ScriptedAnswer textAnswer(const QString& text, int status = 200) {
    CorvaneService::ScriptedAnswer a;
    a.body = text.toUtf8();
    a.status = status;
    a.contentType = "text/plain; charset=UTF-8";
    return a;
}

}  // namespace

// A linear scan that returns the first match; a missing header and an empty one both give an empty
// QByteArray.
QByteArray CorvaneService::RecordedRequest::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return QByteArray();
}

CorvaneService::CorvaneService(QObject* parent)
    : CorvaneService(QStringLiteral(CORVANE_SMS_AUTH_CODE), parent) {}

// directory is declared before member and sms, so it is already constructed when they receive it.
CorvaneService::CorvaneService(const QString& smsAuthCode, QObject* parent)
    : QObject(parent),
      clock([] { return QDateTime::currentDateTimeUtc(); }),
      member(directory),
      sms(directory, smsAuthCode) {
    namespace P = ServicePaths;
    // Pages are built per request with baseUrl(), so their links carry the port bound by listen.
    addRoute(P::Home, [this](const RecordedRequest&) { return page(SitePages::home(baseUrl())); });
    addRoute(P::MemberScript, [this](const RecordedRequest& r) { return memberAnswer(r); });
    addRoute(P::SmsScript, [this](const RecordedRequest& r) { return smsAnswer(r); });
    addRoute(P::NewsFeed, [this](const RecordedRequest& r) { return feedAnswer(r); });
    addRoute(P::SponsorFeed, [this](const RecordedRequest&) { return sponsorAnswer(); });
    addRoute(P::Advert, [this](const RecordedRequest& r) {
        return page(SitePages::advert(FormFields::value(r.query, QStringLiteral("app")),
                                      FormFields::value(r.query, QStringLiteral("kw")), baseUrl()));
    });
    addRoute(P::Story, [this](const RecordedRequest& r) {
        return page(FeedPages::storyPage(FormFields::value(r.query, QStringLiteral("id"))));
    });
    addRoute(P::SponsorTarget, [this](const RecordedRequest& r) {
        return page(FeedPages::sponsorPage(FormFields::value(r.query, QStringLiteral("id"))));
    });
    addRoute(P::BetSeminar,
             [this](const RecordedRequest&) { return page(SitePages::betSeminar(baseUrl())); });
    addRoute(P::TradingSeminar,
             [this](const RecordedRequest&) { return page(SitePages::tradingSeminar(baseUrl())); });
    addRoute(P::ClientPage,
             [this](const RecordedRequest&) { return page(SitePages::clientPage(baseUrl())); });
    addRoute(P::PasswordReminder, [this](const RecordedRequest& r) {
        return page(SitePages::passwordReminder(FormFields::has(r.query, QStringLiteral("email"))));
    });

    // Unmatched paths still go through take, so they are counted and recorded, and a fault or a
    // queued answer for that exact path wins over the 404.
    server.setMissingHandler([this](const QHttpServerRequest& request,
                                    QHttpServerResponder&& responder) {
        take(request.url().path(), request, std::move(responder), [this](const RecordedRequest&) {
            return page(SitePages::simplePage(QStringLiteral("Not found"),
                                              QStringLiteral("<p>No such page.</p>")),
                        404);
        });
    });
}

CorvaneService::~CorvaneService() {
    releaseHeld();
}

void CorvaneService::addRoute(const char* path, Handler handler) {
    const QString route = QString::fromLatin1(path);
    server.route(route, [this, route, handler](const QHttpServerRequest& request,
                                               QHttpServerResponder&& responder) {
        // The router's patterns are regular expressions ("." matches any character): insist on
        // the exact path.
        if (request.url().path() != route) {
            // The request is recorded under the path it asked for, not the route. For example,
            // "/a.php" as a pattern also matches "/axphp"; that request counts under "/axphp" and
            // gets a 404.
            take(request.url().path(), request, std::move(responder),
                 [this](const RecordedRequest&) {
                     return page(SitePages::simplePage(QStringLiteral("Not found"),
                                                       QStringLiteral("<p>No such page.</p>")),
                                 404);
                 });
            return;
        }
        take(route, request, std::move(responder), handler);
    });
}

// QHttpServer::listen returns the bound port, or 0 on failure, so boundPort stays 0 when binding
// fails.
quint16 CorvaneService::listen(quint16 port) {
    // Loopback only: the demo members and their passwords must never be reachable from outside.
    boundPort = server.listen(QHostAddress(QHostAddress::LocalHost), port);
    if (boundPort)
        qCInfo(lcService) << "listening on" << baseUrl();
    else
        qCWarning(lcService) << "cannot listen on 127.0.0.1 port" << port;
    return boundPort;
}

// Before a successful listen this gives port 0, so pages built earlier would carry a useless base.
QString CorvaneService::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(boundPort);
}

QList<QHostAddress> CorvaneService::listeningAddresses() const {
    QList<QHostAddress> out;
    for (const QTcpServer* s : server.servers())
        if (s->isListening()) out.append(s->serverAddress());
    return out;
}

// An empty function restores the system clock instead of leaving a callable that cannot be called.
void CorvaneService::setClock(ClockFn fn) {
    clock = fn ? std::move(fn) : ClockFn([] { return QDateTime::currentDateTimeUtc(); });
}

// Converts to UTC so a scripted clock may return local times.
QDateTime CorvaneService::now() const {
    return clock().toUTC();
}

// One FIFO per path; an entry is used only when no fault is set, and each entry serves one
// request.
void CorvaneService::queueAnswer(const QString& path, const ScriptedAnswer& answer) {
    queued[path].enqueue(answer);
}

void CorvaneService::queueMemberReply(const QByteArray& raw) {
    ScriptedAnswer a;
    a.body = raw;
    queueAnswer(QString::fromLatin1(ServicePaths::MemberScript), a);
}

// Keys are lower-cased here and in memberAnswer, so "A@x" and "a@x" name the same member.
void CorvaneService::setMemberReply(const QString& email, const QByteArray& raw) {
    memberReplies.insert(email.toLower(), raw);
}

void CorvaneService::clearMemberReply(const QString& email) {
    memberReplies.remove(email.toLower());
}

// The QPointer becomes null once the socket is destroyed, so gone and disconnected sockets are not
// counted.
int CorvaneService::heldConnections() const {
    int n = 0;
    for (const Held& h : held)
        if (h.socket && h.socket->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

// Swapping empties held before any socket is aborted; the responders are destroyed when drop goes
// out of scope.
void CorvaneService::releaseHeld() {
    std::vector<Held> drop;
    drop.swap(held);
    for (Held& h : drop)
        if (h.socket) h.socket->abort();
}

void CorvaneService::setFeedAnswer(int slot, const ScriptedAnswer& answer) {
    feedAnswers.insert(slot, answer);
}

// "ads" is logged before the override check, so a request answered by an override still appears in
// feedRequests.
CorvaneService::ScriptedAnswer CorvaneService::sponsorAnswer() {
    feedLog.append(QStringLiteral("ads"));
    if (auto it = feedAnswers.constFind(SponsorSlot); it != feedAnswers.constEnd()) return *it;
    return page(FeedPages::sponsorLinks(now(), baseUrl()));
}

// Only the request records are cleared; queued answers, member replies, feed answers and the
// current fault stay in force.
void CorvaneService::resetRecords() {
    feedLog.clear();
    counts.clear();
    lastByPath.clear();
    last = RecordedRequest();
    total = 0;
}

void CorvaneService::take(const QString& path, const QHttpServerRequest& request,
                          QHttpServerResponder&& responder, const Handler& handler) {
    RecordedRequest r;
    r.method = methodName(request.method());
    r.path = path;
    r.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
    r.query = FormFields::parse(r.rawQuery);
    r.body = request.body();
    r.headers = request.headers();
    ++counts[path];
    ++total;
    last = r;
    lastByPath.insert(path, r);
    qCDebug(lcService) << r.method << path;

    // Order of precedence: a global fault, then the path's queue, then the handler. A fault leaves
    // the queue untouched.
    ScriptedAnswer answer;
    if (currentFault != Fault::None) {
        answer.fault = currentFault;
    } else if (auto it = queued.find(path); it != queued.end() && !it->isEmpty()) {
        answer = it->dequeue();
    } else {
        answer = handler(r);
    }

    switch (answer.fault) {
        // The responder is moved into held and never written, so the client waits until
        // releaseHeld or the destructor aborts the socket.
        case Fault::NoAnswer: {
            QPointer<QTcpSocket> socket = responder.socket();
            held.push_back({std::make_unique<QHttpServerResponder>(std::move(responder)), socket});
            break;
        }
        // The responder is dropped without writing, and the peer sees the connection close with no
        // answer.
        case Fault::CloseConnection:
            if (QTcpSocket* s = responder.socket()) s->disconnectFromHost();
            break;
        case Fault::None:
            respond(responder, answer);
            break;
    }
    // Emitted for every outcome, including held and closed requests, so tests can wait on it
    // whatever the answer.
    emit requestTaken(path);
}

void CorvaneService::respond(QHttpServerResponder& responder, const ScriptedAnswer& answer) {
    responder.write(answer.body, answer.contentType,
                    static_cast<QHttpServerResponder::StatusCode>(answer.status));
}

// Leaves contentType at the HTML default from ScriptedAnswer.
CorvaneService::ScriptedAnswer CorvaneService::page(const QString& html, int status) const {
    ScriptedAnswer a;
    a.body = html.toUtf8();
    a.status = status;
    return a;
}

// An e-mail override bypasses the member script completely and answers 200 with the raw bytes.
CorvaneService::ScriptedAnswer CorvaneService::memberAnswer(const RecordedRequest& r) {
    const QString email = FormFields::value(r.query, QStringLiteral("mbr_email"));
    if (auto it = memberReplies.constFind(email.toLower()); it != memberReplies.constEnd()) {
        ScriptedAnswer a;
        a.body = *it;
        return a;
    }
    return page(member.reply(r.query, now(), baseUrl()));
}

CorvaneService::ScriptedAnswer CorvaneService::smsAnswer(const RecordedRequest& r) {
    if (r.method != QLatin1String("POST"))
        return textAnswer(QStringLiteral("ERROR: POST required"), 405);
    return textAnswer(sms.answer(FormFields::parse(r.body)));
}

// The raw slot text is logged even when it is not a number, so "x" shows up in feedRequests.
// Overrides apply only to slots 1 to SlotCount, so rss_slot=0 never picks up the SponsorSlot
// answer. A non-number yields an empty html string and therefore the 404 page.
CorvaneService::ScriptedAnswer CorvaneService::feedAnswer(const RecordedRequest& r) {
    bool ok = false;
    const QString slotText = FormFields::value(r.query, QStringLiteral("rss_slot"));
    const int slot = slotText.toInt(&ok);
    feedLog.append(slotText);
    if (ok && slot >= 1 && slot <= FeedPages::SlotCount) {
        if (auto it = feedAnswers.constFind(slot); it != feedAnswers.constEnd()) return *it;
    }
    const QString html = ok ? FeedPages::newsFeed(slot, now(), baseUrl()) : QString();
    if (html.isEmpty())
        return page(SitePages::simplePage(QStringLiteral("Not found"),
                                          QStringLiteral("<p>No such feed.</p>")),
                    404);
    return page(html);
}

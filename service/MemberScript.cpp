/*
 * Builds the member script's reply of tags. The client id and server time stamp always come first,
 * followed by either a refusal or the member's level, dates, admin message, signals and message
 * line. Across calls it keeps per-member request counts and the number of client ids issued; reset
 * clears both. Signal content comes from SignalBoard at the given time and member data from the
 * directory.
 */
#include "MemberScript.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "SignalBoard.h"
#include "TagText.h"

Q_LOGGING_CATEGORY(lcMember, "corvane.service.member")

MemberScript::MemberScript(MemberDirectory& directory) : directory(directory) {}

void MemberScript::reset() {
    requests.clear();
    issued = 0;
}

QString MemberScript::clientIdFor(const QString& sent) {
    // Echo an id of our own shape; anything else (empty, or text that could break the reply) gets
    // a fresh one.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9-]{1,40}$"));
    // Generated ids match the same shape, so a client that sends back its issued id keeps it. The
    // random part, from bounded(100000, 1000000), always has six digits, as in "CV-1-" followed by
    // six digits.
    if (shape.match(sent).hasMatch()) return sent;
    ++issued;
    return QStringLiteral("CV-%1-%2")
        .arg(issued)
        .arg(QRandomGenerator::global()->bounded(100000, 1000000));
}

QString MemberScript::reply(const FormFields::Fields& query, const QDateTime& nowUtc,
                            const QString& baseUrl) {
    using TagText::tag;
    // Converting once to UTC makes every date and time tag below agree, whatever time spec nowUtc
    // carries.
    const QDateTime now = nowUtc.toUTC();
    const QString email = FormFields::value(query, QStringLiteral("mbr_email"));
    const QString password = FormFields::value(query, QStringLiteral("mbr_pw"));

    QString out;
    // The id and time stamp are written before any check, so refusals carry them too.
    out += tag(QStringLiteral("vtk_client_id"),
               clientIdFor(FormFields::value(query, QStringLiteral("c_id"))));
    out += tag(QStringLiteral("vtk_server_ts"), SignalBoard::serverTimeStamp(now));

    const DemoMember* m = directory.authenticate(email, password);
    // A failed log-in returns before the count below, so wrong passwords never use up a member's
    // denied requests.
    if (!m) {
        qCInfo(lcMember) << "refused log-in for an unknown member or a wrong password";
        out +=
            tag({{QStringLiteral("vtk_error"),
                  QStringLiteral(
                      "Invalid e-mail address or password. Please check both and log in again.")},
                 {QStringLiteral("code"), QStringLiteral("1")}});
        return out;
    }
    // The count is keyed by the lower-case e-mail. With deniedRequests 2, requests 1 and 2 get
    // vtk_access_denied and request 3 goes on. Denial is checked before errorCode, so a member
    // with both is denied first.
    const int n = ++requests[m->email.toLower()];
    if (n <= m->deniedRequests) {
        out += tag(QStringLiteral("vtk_access_denied"), QStringLiteral("yes"));
        return out;
    }
    if (m->errorCode >= 0) {
        out += tag({{QStringLiteral("vtk_error"), m->errorMessage},
                    {QStringLiteral("code"), QString::number(m->errorCode)}});
        return out;
    }

    out += tag(QStringLiteral("vtk_mbr_level"), m->level);
    out += tag(QStringLiteral("vtk_client_version"), clientVersion);
    out += tag(QStringLiteral("vtk_banner_url"),
               baseUrl + QStringLiteral("/mirobox/show_ad.php?app=corvane&kw=forex"));
    out += tag(QStringLiteral("vtk_date"), serviceDate(now.date()));
    out += tag(QStringLiteral("vtk_exp_date"), m->expiryText(now.date()));
    // After the dates, so an expired account's labels keep its expiry date.
    out += tag(QStringLiteral("vtk_acct_active"),
               m->active ? QStringLiteral("yes") : QStringLiteral("no"));
    QString admin = adminOverride.isEmpty() ? SignalBoard::adminMessage(now) : adminOverride;
    // The alarm test, whether set globally or per member, overrides both the set admin message and
    // the rotation.
    if (alarmTest || m->alarmTest) admin = QStringLiteral("[alarm_test]");
    out += tag(QStringLiteral("vtk_admin_msg"), admin);
    // Inactive members still get their level, dates, admin message and message line; they miss
    // only the signal tags.
    if (m->active) {  // signals are for paying members only
        out += tag(QStringLiteral("vtk_cb"), SignalBoard::currentSignal(now));
        for (const QString& s : SignalBoard::activeSignals(now))
            out += tag(QStringLiteral("vtk_ab"), s);
        for (const QString& s : SignalBoard::expiredSignals(now))
            out += tag(QStringLiteral("vtk_eb"), s);
    }
    // The message-line block must be the last tag: the client appends it to the text it walks.
    out += tag(QStringLiteral("vtk_am_update"),
               TagText::messageLineBlock(SignalBoard::messageLine(now, baseUrl)));
    return out;
}

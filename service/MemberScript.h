#pragma once
// The member script's logic, apart from HTTP: checks the member, hands out client ids and
// writes the reply text of tags. The caller supplies the decoded query and the service's time.
#include <QDateTime>
#include <QHash>
#include <QString>

#include "FormFields.h"
#include "MemberDirectory.h"
#include "corvane_config.h"

class MemberScript {
public:
    explicit MemberScript(MemberDirectory& directory);

    // The reply to one request. baseUrl ("http://127.0.0.1:port") is used in links.
    QString reply(const FormFields::Fields& query, const QDateTime& nowUtc, const QString& baseUrl);

    // While on, every admitted member's admin message is "[alarm_test]".
    void setAlarmTest(bool on) { alarmTest = on; }
    bool alarmTestOn() const { return alarmTest; }
    // The newest client version announced in vtk_client_version ("1.05": nothing to announce).
    void setClientVersion(const QString& version) { clientVersion = version; }
    // Replaces the rotating admin message for every member; an empty text goes back to the
    // rotation.
    void setAdminMessage(const QString& message) { adminOverride = message; }
    // Forgets the client ids handed out and the per-member request counts (a denied member is
    // denied again).
    void reset();

    // Requests taken for a member so far (counted whether admitted or not).
    int requestCount(const QString& email) const { return requests.value(email.toLower()); }
    int clientIdsIssued() const { return issued; }

    static constexpr const char* ClientVersion = CORVANE_VERSION_TEXT;

private:
    QString clientIdFor(const QString& sent);

    MemberDirectory& directory;
    QHash<QString, int> requests;  // lower-case e-mail -> count
    int issued = 0;
    bool alarmTest = false;
    QString clientVersion = QLatin1String(ClientVersion);
    QString adminOverride;
};

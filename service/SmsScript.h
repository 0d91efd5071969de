#pragma once
// The SMS-forwarding script's logic: checks the access code and the member, then registers the
// cell-phone number (cmd "2") or sends a test message to it (cmd "0"). Answers are one line of
// text starting "OK:" or "ERROR:"; the client does not read them, tests do. Every request that
// reaches the script is recorded, its fields in the order they came.
#include <QHash>
#include <QList>
#include <QString>

#include "FormFields.h"
#include "MemberDirectory.h"

class SmsScript {
public:
    SmsScript(const MemberDirectory& directory, QString authCode);

    QString answer(const FormFields::Fields& form);

    struct SentMessage {
        QString email;
        QString cell;
        QString text;
    };
    // The registered number of a member (lower-case e-mail), empty when none.
    QString registeredCell(const QString& email) const { return cells.value(email.toLower()); }
    const QList<SentMessage>& sent() const { return outbox; }

    struct Request {
        FormFields::Fields fields;  // decoded, in the order of the body
        QString answer;
    };
    const QList<Request>& requests() const { return received; }
    void reset();

private:
    QString decide(const FormFields::Fields& form);

    const MemberDirectory& directory;
    QString authCode;
    QHash<QString, QString> cells;
    QList<SentMessage> outbox;
    QList<Request> received;
};

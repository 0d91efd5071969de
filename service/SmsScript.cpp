/*
 * Handles the SMS-forwarding requests. answer passes each form to decide and then logs the form
 * together with its answer. decide refuses a request at the first failed check, in this order:
 * access code, member credentials from the directory, SMS permission, then the command. Registered
 * numbers are keyed by lower-case e-mail; test messages are only appended to the outbox. reset
 * empties the numbers, the outbox and the log together.
 */
#include "SmsScript.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcSms, "corvane.service.sms")

namespace {

// Compares without stopping at the first difference, so the time taken does not tell how much
// of a guessed code was right.
bool sameSecret(const QString& a, const QString& b) {
    // The byte XOR runs over x only. Bytes of x past the end of y are compared with 0. A
    // difference in length is already set in diff from the start, so texts of different lengths
    // never match.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned diff = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= unsigned(char(x[i] ^ (i < y.size() ? y[i] : 0)));
    // If the stored code is empty, every request is refused, even one that sends an empty code.
    return diff == 0 && !y.isEmpty();
}

}  // namespace

SmsScript::SmsScript(const MemberDirectory& directory, QString authCode)
    : directory(directory), authCode(std::move(authCode)) {}

void SmsScript::reset() {
    cells.clear();
    outbox.clear();
    received.clear();
}

// The request is logged after decide has run, so refused requests are logged too, each with its
// ERROR text.
QString SmsScript::answer(const FormFields::Fields& form) {
    QString text = decide(form);
    received.append({form, text});
    return text;
}

QString SmsScript::decide(const FormFields::Fields& form) {
    using FormFields::value;
    if (!sameSecret(value(form, QStringLiteral("auth")), authCode)) {
        qCWarning(lcSms) << "request with a wrong access code refused";
        return QStringLiteral("ERROR: access denied");
    }
    const DemoMember* m = directory.authenticate(value(form, QStringLiteral("email")),
                                                 value(form, QStringLiteral("pw")));
    if (!m) return QStringLiteral("ERROR: invalid e-mail address or password");
    if (!m->smsAllowed())
        return QStringLiteral("ERROR: SMS forwarding is not part of this membership");

    // The key is lower-cased in the same way as in registeredCell, so lookups ignore the case of
    // the e-mail address.
    const QString key = m->email.toLower();
    const QString cmd = value(form, QStringLiteral("cmd"));
    // The client strips "+" and "-"; blanks and brackets may remain. We keep digits only and
    // want a plausible length.
    QString cell = value(form, QStringLiteral("cell"));
    // Only whitespace and brackets are removed. For example, " (0171) 555 1234" becomes
    // "01715551234", which has 11 digits and passes the 6-to-15 check; a remaining "+" or "-"
    // makes the number invalid.
    cell.remove(QRegularExpression(QStringLiteral("[\\s()]")));
    const bool cellValid =
        QRegularExpression(QStringLiteral("^[0-9]{6,15}$")).match(cell).hasMatch();

    if (cmd == QLatin1String("2")) {
        if (!cellValid) return QStringLiteral("ERROR: invalid cell phone number");
        // A new registration replaces any earlier number for the same member.
        cells.insert(key, cell);
        qCInfo(lcSms) << "cell phone number registered";
        return QStringLiteral("OK: cell phone number saved");
    }
    if (cmd == QLatin1String("0")) {
        if (!cell.isEmpty() && !cellValid)
            return QStringLiteral("ERROR: invalid cell phone number");
        // A number given in the request takes priority over the registered one. cells.value
        // returns an empty string when no number is registered, and the next line turns that into
        // an error.
        const QString to = cell.isEmpty() ? cells.value(key) : cell;
        if (to.isEmpty()) return QStringLiteral("ERROR: no cell phone number registered");
        outbox.append({m->email, to, QStringLiteral("Corvane: this is a test message.")});
        return QStringLiteral("OK: test message sent");
    }
    // Any other command, including a missing one, ends here.
    return QStringLiteral("ERROR: unknown command");
}

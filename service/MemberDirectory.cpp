/*
 * Keeps the in-memory member list. demoMembers builds fixed accounts, each set to produce one kind
 * of reply, and the directory looks members up by e-mail without regard to letter case. DemoMember
 * derives its expiry text and its SMS right from its own fields, writing dates through
 * serviceDate.
 */
#include "MemberDirectory.h"

#include <QLocale>

QString serviceDate(const QDate& d) {
    // The C locale keeps the month abbreviation in English whatever the system locale is.
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yy"));
}

QString DemoMember::expiryText(const QDate& today) const {
    // Past gives the date 30 days before today and Ahead the date 180 days after it, both
    // formatted by serviceDate. Lifetime and None give fixed texts.
    switch (expiry) {
        case Expiry::Lifetime:
            return QStringLiteral("99-Dec-99");
        case Expiry::None:
            return QStringLiteral("none");
        case Expiry::Past:
            return serviceDate(today.addDays(-30));
        case Expiry::Ahead:
            break;
    }
    return serviceDate(today.addDays(180));
}

bool DemoMember::smsAllowed() const {
    // Levels are compared exactly and case-sensitively, and an inactive member never qualifies.
    return active && (level == QLatin1String("deluxe") || level == QLatin1String("executive"));
}

QList<DemoMember> MemberDirectory::demoMembers() {
    using E = DemoMember::Expiry;
    QList<DemoMember> list;
    // The returned reference points into list and holds only until the next append, so each block
    // below finishes setting its member before the next add call.
    auto add = [&list](QString email, QString pw, QString level) -> DemoMember& {
        DemoMember m;
        m.email = std::move(email);
        m.password = std::move(pw);
        m.level = std::move(level);
        list.append(m);
        return list.last();
    };
    add(QStringLiteral("standard@corvane.test"), QStringLiteral("standard1"),
        QStringLiteral("standard"));
    add(QStringLiteral("deluxe@corvane.test"), QStringLiteral("deluxe2"), QStringLiteral("deluxe"));
    add(QStringLiteral("executive@corvane.test"), QStringLiteral("executive3"),
        QStringLiteral("executive"));
    {
        DemoMember& m = add(QStringLiteral("expired@corvane.test"), QStringLiteral("expired4"),
                            QStringLiteral("deluxe"));
        m.active = false;
        m.expiry = E::Past;
    }
    add(QStringLiteral("lifetime@corvane.test"), QStringLiteral("lifetime5"),
        QStringLiteral("executive"))
        .expiry = E::Lifetime;
    add(QStringLiteral("denied@corvane.test"), QStringLiteral("denied6"),
        QStringLiteral("standard"))
        .deniedRequests = 2;
    {
        DemoMember& m = add(QStringLiteral("error@corvane.test"), QStringLiteral("error7"),
                            QStringLiteral("deluxe"));
        m.errorCode = 2;
        m.errorMessage =
            QStringLiteral("This account is in use on another computer. Please log in again.");
    }
    {
        DemoMember& m = add(QStringLiteral("notice@corvane.test"), QStringLiteral("notice8"),
                            QStringLiteral("deluxe"));
        m.errorCode = 3;
        m.errorMessage = QStringLiteral("The signal service is paused for maintenance.");
    }
    add(QStringLiteral("alarm@corvane.test"), QStringLiteral("alarm9"), QStringLiteral("deluxe"))
        .alarmTest = true;
    return list;
}

MemberDirectory::MemberDirectory() : members(demoMembers()) {}

const DemoMember* MemberDirectory::find(const QString& email) const {
    // Returns the first case-insensitive match as a pointer into members. The pointer stays valid
    // until add appends or clear empties the list.
    for (const DemoMember& m : members)
        if (m.email.compare(email, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

const DemoMember* MemberDirectory::authenticate(const QString& email,
                                                const QString& password) const {
    const DemoMember* m = find(email);
    // The e-mail matches without regard to case, but the password must match exactly.
    return (m && m->password == password) ? m : nullptr;
}

void MemberDirectory::add(const DemoMember& member) {
    // Replacing in place keeps at most one member per e-mail, ignoring case, so find and add agree
    // on which entry is meant.
    for (DemoMember& m : members) {
        if (m.email.compare(member.email, Qt::CaseInsensitive) == 0) {
            m = member;
            return;
        }
    }
    members.append(member);
}

#pragma once
// The members the local service knows: the demo accounts (one per package and one per special
// case the client must handle) and any a test adds.
#include <QDate>
#include <QList>
#include <QString>

struct DemoMember {
    enum class Expiry { Ahead, Past, Lifetime, None };

    QString email;
    QString password;
    QString level;  // sent as vtk_mbr_level as it stands
    bool active = true;
    Expiry expiry = Expiry::Ahead;
    int deniedRequests = 0;  // the first N requests are denied access
    int errorCode = -1;      // >= 0: every reply is a vtk_error with this code
    QString errorMessage;
    bool alarmTest = false;  // its admin message is always "[alarm_test]"

    // vtk_exp_date for a reply sent on `today`.
    QString expiryText(const QDate& today) const;
    bool smsAllowed() const;
};

class MemberDirectory {
public:
    // Starts with the demo members.
    MemberDirectory();

    static QList<DemoMember> demoMembers();

    // The member with this e-mail (compared without regard to letter case), or nullptr.
    const DemoMember* find(const QString& email) const;
    // The member when the password matches exactly, else nullptr.
    const DemoMember* authenticate(const QString& email, const QString& password) const;
    // Adds a member or replaces the one with the same e-mail.
    void add(const DemoMember& member);
    void clear() { members.clear(); }
    const QList<DemoMember>& all() const { return members; }

private:
    QList<DemoMember> members;
};

// Dates as the service writes them: "13-Dec-26".
QString serviceDate(const QDate& d);

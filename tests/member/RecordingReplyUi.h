#pragma once
// A reply UI that records every effect as one line of text, for the dispatch and walk tests.
#include <QStringList>
#include <functional>

#include "member/MemberReplyUi.h"

class RecordingReplyUi : public MemberReplyUi {
public:
    QStringList log;
    int pumps = 0;
    std::function<void()> onPump;    // runs inside pumpOnce (e.g. a log-out mid-walk)
    std::function<void()> onLogOut;  // what the log-out button does
    bool windowAlive = true;

    RecordingReplyUi() { clientPageAddress = QStringLiteral("http://svc.test/client/"); }

    void Show_Mbr_Level(const QString& v) override { log << QStringLiteral("level:") + v; }
    void AdminMsgBox(const QString& v) override { log << QStringLiteral("admin:") + v; }
    void showServerTimeStamp(const QString& v) override { log << QStringLiteral("ts:") + v; }
    void showAccountStatus(const QString& v) override { log << QStringLiteral("acct:") + v; }
    void showExpiry(const QString& v) override { log << QStringLiteral("exp:") + v; }
    void showMemberDate(const QString& v) override { log << QStringLiteral("date:") + v; }
    void errorBox(const QString& v) override { log << QStringLiteral("box:") + v; }
    void logOut() override {
        log << QStringLiteral("logout");
        if (onLogOut) onLogOut();
    }
    void pumpOnce() override {
        ++pumps;
        if (onPump) onPump();
    }
    void displaySignals() override { log << QStringLiteral("display"); }
    bool alive() const override { return windowAlive; }
};

#pragma once
// What the reply dispatch does to the screen, kept behind an interface so the dispatch runs
// without a window (unit tests, the fuzz target). The main window implements it.
#include <QString>

class MemberReplyUi {
public:
    virtual ~MemberReplyUi() = default;

    virtual void Show_Mbr_Level(const QString& level) = 0;
    virtual void AdminMsgBox(const QString& msg) = 0;
    virtual void showServerTimeStamp(const QString& ts) = 0;  // lblGMT_TS
    virtual void showAccountStatus(const QString& text) = 0;  // lblacct
    virtual void showExpiry(const QString& text) = 0;         // lblExpDate
    virtual void showMemberDate(const QString& text) = 0;     // lblDate
    // The modal vtk_error box; returns when the member has closed it.
    virtual void errorBox(const QString& msg) = 0;
    // The log-in button's log-out branch.
    virtual void logOut() = 0;
    // Lets pending window events run once during the walk.
    virtual void pumpOnce() = 0;
    // Display_CB, Display_AB, Display_EB.
    virtual void displaySignals() = 0;
    // False once the window behind this interface is gone: the walk stops touching it.
    virtual bool alive() const { return true; }

    // "http://host/client/": the address named in the newer-version notice.
    QString clientPageAddress;
};

// Does nothing: for code that only needs the state changes.
class NullReplyUi : public MemberReplyUi {
public:
    void Show_Mbr_Level(const QString&) override {}
    void AdminMsgBox(const QString&) override {}
    void showServerTimeStamp(const QString&) override {}
    void showAccountStatus(const QString&) override {}
    void showExpiry(const QString&) override {}
    void showMemberDate(const QString&) override {}
    void errorBox(const QString&) override {}
    void logOut() override {}
    void pumpOnce() override {}
    void displaySignals() override {}
};

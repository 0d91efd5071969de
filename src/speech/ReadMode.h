#pragma once
// The keyboard read mode: function keys pressed anywhere in the main window speak the signals
// and the news, pause and resume the voice, open a news item's link and switch talking alerts.
// A part owned by the main window, which hands it every key press (not consuming it).
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

struct AppContext;
class NewsSubsystem;
class SorrelDefs1;

// What the read mode needs of the main window.
class ReadModeHost {
public:
    virtual ~ReadModeHost() = default;
    // The admin-message box.
    virtual void AdminMsgBox(const QString& msg, const QString& second = QString()) = 0;
    // The text of the current-signal box txtCB as the signal display shows it (lines joined
    // by CR LF).
    virtual QString currentSignalText() const = 0;
};

class ReadMode : public QObject {
    Q_OBJECT
public:
    ReadMode(AppContext& ctx, SorrelDefs1& sorrel, NewsSubsystem& news, ReadModeHost& host,
             QObject* parent = nullptr);

    // The classic virtual key codes of the keys the read mode acts on.
    enum Key { F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

    // The main window's key-down: KeyCode is the classic virtual key code (F1 = 112 ... F12 =
    // 123), Shift the shift state; the key still reaches the focused control afterwards.
    void frmMainlayout_Form_KeyDown(int KeyCode, int Shift);
    // Speaks the key help of the current section.
    void Speak_Read_Mode_Help();

    // Form-level state of the read mode: kept across log-in, log-out and news rebuilds.
    int32_t RM_Section = 0;  // 0 signals, 1 news
    int32_t RM_AB_Idx = 0;
    int32_t RM_EB_Idx = 0;
    int32_t RM_News_Idx = 0;
    bool RM_Paused = false;

private:
    void signalsKey(int KeyCode);
    void newsKey(int KeyCode);
    void Switch_Talking_Alerts();
    void speak(const QString& text);
    // Text and link of news item i ("N/A" for an empty or missing entry).
    QString newsItem(int i) const;
    QString newsLink(int i) const;

    AppContext& ctx;
    SorrelDefs1& sorrel;
    NewsSubsystem& news;
    ReadModeHost& host;
};

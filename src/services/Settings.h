#pragma once
// The settings table `Options`, its file corvane.ini, the option flags and the alarm sound names.
#include <QString>
#include <array>
#include <cstdint>

class Option_Type {
public:
    QString Name;   // fixed 32 characters; NUL-filled before the first assignment
    QString Value;  // fixed 16 characters
    Option_Type();
    void setName(const QString& s);
    void setValue(const QString& s);
};

class Settings {
public:
    Settings();

    std::array<Option_Type, 11> Options;
    std::array<QString, 4> Alarm_Sound_Files;
    uint8_t Opt_Screen_Blinking = 0;
    uint8_t Opt_Talking_Alerts = 0;
    uint8_t Opt_Alarm_Sound = 0;

    // Rows that the file can hold (records 0 to 8); records 9 and 10 are never used.
    static constexpr int FileRows = 9;
    // The records of the table, by position.
    static constexpr int RowAccessibility = 0;   // section header
    static constexpr int RowScreenBlinking = 1;  // "#Screen Blinking"
    static constexpr int RowTalkingAlerts = 2;   // "#Talking Alerts"
    static constexpr int RowSetAlarm = 3;        // section header
    static constexpr int RowAlarmSound = 4;      // "@Alarm Sound"
    // A settings file is a few hundred bytes. Beyond these bounds the rest of a file is not
    // read (defaults stay for rows it did not reach), so a runaway file cannot hold up start-up.
    static constexpr qint64 MaxFileBytes = 64 * 1024;
    static constexpr int MaxFileLines = 1024;

    void Init_Alarm_Sound_Files();
    void Init_Options();
    QString Get_Option_List(const QString& name) const;
    void Load_Options();
    void Save_Options();
    void Apply_Options();

    // The entry of Alarm_Sound_Files that Opt_Alarm_Sound selects: 0 to 3; a value that names
    // no entry (above 3, e.g. from a hand-edited file) gives entry 0.
    int alarmSoundIndex() const;
    // The sound file for Opt_Alarm_Sound, by alarmSoundIndex().
    QString alarmSoundFile() const;

    // Where corvane.ini lives; the bare name (current directory) unless a test points elsewhere.
    QString fileName = QStringLiteral("corvane.ini");
    // Why the last load or save could not use the file; empty when it could. A failing file
    // never stops the program: the table keeps what it held.
    QString lastFileError;

private:
    void loadLine(const QString& line, int& n);
};

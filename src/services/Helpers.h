#pragma once
// Clock strings, sound, shell, window z-order, the retrace wait and record fields. Each wraps at
// most one platform seam and reports nothing to its caller.
#include <QString>
#include <cstdint>

class Clock;
class PortReader;
class ShellOpener;
class SoundPlayer;
class QWidget;

class Helpers {
public:
    Helpers(Clock& clock, SoundPlayer& sound, ShellOpener& shell, PortReader& port);

    // "07h05GMT" from the local clock (no time-zone offset, despite the name).
    QString Get_GMT_Time() const;
    // Seconds since local midnight, 0 to 86399.
    int Get_Day_Seconds() const;
    // "09:05:07" from the local clock.
    QString Get_Time_Str() const;
    // Plays asynchronously, replacing a playing sound; the player sounds a default when the
    // file is missing.
    void Play_Sound(const QString& fileName);
    void Stop_Sound();
    void Set_Window_Topmost(QWidget* window);
    void Set_Window_Not_Topmost(QWidget* window);
    // Waits for the start of the next vertical retrace; returns at once when the status port
    // cannot be read, and never waits longer than about one frame.
    void Wait_For_VSync();
    // Field n (from 0) of a record split at every separator, blanks trimmed; "N/A" when the
    // record has no such field (an empty record has none).
    static QString Get_Field(const QString& record, int n, const QString& separator);
    // Mode 0 (the only mode) hands target to the shell opener, which opens web addresses only.
    // The show command is accepted for the callers' sake; the browser picks its own window.
    void Open_With_Shell(QWidget* owner, const QString& target, int showCommand, int mode);

    static constexpr uint16_t VgaStatusPort = 0x3DA;
    static constexpr int VSyncLimitMs = 20;

private:
    Clock& clock;
    SoundPlayer& sound;
    ShellOpener& shell;
    PortReader& port;
};

#pragma once
// Clock strings, sound, shell, window z-order, the retrace wait and record fields.
#include <QString>

class Clock;
class PortReader;
class ShellOpener;
class SoundPlayer;
class QWidget;

class Helpers {
public:
    Helpers(Clock& clock, SoundPlayer& sound, ShellOpener& shell, PortReader& port);

    QString Get_GMT_Time() const;
    int Get_Day_Seconds() const;
    QString Get_Time_Str() const;
    void Play_Sound(const QString& fileName);
    void Stop_Sound();
    void Set_Window_Topmost(QWidget* window);
    void Set_Window_Not_Topmost(QWidget* window);
    void Wait_For_VSync();
    static QString Get_Field(const QString& record, int n, const QString& separator);
    void Open_With_Shell(QWidget* owner, const QString& target, int showCommand, int mode);

private:
    Clock& clock;
    SoundPlayer& sound;
    ShellOpener& shell;
    PortReader& port;
};

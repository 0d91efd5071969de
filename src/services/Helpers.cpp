#include "services/Helpers.h"

Helpers::Helpers(Clock& c, SoundPlayer& s, ShellOpener& sh, PortReader& p)
    : clock(c), sound(s), shell(sh), port(p) {}
QString Helpers::Get_GMT_Time() const { return {}; }
int Helpers::Get_Day_Seconds() const { return 0; }
QString Helpers::Get_Time_Str() const { return {}; }
void Helpers::Play_Sound(const QString&) {}
void Helpers::Stop_Sound() {}
void Helpers::Set_Window_Topmost(QWidget*) {}
void Helpers::Set_Window_Not_Topmost(QWidget*) {}
void Helpers::Wait_For_VSync() {}
QString Helpers::Get_Field(const QString&, int, const QString&) { return QStringLiteral("N/A"); }
void Helpers::Open_With_Shell(QWidget*, const QString&, int, int) {}

#include "services/Settings.h"

#include "services/TextUtil.h"

Option_Type::Option_Type() : Name(TextUtil::nulText(32)), Value(TextUtil::nulText(16)) {}
void Option_Type::setName(const QString& s) { Name = TextUtil::fixedText(s, 32); }
void Option_Type::setValue(const QString& s) { Value = TextUtil::fixedText(s, 16); }

Settings::Settings() = default;
void Settings::Init_Alarm_Sound_Files() {}
void Settings::Init_Options() {}
QString Settings::Get_Option_List(const QString&) const { return QStringLiteral("N/A"); }
void Settings::Load_Options() {}
void Settings::Save_Options() {}
void Settings::Apply_Options() {}
QString Settings::alarmSoundFile() const { return Alarm_Sound_Files[0]; }

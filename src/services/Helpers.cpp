// Small shared helpers over the platform seams: clock, sound, shell, z-order, retrace port.
#include "services/Helpers.h"

#include <QElapsedTimer>

#include "platform/Clock.h"
#include "platform/PortReader.h"
#include "platform/ShellOpener.h"
#include "platform/SoundPlayer.h"
#include "platform/WindowZOrder.h"
#include "services/ServicesLog.h"
#include "services/TextUtil.h"

Helpers::Helpers(Clock& c, SoundPlayer& s, ShellOpener& sh, PortReader& p)
    : clock(c), sound(s), shell(sh), port(p) {}

QString Helpers::Get_GMT_Time() const {
    return TextUtil::timeTag(clock.now().time());
}

int Helpers::Get_Day_Seconds() const {
    const QTime t = clock.now().time();
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

QString Helpers::Get_Time_Str() const {
    return TextUtil::clockText(clock.now().time());
}

void Helpers::Play_Sound(const QString& fileName) {
    sound.play(fileName);
}

void Helpers::Stop_Sound() {
    sound.stop();
}

void Helpers::Set_Window_Topmost(QWidget* window) {
    if (window) WindowZOrder::setTopmost(window, true);
}

void Helpers::Set_Window_Not_Topmost(QWidget* window) {
    if (window) WindowZOrder::setTopmost(window, false);
}

void Helpers::Wait_For_VSync() {
    if (!port.available()) return;
    // Bit 3 of the status register is set during the vertical retrace. The paint must never
    // hang on a register that does not change, so both loops share a one-frame limit.
    constexpr uint8_t retrace = 8;
    QElapsedTimer elapsed;
    elapsed.start();
    while (port.read(VgaStatusPort) & retrace)
        if (elapsed.hasExpired(VSyncLimitMs)) return;
    while (!(port.read(VgaStatusPort) & retrace))
        if (elapsed.hasExpired(VSyncLimitMs)) return;
}

QString Helpers::Get_Field(const QString& record, int n, const QString& separator) {
    static const QString missing = QStringLiteral("N/A");
    if (record.isEmpty() || n < 0) return missing;
    if (separator.isEmpty()) return n == 0 ? TextUtil::trimBlanks(record) : missing;
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype sep = record.indexOf(separator, start);
        if (sep < 0) return missing;
        start = sep + separator.size();
    }
    qsizetype end = record.indexOf(separator, start);
    if (end < 0) end = record.size();
    return TextUtil::trimBlanks(record.mid(start, end - start));
}

void Helpers::Open_With_Shell(QWidget* owner, const QString& target, int showCommand, int mode) {
    Q_UNUSED(owner);
    Q_UNUSED(showCommand);
    if (mode != 0) {
        qCWarning(lcServices) << "Open_With_Shell: unknown mode" << mode;
        return;
    }
    // The opener has logged the refused target's kind; the target itself may carry a token.
    if (!shell.open(target)) qCInfo(lcServices) << "link not opened: not a web address";
}

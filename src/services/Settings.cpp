// The settings table, its file corvane.ini and the three option flags taken from it.
#include "services/Settings.h"

#include <QFile>
#include <QSaveFile>
#include <limits>

#include "platform/MessagePump.h"
#include "services/ServicesLog.h"
#include "services/TextUtil.h"

Option_Type::Option_Type() : Name(TextUtil::nulText(32)), Value(TextUtil::nulText(16)) {}
void Option_Type::setName(const QString& s) {
    Name = TextUtil::fixedText(s, 32);
}
void Option_Type::setValue(const QString& s) {
    Value = TextUtil::fixedText(s, 16);
}

namespace {

bool isOptionKind(QChar c) {
    return c == QLatin1Char('$') || c == QLatin1Char('#') || c == QLatin1Char('@');
}

// The next line of 8-bit file contents from pos: a line ends at CR LF or at a lone CR. A lone
// LF belongs to its line, as the file format has it.
QByteArray nextLine(const QByteArray& data, qsizetype& pos) {
    const qsizetype cr = data.indexOf('\r', pos);
    const qsizetype end = cr < 0 ? data.size() : cr;
    QByteArray line = data.mid(pos, end - pos);
    pos = end;
    if (cr >= 0) {
        ++pos;
        if (pos < data.size() && data[pos] == '\n') ++pos;
    }
    return line;
}

// The whole number of a flag's text; one that does not fit 32 bits counts as 0 (off, first
// sound) rather than being cut to arbitrary low bits.
qint64 flagNumber(const QString& value) {
    const qint64 v = TextUtil::wholeNumber(value);
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
        qCWarning(lcServices) << "settings value out of range, taken as 0:"
                              << TextUtil::trimBlanks(value);
        return 0;
    }
    return v;
}

}  // namespace

Settings::Settings() = default;

void Settings::Init_Alarm_Sound_Files() {
    Alarm_Sound_Files = {QStringLiteral("coo-coo.wav"), QStringLiteral("synthetic.wav"),
                         QStringLiteral("bell.wav"), QStringLiteral("big-bell.wav")};
}

void Settings::Init_Options() {
    Options[RowAccessibility].setName(QStringLiteral("Accessibility"));
    Options[RowAccessibility].setValue(QString());
    Options[RowScreenBlinking].setName(QStringLiteral("#Screen Blinking"));
    Options[RowScreenBlinking].setValue(QStringLiteral("0"));
    Options[RowTalkingAlerts].setName(QStringLiteral("#Talking Alerts"));
    Options[RowTalkingAlerts].setValue(QStringLiteral("0"));
    Options[RowSetAlarm].setName(QStringLiteral("Set Alarm"));
    Options[RowSetAlarm].setValue(QString());
    Options[RowAlarmSound].setName(QStringLiteral("@Alarm Sound"));
    Options[RowAlarmSound].setValue(QStringLiteral("0"));
}

QString Settings::Get_Option_List(const QString& name) const {
    if (name == QLatin1String("Alarm Sound"))
        return QStringLiteral("[Default 1:CooCoo]|[2:Synthetic]|[3:Chime]|[4:Big Chime]");
    return QStringLiteral("N/A");
}

void Settings::Load_Options() {
    lastFileError.clear();
    {
        // Opening for reading and writing creates an empty file when none exists. A file that
        // exists but cannot be opened for writing may still be read.
        QFile create(fileName);
        if (!create.open(QIODevice::ReadWrite))
            qCDebug(lcServices) << "settings file not writable:" << create.errorString();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        lastFileError = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        qCWarning(lcServices).noquote() << lastFileError << "- the defaults stay";
        return;
    }
    // Read in one go, so a handler that runs while the messages are pumped below (and may save
    // the table) cannot interleave with the reading.
    QByteArray data = file.read(MaxFileBytes);
    if (file.error() != QFileDevice::NoError) {
        lastFileError = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        qCWarning(lcServices).noquote() << lastFileError << "- the defaults stay";
        return;
    }
    if (!file.atEnd()) {
        // Only whole lines count: a line cut by the bound could read as another value.
        qCWarning(lcServices) << "settings file larger than" << MaxFileBytes
                              << "bytes; the rest is not read";
        const qsizetype lastCr = data.lastIndexOf('\r');
        data.truncate(lastCr < 0 ? 0 : lastCr + 1);
    }
    file.close();

    int n = 0;
    int lines = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        MessagePump::pumpOnce();
        if (n >= FileRows) break;
        if (++lines > MaxFileLines) {
            qCWarning(lcServices) << "settings file has more than" << MaxFileLines
                                  << "lines; the rest is not read";
            break;
        }
        const QString line = QString::fromLatin1(nextLine(data, pos));
        // An empty line has no first character: it takes no row and ends nothing.
        if (line.isEmpty()) continue;
        if (line[0] == QChar(0)) break;
        loadLine(line, n);
    }
}

void Settings::loadLine(const QString& line, int& n) {
    Option_Type& rec = Options[n];
    if (isOptionKind(line[0])) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // A kind line without "=" takes no row; at the first row the counter still moves on.
            if (n == 0) n = 1;
            return;
        }
        const qsizetype eq2 = line.indexOf(QLatin1Char('='), eq + 1);
        rec.setName(line.left(eq));
        rec.setValue(eq2 < 0 ? line.mid(eq + 1) : line.mid(eq + 1, eq2 - eq - 1));
    } else {
        QString header = line;
        header.remove(QLatin1Char('['));
        header.remove(QLatin1Char(']'));
        rec.setName(header);
    }
    ++n;
}

void Settings::Save_Options() {
    lastFileError.clear();
    QByteArray out;
    for (int i = 0; i < FileRows; ++i) {
        const Option_Type& rec = Options[i];
        if (rec.Name.isEmpty() || rec.Name[0] == QChar(0)) break;
        QString line;
        if (isOptionKind(rec.Name[0]))
            line =
                TextUtil::trimBlanks(rec.Name) + QLatin1Char('=') + TextUtil::trimBlanks(rec.Value);
        else
            line = QLatin1Char('[') + TextUtil::trimBlanks(rec.Name) + QLatin1Char(']');
        out += line.toLatin1();
        out += "\r\n";
    }
    // Written aside and renamed into place, so a failed write leaves the old file whole.
    QSaveFile file(fileName);
    // A folder we may not create files in, holding a file we may write, is still written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        lastFileError = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
        qCWarning(lcServices).noquote() << lastFileError;
    }
}

void Settings::Apply_Options() {
    Opt_Screen_Blinking = static_cast<uint8_t>(flagNumber(Options[RowScreenBlinking].Value) & 1);
    Opt_Talking_Alerts = static_cast<uint8_t>(flagNumber(Options[RowTalkingAlerts].Value) & 1);
    Opt_Alarm_Sound = static_cast<uint8_t>(flagNumber(Options[RowAlarmSound].Value) & 255);
}

int Settings::alarmSoundIndex() const {
    return Opt_Alarm_Sound < Alarm_Sound_Files.size() ? Opt_Alarm_Sound : 0;
}

QString Settings::alarmSoundFile() const {
    return Alarm_Sound_Files[alarmSoundIndex()];
}

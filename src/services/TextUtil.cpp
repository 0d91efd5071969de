#include "services/TextUtil.h"

#include <cmath>
#include <limits>

namespace TextUtil {

QString fixedText(const QString& s, int n) {
    if (s.size() >= n) return s.left(n);
    return s + QString(n - s.size(), QLatin1Char(' '));
}

QString nulText(int n) {
    return QString(n, QChar(0));
}

double leadingNumber(const QString& s) {
    QString digits;
    bool negative = false, seenSign = false, seenPoint = false, seenDigit = false;
    for (QChar c : s) {
        if (c == QLatin1Char(' ')) continue;
        if (c == QLatin1Char('-') && !seenSign && !seenDigit && !seenPoint) {
            negative = true;
            seenSign = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            digits += c;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            seenDigit = true;
            digits += c;
        } else {
            break;
        }
        seenSign = true;  // a sign may only come first
    }
    if (!seenDigit) return 0.0;
    if (digits.startsWith(QLatin1Char('.'))) digits.prepend(QLatin1Char('0'));
    bool ok = false;
    double v = digits.toDouble(&ok);
    // A digit run too long for a double overflows to infinity; roundHalfEven clamps it.
    if (!ok && !std::isinf(v)) return 0.0;
    return negative ? -v : v;
}

qint64 roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lim = 9.2e18;
    if (v >= lim) return std::numeric_limits<qint64>::max();
    if (v <= -lim) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::nearbyint(v));  // default rounding mode: ties to even
}

qint64 wholeNumber(const QString& s) {
    return roundHalfEven(leadingNumber(s));
}

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

QString replaceAll(QString s, const Replacements& list) {
    for (const auto& [from, to] : list) {
        if (!from.isEmpty()) s.replace(from, to, Qt::CaseSensitive);
    }
    return s;
}

static QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString timeTag(const QTime& t) {
    return two(t.hour()) + QLatin1Char('h') + two(t.minute()) + QStringLiteral("GMT");
}

QString clockText(const QTime& t) {
    return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

}  // namespace TextUtil

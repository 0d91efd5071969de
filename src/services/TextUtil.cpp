/*
 * Text helpers shared by the services: fixed-width padding, reading the number at the start of a
 * text, rounding to whole numbers, trimming blanks, ordered replacements and clock strings.
 * wholeNumber chains leadingNumber into roundHalfEven.
 */
#include "services/TextUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace TextUtil {

// Cuts or pads with blanks to exactly n characters. For example, fixedText("ab", 4) gives "ab  ".
QString fixedText(const QString& s, int n) {
    if (s.size() >= n) return s.left(n);
    return s + QString(n - s.size(), QLatin1Char(' '));
}

QString nulText(int n) {
    return QString(n, QChar(0));
}

// Blanks, and optionally tabs and line feeds, are skipped anywhere in the text. A '-' counts only
// before anything else, and a second '.' ends the number. For example, " -1 2.5.3" reads as -12.5.
double leadingNumber(const QString& s, bool skipTabsAndLineFeeds) {
    std::string digits;
    bool negative = false, started = false, seenPoint = false, seenDigit = false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u' ' || (skipTabsAndLineFeeds && (u == u'\t' || u == u'\n'))) continue;
        if (u == u'-' && !started) {
            negative = true;
        } else if (u == u'.' && !seenPoint) {
            seenPoint = true;
            digits += '.';
        } else if (u >= u'0' && u <= u'9') {
            seenDigit = true;
            digits += static_cast<char>(u);
        } else {
            break;
        }
        started = true;  // a sign may only come first
    }
    if (!seenDigit) return 0.0;
    // A lone point at either end is made explicit: ".5" becomes "0.5" and "3." becomes "3".
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    if (digits.back() == '.') digits.pop_back();
    double v = 0.0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Only absurdly long digit runs get here: too many integer digits overflow (infinity,
        // which roundHalfEven clamps), too many leading zeros after the point underflow.
        const auto point = digits.find('.');
        const auto intDigits = digits.substr(0, point).find_first_not_of('0');
        v = intDigits == std::string::npos ? 0.0 : HUGE_VAL;
    }
    return negative ? -v : v;
}

qint64 roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    // 9.2e18 lies just below 2^63, so values beyond it clamp to the qint64 limits instead of
    // overflowing the cast.
    constexpr double lim = 9.2e18;
    if (v >= lim) return std::numeric_limits<qint64>::max();
    if (v <= -lim) return std::numeric_limits<qint64>::min();
    // For example, 2.5 rounds to 2 and 3.5 rounds to 4.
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

// Replacements run in list order, each on the result of the one before. Entries with an empty
// search text are skipped.
QString replaceAll(QString s, const Replacements& list) {
    for (const auto& [from, to] : list) {
        if (!from.isEmpty()) s.replace(from, to, Qt::CaseSensitive);
    }
    return s;
}

// Zero-pads to two digits: 7 gives "07".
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

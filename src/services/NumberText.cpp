/*
 * Turns doubles into the calculators' texts and reads typed numbers back. digits15 first rounds a
 * value to 15 significant digits using std::to_chars, giving a digit string and an exponent.
 * fourDecimals and general then lay those digits out as text. fourDecimals rounds on the digit
 * string itself, so the rounding never passes through binary arithmetic. Reading goes through
 * TextUtil::leadingNumber, and roundFourDecimals chains fourDecimals into readNumber.
 */
#include "services/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "services/TextUtil.h"

namespace NumberText {

namespace {

// The decimal digits of |v| rounded to 15 significant digits and the power of ten of the first.
struct Digits15 {
    std::string digits;  // exactly 15 characters
    int exponent = 0;
};

// Scientific form with precision 14 gives one digit before the point and 14 after, so 15 in all.
// For example, 1234.5 becomes "1.23450000000000e+03", which yields digits "123450000000000" and
// exponent 3. Both callers handle zero before calling this.
Digits15 digits15(double v) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);  // "d.dddddddddddddde+XX"
    Digits15 d;
    auto e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

QString nonFinite(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

// Adds one to the last digit of a string of decimal digits; may grow it by one digit.
void incrementDigits(std::string& s) {
    // Carries leftwards over each '9'. For example, "2999" becomes "3000", and "9999" runs past
    // the front and becomes "10000".
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return;
        }
    }
    s.insert(s.begin(), '1');
}

}  // namespace

double readNumber(const QString& s) {
    return TextUtil::leadingNumber(s, /*skipTabsAndLineFeeds=*/true);
}

QString fourDecimals(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0.0) return QStringLiteral(".0000");
    Digits15 d = digits15(v);
    std::string intPart, frac;
    if (d.exponent >= 0) {
        const size_t intLen = static_cast<size_t>(d.exponent) + 1;
        if (intLen >= d.digits.size()) {
            intPart = d.digits + std::string(intLen - d.digits.size(), '0');
        } else {
            intPart = d.digits.substr(0, intLen);
            frac = d.digits.substr(intLen);
        }
    } else {
        // Below 1, leading zeros fill the gap before the digits. For example, 0.00123 has exponent
        // -3, so frac is "00" followed by "123…".
        frac = std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    // The sign is applied only at the end, so rounding up the magnitude here rounds half away from
    // zero. For example, 2.71828 gives frac "71828…", whose fifth digit '8' rounds "27182" up to
    // "27183", shown as "2.7183".
    bool roundUp = frac.size() > 4 && frac[4] >= '5';
    if (frac.size() > 4) frac.resize(4);
    frac.resize(4, '0');
    std::string all = intPart + frac;
    if (roundUp) incrementDigits(all);
    intPart = all.substr(0, all.size() - 4);
    frac = all.substr(all.size() - 4);
    // Leading zeros go, so 0.5 shows as ".5000" with no zero before the point.
    intPart.erase(0, intPart.find_first_not_of('0'));
    if (intPart.find_first_not_of('0') == std::string::npos) intPart.clear();
    // A value that rounds to zero is zero: no sign before ".0000".
    const bool zero = intPart.empty() && frac == "0000";
    std::string out = (v < 0 && !zero ? "-" : "") + intPart + "." + frac;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

double roundFourDecimals(double v) {
    if (!std::isfinite(v)) return v;
    // Gives the value the pattern displays. For example, 1.23456 becomes "1.2346" and then 1.2346.
    return readNumber(fourDecimals(v));
}

QString general(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0.0) return QStringLiteral("0");
    Digits15 d = digits15(v);
    std::string digits = d.digits;
    // Trailing zeros go, so 2.5 keeps the digits "25".
    digits.erase(digits.find_last_not_of('0') + 1);  // never empty: the first digit is not 0
    std::string out = v < 0 ? "-" : "";
    // The exponent always has at least two digits. For example, 1.5e20 becomes "1.5E+20", and
    // 2e-16 becomes "2E-16".
    if (d.exponent >= 15 || d.exponent < -15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) out += "0";
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        const size_t intLen = static_cast<size_t>(d.exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    } else {
        // For example, 0.05 has exponent -2, which gives "0." + "0" + "5".
        out += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace NumberText

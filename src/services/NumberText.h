#pragma once
// The calculators' number texts: reading a typed price, the four-decimal result pattern and the
// general text of a number. "." is always the decimal point, whatever the locale.
#include <QString>

namespace NumberText {

// The decimal number at the start of a text: an optional "-", digits, at most one "." and more
// digits; blanks, tabs and line feeds are skipped wherever they stand and reading stops at the
// first character that cannot continue the number (so "1e5" is 1 and "0x10" is 0). 0 when the
// text does not start with a number.
double readNumber(const QString& s);

// The result pattern "######.0000": 15 significant digits first, then exactly four decimals
// rounded half away from zero, no leading zero before the point (".5000"), "-" for a negative
// value. A value that rounds to zero shows ".0000". NaN and infinities give "NaN", "Inf", "-Inf".
QString fourDecimals(double v);

// readNumber(fourDecimals(v)): the value the result pattern shows.
double roundFourDecimals(double v);

// The general text: 15 significant digits, plain decimal form without trailing zeros or a
// lonely point, "0" before the point below 1 ("0.5"), "0" for zero. Magnitudes from 1e15 up and
// below 1e-15 take an exponent ("1.5E+20", "2E-16"). NaN and infinities give "NaN", "Inf", "-Inf".
QString general(double v);

}  // namespace NumberText

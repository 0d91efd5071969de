#pragma once
// Text and number helpers shared by every module.
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

namespace TextUtil {

// A fixed-length text: s cut to n characters or padded with blanks.
QString fixedText(const QString& s, int n);
// A fixed-length text before its first assignment: n NUL characters.
QString nulText(int n);

// The leading number of a text: blanks skipped anywhere, an optional "-", digits, at most one
// "." and more digits; reading stops at the first character that cannot continue the number.
// 0 when the text does not begin with a number ("N/A", ""). The calculators' price boxes skip
// tabs and line feeds as well (NumberText::readNumber); everything else skips blanks only.
double leadingNumber(const QString& s, bool skipTabsAndLineFeeds = false);
// Nearest whole number, a half going to the even neighbour; NaN gives 0 and values outside the
// 64-bit range are clamped to it.
qint64 roundHalfEven(double v);
// roundHalfEven(leadingNumber(s)).
qint64 wholeNumber(const QString& s);

// Removes the blank character (U+0020) at both ends; tabs and NULs stay.
QString trimBlanks(const QString& s);

using Replacements = QList<QPair<QString, QString>>;
// Each replacement in order, every occurrence left to right, case-sensitive; inserted text is
// not searched again by the same replacement.
QString replaceAll(QString s, const Replacements& list);

// "14h30GMT" from a time of day (hours 00 to 23, the seconds dropped).
QString timeTag(const QTime& t);
// "09:05:07".
QString clockText(const QTime& t);

}  // namespace TextUtil

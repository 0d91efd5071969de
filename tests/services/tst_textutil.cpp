// The shared text and number helpers: leading number, half-to-even, blank trimming, fixed
// texts, ordered replacements and the clock texts.
#include <QTest>
#include <limits>

#include "services/TextUtil.h"

// Each `*_data` slot builds a table whose columns the matching slot fetches by name and type.
// Every row then runs as its own case, so a new case is just a new row.
class TstTextUtil : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void wholeNumber_data();
    void wholeNumber();
    void roundHalfEvenLimits();
    void trimBlanks_data();
    void trimBlanks();
    void fixedText();
    void replaceAll_data();
    void replaceAll();
    void clockTexts();
};

// Taken together, these rows fix the reading rule. A space is skipped wherever it stands, a minus
// counts only before the first digit, and one point is taken. Reading stops at the first other
// character, and text with no digit gives 0. Example: "1 2.5" reads as 12.5.
void TstTextUtil::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("N/A") << "N/A" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("minus only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("negative") << "-1.25" << -1.25;
    QTest::newRow("blanks around") << "  1  " << 1.0;
    QTest::newRow("blanks inside digits") << "1 2.5" << 12.5;
    QTest::newRow("blank after minus") << " - 3" << -3.0;
    // The second point ends the read, so "1.2.3" stops after "1.2".
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("letters end") << "12abc" << 12.0;
    QTest::newRow("letter first") << "abc12" << 0.0;
    // A plus, like a letter or a second minus, ends the read before any digit, so the result is 0
    // rather than 5.
    QTest::newRow("plus is no sign") << "+5" << 0.0;
    QTest::newRow("double minus") << "--5" << 0.0;
    QTest::newRow("minus after digits ends") << "5-3" << 5.0;
    // Only the space character counts as a blank, so a leading tab ends the read at once.
    QTest::newRow("tab is not a blank") << "\t5" << 0.0;
    // An exponent letter and a comma end the read like any letter, leaving only the digits before
    // them.
    QTest::newRow("exponent not read") << "1e5" << 1.0;
    QTest::newRow("comma not a point") << "1,5" << 1.0;
}

void TstTextUtil::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TextUtil::leadingNumber(text), expected);
}

// The text goes through the same leading-number read and is then rounded half to even. Only exact
// halves go to the even neighbour: 2.5 and -2.5 go to 2 and -2, and 3.5 goes to 4. A value just
// past the half, such as 2.51, rounds normally.
void TstTextUtil::wholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.5 to even 2") << "2.5" << qint64(2);
    QTest::newRow("3.5 to even 4") << "3.5" << qint64(4);
    QTest::newRow("0.5 to 0") << "0.5" << qint64(0);
    QTest::newRow("1.5 to 2") << "1.5" << qint64(2);
    QTest::newRow("-2.5 to -2") << "-2.5" << qint64(-2);
    QTest::newRow("-3.5 to -4") << "-3.5" << qint64(-4);
    QTest::newRow("2.51 up") << "2.51" << qint64(3);
    QTest::newRow("2.49 down") << "2.49" << qint64(2);
    QTest::newRow("N/A") << "N/A" << qint64(0);
    // Fifteen nines must come back exact, not merely close.
    QTest::newRow("15 digits") << "999999999999999" << qint64(999999999999999LL);
    // Four hundred nines are far past the qint64 range. The result must pin to the largest qint64
    // rather than wrap or turn negative.
    QTest::newRow("huge clamps") << QString(400, QLatin1Char('9'))
                                 << std::numeric_limits<qint64>::max();
    QTest::newRow("huge negative clamps")
        << "-" + QString(400, QLatin1Char('9')) << std::numeric_limits<qint64>::min();
}

void TstTextUtil::wholeNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(TextUtil::wholeNumber(text), expected);
}

// NaN gives 0, and each infinity pins to the matching qint64 end. These are the same limits as the
// 400-digit rows.
void TstTextUtil::roundHalfEvenLimits() {
    QCOMPARE(TextUtil::roundHalfEven(std::numeric_limits<double>::quiet_NaN()), qint64(0));
    QCOMPARE(TextUtil::roundHalfEven(std::numeric_limits<double>::infinity()),
             std::numeric_limits<qint64>::max());
    QCOMPARE(TextUtil::roundHalfEven(-std::numeric_limits<double>::infinity()),
             std::numeric_limits<qint64>::min());
}

// Only U+0020 is removed, and only from the two ends. Tab, NUL, CR, LF and the non-breaking space
// all stay and stop the trim where they stand.
void TstTextUtil::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both ends") << "  a b  "
                               << "a b";
    QTest::newRow("tabs stay") << "\ta\t"
                               << "\ta\t";
    QTest::newRow("NUL stays") << QString(QChar(0)) + " a " + QChar(0)
                               << QString(QChar(0)) + " a " + QChar(0);
    // Spaces outside a NUL are removed, and the NUL itself stays.
    QTest::newRow("blank outside NUL goes") << QString(" ") + QChar(0) + " " << QString(QChar(0));
    // The space after CR LF goes, then LF stops the trim, so the line break stays.
    QTest::newRow("line break stays") << " a\r\n "
                                      << "a\r\n";
    QTest::newRow("all blanks") << "    "
                                << "";
    QTest::newRow("non-breaking space stays")
        << QString(QChar(0xA0)) + "a" << QString(QChar(0xA0)) + "a";
}

void TstTextUtil::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextUtil::trimBlanks(text), expected);
}

// `fixedText` pads with spaces or cuts so the result is exactly n characters, even for empty
// input. `nulText` gives n NUL characters.
void TstTextUtil::fixedText() {
    QCOMPARE(TextUtil::fixedText("abc", 5), QString("abc  "));
    QCOMPARE(TextUtil::fixedText("abcdefg", 5), QString("abcde"));
    QCOMPARE(TextUtil::fixedText("", 3), QString("   "));
    QCOMPARE(TextUtil::nulText(4), QString(4, QChar(0)));
}

// Each pair replaces every match, case-sensitively, scanning left to right. Pairs apply in list
// order, each on the previous output, and a pair with an empty pattern is skipped.
void TstTextUtil::replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextUtil::Replacements>("list");
    QTest::addColumn<QString>("expected");
    using R = TextUtil::Replacements;
    QTest::newRow("every occurrence") << "a-b-c" << R{{"-", "+"}} << "a+b+c";
    QTest::newRow("case-sensitive") << "USD usd" << R{{"USD", "(U S)(D)"}} << "(U S)(D) usd";
    // Each "a" becomes "aa", giving "aaaa". The inserted text is not scanned again, so the loop
    // ends.
    QTest::newRow("inserted text not searched again") << "aa" << R{{"a", "aa"}} << "aaaa";
    // In "aaa", the match at 0 takes two characters. The last "a" alone does not match, so the
    // result is "ba".
    QTest::newRow("left to right, no overlap") << "aaa" << R{{"aa", "b"}} << "ba";
    // Each replacement works on the result of the one before: the unescape order of the
    // message line turns "\\SQ" into "'".
    QTest::newRow("order matters")
        << "x~y\\\\SQz" << R{{"~", "\\SQ"}, {"\\\\", "\\"}, {"\\SQ", "'"}} << "x'y'z";
    // "ab" first becomes "bb", and then both b's become c.
    QTest::newRow("later sees earlier output") << "ab" << R{{"a", "b"}, {"b", "c"}} << "cc";
    QTest::newRow("empty pattern ignored") << "ab" << R{{"", "x"}} << "ab";
}

void TstTextUtil::replaceAll() {
    QFETCH(QString, text);
    QFETCH(TextUtil::Replacements, list);
    QFETCH(QString, expected);
    QCOMPARE(TextUtil::replaceAll(text, list), expected);
}

// `timeTag` gives a two-digit hour, "h", two-digit minute and "GMT", dropping the seconds.
// `clockText` gives hh:mm:ss with leading zeros.
void TstTextUtil::clockTexts() {
    QCOMPARE(TextUtil::timeTag(QTime(7, 5, 42)), QString("07h05GMT"));
    QCOMPARE(TextUtil::timeTag(QTime(23, 59, 59)), QString("23h59GMT"));
    QCOMPARE(TextUtil::clockText(QTime(9, 5, 7)), QString("09:05:07"));
    QCOMPARE(TextUtil::clockText(QTime(0, 0, 0)), QString("00:00:00"));
}

QTEST_GUILESS_MAIN(TstTextUtil)
#include "tst_textutil.moc"

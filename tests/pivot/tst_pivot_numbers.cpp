// The calculators' number texts: reading a price, the four-decimal pattern, the general text.
#include <QtTest>
#include <cmath>
#include <limits>

#include "services/NumberText.h"

// Only NumberText's static functions are tested, so no window or client is built and
// QTEST_GUILESS_MAIN is enough.
class TestPivotNumbers : public QObject {
    Q_OBJECT
private slots:
    void readNumber_data();
    void readNumber();
    void fourDecimals_data();
    void fourDecimals();
    void roundedValueShowsTheSameText();
    void general_data();
    void general();
    void anyTextReadsToAFiniteNumber();
};

// The rows fit a reading that skips blanks, tabs and line feeds, takes one leading minus, digits
// and one point, and stops at any other character; what comes before the stop is the value.
void TestPivotNumbers::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("minus point") << "-.5" << -0.5;
    QTest::newRow("minus inside stops") << "5-3" << 5.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters stop") << "12abc" << 12.0;
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("no exponent, capital") << "2.5E+300" << 2.5;
    QTest::newRow("no hex prefix") << "0x10" << 0.0;
    QTest::newRow("no octal prefix") << "&O17" << 0.0;
    // Once the blank, tab and line feed are skipped, the digits 1, 2, 3 and 4 form 1234.
    QTest::newRow("blanks, tabs, line feeds skipped") << " 1 2\t3\n4" << 1234.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("double minus") << "--5" << 0.0;
    QTest::newRow("plus is no sign") << "+5" << 0.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("not a number") << "N/A" << 0.0;
    QTest::newRow("comma is no point") << "1,5" << 1.0;
    // Fourteen digits, the longest a price box holds, are read exactly.
    QTest::newRow("fourteen digits") << "99999999999999" << 99999999999999.0;
    // The texts that fourDecimals and general produce read back to their values.
    QTest::newRow("result text") << "-1.2500" << -1.25;
    QTest::newRow("general text") << "0.5" << 0.5;
}

void TestPivotNumbers::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumberText::readNumber(text), value);
}

void TestPivotNumbers::fourDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 15 significant digits come first: these two would round down from their exact value.
    QTest::newRow("L3 of the Camarilla example") << 109.18124999999999 << "109.1813";
    QTest::newRow("M3 of the fourth example") << 1.2322499999999998 << "1.2323";
    QTest::newRow("half away from zero") << 1.00005 << "1.0001";
    QTest::newRow("negative half away from zero") << -1.00005 << "-1.0001";
    QTest::newRow("below half") << 1.00004999 << "1.0000";
    // The carry runs through every digit: 9.99995 becomes 10.0000.
    QTest::newRow("carry into the integer part") << 9.99995 << "10.0000";
    QTest::newRow("carry to one") << 0.99995 << "1.0000";
    QTest::newRow("no leading zero") << 0.5 << ".5000";
    QTest::newRow("zero") << 0.0 << ".0000";
    // Negative zero and a tiny negative lose their sign, so -0.00001 shows as .0000.
    QTest::newRow("negative zero") << -0.0 << ".0000";
    QTest::newRow("tiny negative rounds to zero") << -0.00001 << ".0000";
    QTest::newRow("negative below one") << -0.5 << "-.5000";
    QTest::newRow("negative whole") << -3.0 << "-3.0000";
    // The integer part is written out whole, without group separators.
    QTest::newRow("every integer digit, no grouping") << 1234567.1 << "1234567.1000";
    QTest::newRow("fourteen-digit level") << 299999999999997.0 << "299999999999997.0000";
    QTest::newRow("small") << 0.00012345 << ".0001";
    // Values that are not finite get the texts NaN, Inf and -Inf.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Inf";
}

void TestPivotNumbers::fourDecimals() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::fourDecimals(value), text);
}

// roundFourDecimals gives a double that shows the same text and equals that text read back; for
// example 109.18124999999999 becomes exactly 109.1813.
void TestPivotNumbers::roundedValueShowsTheSameText() {
    const double samples[] = {109.18124999999999, 1.2322499999999998, -3.33333333, 0.1 + 0.2,
                              123456789.98765,    -0.00005,           7.0};
    for (double v : samples) {
        const double r = NumberText::roundFourDecimals(v);
        QCOMPARE(NumberText::fourDecimals(r), NumberText::fourDecimals(v));
        QCOMPARE(r, NumberText::readNumber(NumberText::fourDecimals(v)));
    }
    QCOMPARE(NumberText::roundFourDecimals(109.18124999999999), 109.1813);
}

// The rows fit 15 significant digits with trailing zeros dropped and a leading zero kept, in plain
// form from 1E-15 up to just below 1E+15 and in exponent form outside that range.
void TestPivotNumbers::general_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("leading zero below one") << 0.5 << "0.5";
    QTest::newRow("no trailing zeros") << 1.2 << "1.2";
    QTest::newRow("whole, no point") << 100.0 << "100";
    QTest::newRow("negative") << -1.25 << "-1.25";
    // 0.1 + 0.2 is 0.30000000000000004, which at 15 digits shows as 0.3.
    QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("rounded to 15 digits") << 1.23456789012345678 << "1.23456789012346";
    QTest::newRow("largest plain") << 123456789012345.0 << "123456789012345";
    QTest::newRow("small plain") << -0.0001 << "-0.0001";
    QTest::newRow("smallest plain") << 1e-15 << "0.000000000000001";
    QTest::newRow("large takes an exponent") << 1e15 << "1E+15";
    QTest::newRow("large with digits") << 1.5e20 << "1.5E+20";
    // The largest double is rounded to 15 digits before its exponent is written.
    QTest::newRow("huge") << -1.7976931348623157e308 << "-1.79769313486232E+308";
    QTest::newRow("tiny") << 1e-16 << "1E-16";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Inf";
}

void TestPivotNumbers::general() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::general(value), text);
}

void TestPivotNumbers::anyTextReadsToAFiniteNumber() {
    // Whatever is pasted, the reading yields a number and both texts of it are defined.
    QRandomGenerator rng(1234);
    const QString alphabet = QStringLiteral("0123456789.-+eExX \t\n\r,abc\u00e9\u4e2d");
    for (int i = 0; i < 5000; ++i) {
        QString s;
        // bounded(20) gives lengths 0 to 19, too short for a run of digits to overflow a double.
        const int n = rng.bounded(20);
        for (int k = 0; k < n; ++k) s += alphabet[rng.bounded(alphabet.size())];
        const double v = NumberText::readNumber(s);
        QVERIFY2(std::isfinite(v), qPrintable(s));
        QVERIFY(!NumberText::fourDecimals(v).isEmpty());
        QVERIFY(!NumberText::general(v).isEmpty());
    }
    // Only a run of hundreds of digits leaves the range of the type.
    QVERIFY(std::isinf(NumberText::readNumber(QString(400, QLatin1Char('9')))));
    // A one in the 401st decimal place lies below the smallest denormal, so it reads as 0.
    QCOMPARE(NumberText::readNumber(QStringLiteral(".") + QString(400, QLatin1Char('0')) +
                                    QStringLiteral("1")),
             0.0);
}

QTEST_GUILESS_MAIN(TestPivotNumbers)
#include "tst_pivot_numbers.moc"

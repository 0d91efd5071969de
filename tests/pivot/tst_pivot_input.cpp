// The calculators' price boxes and formulas driven as the member drives them: typed keys as X
// delivers them, pasted text, and the levels that the Calculate button shows.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QtTest>
#include <cmath>

#include "PivotHarness.h"

// Each test function, and each data row of it, gets its own PivotHarness from init, so profile
// files or box texts left by one run never reach the next.
class TestPivotInput : public QObject {
    Q_OBJECT
private slots:
    // freshClient deletes ppt_profile.dat and ppt_c_profile.dat from the current folder before it
    // builds the client.
    void init() { h = freshClient(); }
    // Destroying the harness also destroys every form through forms.destroyAll, before the next
    // init builds new ones.
    void cleanup() { h.reset(); }

    void workedExamples_data();
    void workedExamples();
    void skippedCalculationKeepsBoxes_data();
    void skippedCalculationKeepsBoxes();
    void highBelowLow();

    void keyFilter_data();
    void keyFilter();
    void keyFilterInEveryPriceBox();
    void editingKeysAsXDeliversThem_data();
    void editingKeysAsXDeliversThem();
    void pastedTextIsReadNotFiltered();

private:
    std::unique_ptr<PivotHarness> h;
};

// ---------------------------------------------------------------- formulas through the boxes

void TestPivotInput::workedExamples_data() {
    // Each expected entry is split at its first '=' into a box object name and the text that box
    // must show. In the first row the pivot 1.2400 is (1.25 + 1.23 + 1.24) / 3, R1 1.2500 is 2 ×
    // 1.24 − 1.23, and M1 1.2250 lies halfway between S2 1.2200 and S1 1.2300.
    QTest::addColumn<bool>("camarilla");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("expected");  // "box=text"
    QTest::newRow("standard 1.25 1.23 1.24")
        << false << QStringList{"1.25", "1.23", "1.24"}
        << QStringList{"txtCPivot=1.2400", "txtR1=1.2500", "txtS1=1.2300", "txtR2=1.2600",
                       "txtS2=1.2200",     "txtR3=1.2700", "txtS3=1.2100", "txtM1=1.2250",
                       "txtM2=1.2350",     "txtM3=1.2450", "txtM4=1.2550"};
    // The range is 0.02: H4 1.2510 is the close 1.24 plus 0.02 × 1.1 / 2, H3 1.2455 adds 0.02 ×
    // 1.1 / 4, and the L levels mirror the H levels below the close.
    QTest::newRow("Camarilla 1.25 1.23 1.24")
        << true << QStringList{"1.25", "1.23", "1.24"}
        << QStringList{"txtCPivot=1.2400", "txtH4=1.2510", "txtH3=1.2455",
                       "txtH2=1.2437",     "txtH1=1.2418", "txtL1=1.2382",
                       "txtL2=1.2363",     "txtL3=1.2345", "txtL4=1.2290"};
    // L3 is 109.8 − 2.25 × 1.1 / 4 = 109.18125, whose double lies just under the half; the
    // four-decimal text still shows 109.1813.
    QTest::newRow("Camarilla 110.5 108.25 109.8")
        << true << QStringList{"110.5", "108.25", "109.8"}
        << QStringList{"txtCPivot=109.5167", "txtH4=111.0375", "txtH3=110.4188",
                       "txtH2=110.2125",     "txtH1=110.0063", "txtL1=109.5938",
                       "txtL2=109.3875",     "txtL3=109.1813", "txtL4=108.5625"};
    // M3 lies halfway between the pivot 1.228533… and R1 1.235967…, at 1.23225, another value
    // whose double falls just under the half.
    QTest::newRow("standard 1.2345 1.2211 1.23")
        << false << QStringList{"1.2345", "1.2211", "1.23"}
        << QStringList{"txtCPivot=1.2285", "txtR1=1.2360", "txtM3=1.2323"};
    // Values below one show no leading zero, as in .5000.
    QTest::newRow("standard .6 .4 .5")
        << false << QStringList{".6", ".4", ".5"}
        << QStringList{"txtCPivot=.5000", "txtR1=.6000", "txtS2=.3000"};
    // R3 is −2 + 2 × (−3 − (−4)) = 0, and it shows as .0000 without a sign.
    QTest::newRow("standard -2 -4 -3")
        << false << QStringList{"-2", "-4", "-3"}
        << QStringList{"txtCPivot=-3.0000", "txtR3=.0000", "txtS3=-6.0000"};
    // The key filter keeps a trailing point (see keyFilter), and the reading takes 12. as 12.
    QTest::newRow("typed 12. reads as 12")
        << false << QStringList{"12.", "10", "11"}
        << QStringList{"txtCPivot=11.0000", "txtR1=12.0000", "txtS1=10.0000"};
}

void TestPivotInput::workedExamples() {
    QFETCH(bool, camarilla);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, expected);
    // Both forms are driven through PivotCalcForm, whose boxes and buttons the harness helpers
    // use.
    PivotCalcForm* w = camarilla ? static_cast<PivotCalcForm*>(h->camarilla()) : h->standard();
    enterPrices(w, prices[0], prices[1], prices[2]);
    calculate(w);
    for (const QString& e : expected) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        // Checking the box first makes a missing name fail with that name rather than
        // dereferencing a null pointer.
        QVERIFY2(box(w, name), qPrintable(name));
        QCOMPARE(box(w, name)->text(), e.section(QLatin1Char('='), 1));
    }
    // The price boxes are not touched by the display.
    QCOMPARE(w->txtHigh->text(), prices[0]);
    // High and Close must keep their typed texts, so the display does not rewrite a price such as
    // 12. into a number text.
    QCOMPARE(w->txtClose->text(), prices[2]);
}

void TestPivotInput::skippedCalculationKeepsBoxes_data() {
    QTest::addColumn<QString>("low");
    // Every Low text here reads as zero (empty, a lone minus or point, zeros), and a zero price
    // makes Calculate skip the update.
    for (const char* s : {"", "0", "-", ".", "0.000", "-0"}) QTest::newRow(s) << QString(s);
}

void TestPivotInput::skippedCalculationKeepsBoxes() {
    QFETCH(QString, low);
    // Both forms run in the same harness, one after the other.
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        enterPrices(w, "1.25", "1.23", "1.24");
        calculate(w);
        // Only the boxes after the first three of numberBoxes are compared, so the retyped Low
        // text itself is left out.
        const QStringList before = texts(w->numberBoxes()).mid(3);
        // For the empty row typeInto only clears the box.
        typeInto(w->txtLow, low);
        calculate(w);
        QCOMPARE(texts(w->numberBoxes()).mid(3), before);
    }
}

void TestPivotInput::highBelowLow() {
    auto* s = h->standard();
    enterPrices(s, "1.23", "1.25", "1.24");
    calculate(s);
    QCOMPARE(s->txtR1->text(), QStringLiteral("1.2300"));  // R1 below S1, shown as it comes
    QCOMPARE(s->txtS1->text(), QStringLiteral("1.2500"));

    auto* c = h->camarilla();
    enterPrices(c, "1.25", "1.23", "1.24");
    calculate(c);
    // The levels computed with High above Low are kept here to compare with the swapped entry
    // below.
    const QStringList straight = texts(c->numberBoxes()).mid(3);
    enterPrices(c, "1.23", "1.25", "1.24");
    calculate(c);
    // Camarilla shows the same levels when High and Low are swapped, while the standard form shows
    // R1 under S1.
    QCOMPARE(texts(c->numberBoxes()).mid(3), straight);
}

// ---------------------------------------------------------------- input filter

void TestPivotInput::keyFilter_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");  // -1: whole text selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The rows fit a filter that takes a minus only into an empty box, one point per box, digits
    // anywhere, and at most 14 characters.
    QTest::newRow("minus, minus, point, digit") << "" << 0 << "--.5"
                                                << "-.5";
    QTest::newRow("no minus after digits") << "12" << 2 << "-"
                                           << "12";
    QTest::newRow("one point only") << "12" << 2 << ".."
                                    << "12.";
    QTest::newRow("no minus after point") << "." << 1 << "-"
                                          << ".";
    QTest::newRow("after minus: point and digits") << "-" << 1 << "-.7"
                                                   << "-.7";
    QTest::newRow("caret before digit: minus refused") << "5" << 0 << "-"
                                                       << "5";
    // Digits are taken at any caret position, even in front of a minus, which gives 7-.
    QTest::newRow("caret before minus: digit taken") << "-" << 0 << "7"
                                                     << "7-";
    // With the whole text selected the decision still looks at 12.5 as it stands, so minus and
    // point are refused although the selection would be replaced.
    QTest::newRow("selection: minus refused") << "12.5" << -1 << "-"
                                              << "12.5";
    QTest::newRow("selection: point refused") << "12.5" << -1 << "."
                                              << "12.5";
    QTest::newRow("selection: digit replaces") << "12.5" << -1 << "3"
                                               << "3";
    // Comma, plus, blank, letters, tab, equals sign and e are all refused.
    QTest::newRow("other characters") << "1" << 1 << ",+ aZ\t=e"
                                      << "1";
    // Fifteen digits are typed and the last is refused, leaving 14.
    QTest::newRow("fifteenth character refused") << "" << 0 << "123456789012345"
                                                 << "12345678901234";
    // At the limit a digit is still taken when it replaces a selection.
    QTest::newRow("full box with selection takes a digit") << "12345678901234" << -1 << "9"
                                                           << "9";
}

void TestPivotInput::keyFilter() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    auto* w = h->standard();
    // Only the High box is used here; keyFilterInEveryPriceBox repeats a shorter check in all
    // three boxes of both forms.
    QLineEdit* b = w->txtHigh;
    b->setText(start);
    b->setFocus();
    if (caret < 0)
        b->selectAll();
    else
        b->setCursorPosition(caret);
    // keyClicks sends each character as a synthetic key click carrying that character as its text.
    QTest::keyClicks(b, typed);
    QCOMPARE(b->text(), result);
}

void TestPivotInput::editingKeysAsXDeliversThem_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selFrom");  // caret position when selLen is 0
    QTest::addColumn<int>("selLen");
    // QList<XKey> can be a data column because the harness declares XKey as a metatype.
    QTest::addColumn<QList<XKey>>("keys");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("result");
    using K = QList<XKey>;
    // Home moves the caret from 3 to 0, so Delete removes the 1.
    QTest::newRow("Home, Delete") << "123" << 3 << 0 << K{XHome, XDelete} << ""
                                  << "23";
    // Delete at caret 1 removes the 2 and leaves the caret there, so the 9 lands between 1 and 3.
    QTest::newRow("Delete, then typing goes on there") << "123" << 1 << 0 << K{XDelete} << "9"
                                                       << "193";
    QTest::newRow("Delete at the end") << "123" << 3 << 0 << K{XDelete} << ""
                                       << "123";
    // The selection from 1, two long, is "2.", leaving 15.
    QTest::newRow("Delete a selection") << "12.5" << 1 << 2 << K{XDelete} << ""
                                        << "15";
    // After Delete the box is empty, so the minus is taken.
    QTest::newRow("Delete all selected, then minus") << "12.5" << 0 << 4 << K{XDelete} << "-"
                                                     << "-";
    QTest::newRow("keypad Delete") << "123" << 0 << 0 << K{XKeypadDelete} << ""
                                   << "23";
    QTest::newRow("Left, Delete") << "123" << 3 << 0 << K{XLeft, XDelete} << ""
                                  << "12";
    // Shift+Home from caret 2 selects "12".
    QTest::newRow("Shift+Home selects, Delete") << "123" << 2 << 0 << K{XShiftHome, XDelete} << ""
                                                << "3";
    QTest::newRow("Backspace") << "123" << 3 << 0 << K{XBackspace} << ""
                               << "12";
    QTest::newRow("Backspace at the start") << "123" << 0 << 0 << K{XBackspace} << ""
                                            << "123";
    // Backspace empties the box, so the point is taken.
    QTest::newRow("Backspace a selection") << "12.5" << 0 << 4 << K{XBackspace} << "."
                                           << ".";
    QTest::newRow("Home, End, Backspace") << "123" << 1 << 0 << K{XHome, XEnd, XBackspace} << ""
                                          << "12";
    // Enter, Escape and Ctrl+letters come with a control character: all discarded.
    QTest::newRow("control characters are discarded")
        << "12" << 1 << 0
        << K{XReturn, XKeypadEnter, XEscape, XCtrlI, XCtrlJ, XCtrlM, XCtrlU, XCtrlTab} << "5"
        << "152";
}

void TestPivotInput::editingKeysAsXDeliversThem() {
    QFETCH(QString, start);
    QFETCH(int, selFrom);
    QFETCH(int, selLen);
    QFETCH(QList<XKey>, keys);
    QFETCH(QString, typedAfter);
    QFETCH(QString, result);
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        // The Low box is left out here; High and Close carry the same filter.
        for (QLineEdit* b : {w->txtHigh, w->txtClose}) {
            b->setText(start);
            b->setFocus();
            if (selLen > 0)
                b->setSelection(selFrom, selLen);
            else
                b->setCursorPosition(selFrom);
            // Each key reaches the box with the text X gives it, not the bare code of a plain
            // synthetic click.
            for (const XKey& k : keys) pressAsX(b, k);
            // Typing after the keys shows where the caret was left.
            QTest::keyClicks(b, typedAfter);
            QCOMPARE(b->text(), result);
        }
    }
}

void TestPivotInput::keyFilterInEveryPriceBox() {
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        for (QLineEdit* b : {w->txtHigh, w->txtLow, w->txtClose}) {
            b->setFocus();
            // Here a, the second minus, the second point and x are refused: a-1-.2.x becomes -1.2.
            QTest::keyClicks(b, QStringLiteral("a-1-.2.x"));
            QCOMPARE(b->text(), QStringLiteral("-1.2"));
            // Return leaves the text unchanged, then Backspace removes the 2.
            QTest::keyClick(b, Qt::Key_Return);
            QTest::keyClick(b, Qt::Key_Backspace);
            QCOMPARE(b->text(), QStringLiteral("-1."));
            QTest::keyClick(b, Qt::Key_Left);  // keys without a character keep their effect
            // The caret now sits before the point, so Delete removes it.
            QTest::keyClick(b, Qt::Key_Delete);
            QCOMPARE(b->text(), QStringLiteral("-1"));
        }
    }
    // The handlers themselves: the shared decision on a given text.
    auto* s = h->standard();
    // With "-" already in Low, txtLow_KeyPress sets the code of a second minus to 0, which means
    // refused.
    s->txtLow->setText(QStringLiteral("-"));
    int code = '-';
    s->txtLow_KeyPress(code);
    QCOMPARE(code, 0);
    // 8, the Backspace code, comes back unchanged.
    code = 8;
    s->txtLow_KeyPress(code);
    QCOMPARE(code, 8);
    // Has_Digit is true only when the text holds a digit; a minus and a point alone do not count.
    QVERIFY(!PivotCalcForm::Has_Digit(QString()));
    QVERIFY(!PivotCalcForm::Has_Digit(QStringLiteral("-.")));
    QVERIFY(PivotCalcForm::Has_Digit(QStringLiteral("-.5")));
    QVERIFY(PivotCalcForm::Has_Digit(QStringLiteral("7")));
}

void TestPivotInput::pastedTextIsReadNotFiltered() {
    auto* w = h->standard();
    // Selecting everything first makes the paste replace the whole box.
    auto paste = [](QLineEdit* b, const QString& clip) {
        b->setFocus();
        b->selectAll();
        QGuiApplication::clipboard()->setText(clip);
        QTest::keySequence(b, QKeySequence::Paste);
    };
    paste(w->txtHigh, QStringLiteral("12abc"));
    // Letters surviving the paste show that pasted text skips the key filter; where no clipboard
    // works the box stays as it was and the test is skipped.
    if (w->txtHigh->text() != QStringLiteral("12abc")) QSKIP("no clipboard on this platform");
    paste(w->txtLow, QStringLiteral("1e5"));       // no exponent: reads 1
    paste(w->txtClose, QStringLiteral("0x10 9"));  // no prefix: reads 0 -> skipped
    calculate(w);
    // Close reads as 0, so the calculation is skipped and the fresh client's pivot box stays
    // empty.
    QCOMPARE(w->txtCPivot->text(), QString());
    paste(w->txtClose, QStringLiteral(" 1\t1\n"));  // blanks, tabs, line feeds skipped: 11
    calculate(w);
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("8.0000"));  // (12 + 1 + 11) / 3
    // A paste is cut to the room left under 14 characters.
    paste(w->txtHigh, QString(30, QLatin1Char('9')));
    QCOMPARE(w->txtHigh->text(), QString(14, QLatin1Char('9')));
    // With the caret at the end of a full box and nothing selected, the paste below adds nothing.
    w->txtHigh->setCursorPosition(14);
    w->txtHigh->deselect();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keySequence(w->txtHigh, QKeySequence::Paste);
    QCOMPARE(w->txtHigh->text().size(), 14);
    // The context menu's Paste keeps the limit too.
    w->txtLow->setText(QStringLiteral("1234567890"));
    w->txtLow->setCursorPosition(10);
    QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
    // The event goes straight to the box, which then builds its standard menu as a child that
    // findChild can reach.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w->txtLow->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w->txtLow, &menuEvent);
    auto* menu = w->txtLow->findChild<QMenu*>();
    QVERIFY(menu);
    auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(pasteAction);
    pasteAction->trigger();
    menu->close();
    QCOMPARE(w->txtLow->text(), QStringLiteral("12345678909876"));
    // Any pasted text leaves a defined display.
    QRandomGenerator rng(7);
    const QString alphabet = QStringLiteral("0123456789.-+eE \t\nx,\u00e9");
    for (int i = 0; i < 200; ++i) {
        QString s;
        // Each text has 0 to 19 characters, drawn from the alphabet.
        for (int k = rng.bounded(20); k > 0; --k) s += alphabet[rng.bounded(alphabet.size())];
        paste(w->txtLow, s);
        calculate(w);
        const QString cp = w->txtCPivot->text();
        // The pivot must hold a four-decimal text, a skipped run keeping the last one, or be
        // empty; NaN or Inf texts would fail the pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d*\\.\\d{4}$")).match(cp).hasMatch() ||
                     cp.isEmpty(),
                 qPrintable(cp));
    }
}

// QTEST_MAIN creates the QApplication that the forms' widgets need.
QTEST_MAIN(TestPivotInput)
#include "tst_pivot_input.moc"

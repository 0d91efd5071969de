// The two calculator windows driven as the member drives them: typed keys, button clicks,
// list picks, slot marks, the rename question, switching, closing, and profile files on disk.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QtEndian>
#include <QtTest>
#include <cmath>

#include "PivotHarness.h"
#include "services/TextUtil.h"

namespace {
const QString StdFile = QStringLiteral("ppt_profile.dat");
const QString CamFile = QStringLiteral("ppt_c_profile.dat");

QByteArray readAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double doubleAt(const QByteArray& b, int offset) {
    return qFromLittleEndian<double>(b.constData() + offset);
}

QByteArray leDouble(double v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void enterPrices(PivotCalcForm* w, const QString& h, const QString& l, const QString& c) {
    typeInto(w->txtHigh, h);
    typeInto(w->txtLow, l);
    typeInto(w->txtClose, c);
}

void calculate(PivotCalcForm* w) {
    QTest::mouseClick(w->cmdCalcPPT, Qt::LeftButton);
}

QStringList texts(const QList<QLineEdit*>& boxes) {
    QStringList out;
    for (auto* b : boxes) out << b->text();
    return out;
}

QStringList captions(PivotCalcForm* w) {
    return {w->lblInterval[0]->text(), w->lblInterval[1]->text(), w->lblInterval[2]->text()};
}

QList<quint32> marks(PivotCalcForm* w) {
    return {w->slotBackColor(0), w->slotBackColor(1), w->slotBackColor(2)};
}

constexpr quint32 Blue = PivotCalcForm::SlotChosen;
constexpr quint32 Black = PivotCalcForm::SlotIdle;
}  // namespace

class TestPivotWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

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

    void layoutAndLook();
    void focusOrder();
    void accessKeys();

    void loadShowsOnTheFly();
    void onTheFlyStoresNothing();
    void profileChosenShowsSlot();
    void calculateWithProfile();
    void historyMovesDown();
    void resetThenCalculateStoresZeros();
    void emptyHighStoresBoxesAsShown();
    void slotChosenOnTheFlyCarriesOver();
    void onTheFlyEmptiesEverything();
    void clearProfile();
    void renameAnswered_data();
    void renameAnswered();
    void renameNeedsAProfile();
    void listKeysUpDownDoNothing();
    void switchCalculators();
    void closeHidesTitleBarUnloads();

    void fileUnreadableWindowWorks();
    void fileUnwritableWindowWorks();
    void strangeFileContentShows();

private:
    std::unique_ptr<PivotHarness> h;
};

void TestPivotWindows::init() {
    for (const QString& n : {StdFile, CamFile}) {
        QDir(n).removeRecursively();
        QFile::remove(n);
    }
    h = std::make_unique<PivotHarness>();
}

void TestPivotWindows::cleanup() {
    h.reset();
}

// ---------------------------------------------------------------- formulas through the boxes

void TestPivotWindows::workedExamples_data() {
    QTest::addColumn<bool>("camarilla");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("expected");  // "box=text"
    QTest::newRow("standard 1.25 1.23 1.24")
        << false << QStringList{"1.25", "1.23", "1.24"}
        << QStringList{"txtCPivot=1.2400", "txtR1=1.2500", "txtS1=1.2300", "txtR2=1.2600",
                       "txtS2=1.2200",     "txtR3=1.2700", "txtS3=1.2100", "txtM1=1.2250",
                       "txtM2=1.2350",     "txtM3=1.2450", "txtM4=1.2550"};
    QTest::newRow("Camarilla 1.25 1.23 1.24")
        << true << QStringList{"1.25", "1.23", "1.24"}
        << QStringList{"txtCPivot=1.2400", "txtH4=1.2510", "txtH3=1.2455",
                       "txtH2=1.2437",     "txtH1=1.2418", "txtL1=1.2382",
                       "txtL2=1.2363",     "txtL3=1.2345", "txtL4=1.2290"};
    QTest::newRow("Camarilla 110.5 108.25 109.8")
        << true << QStringList{"110.5", "108.25", "109.8"}
        << QStringList{"txtCPivot=109.5167", "txtH4=111.0375", "txtH3=110.4188",
                       "txtH2=110.2125",     "txtH1=110.0063", "txtL1=109.5938",
                       "txtL2=109.3875",     "txtL3=109.1813", "txtL4=108.5625"};
    QTest::newRow("standard 1.2345 1.2211 1.23")
        << false << QStringList{"1.2345", "1.2211", "1.23"}
        << QStringList{"txtCPivot=1.2285", "txtR1=1.2360", "txtM3=1.2323"};
    QTest::newRow("standard .6 .4 .5")
        << false << QStringList{".6", ".4", ".5"}
        << QStringList{"txtCPivot=.5000", "txtR1=.6000", "txtS2=.3000"};
    QTest::newRow("standard -2 -4 -3")
        << false << QStringList{"-2", "-4", "-3"}
        << QStringList{"txtCPivot=-3.0000", "txtR3=.0000", "txtS3=-6.0000"};
    QTest::newRow("typed 12. reads as 12")
        << false << QStringList{"12.", "10", "11"}
        << QStringList{"txtCPivot=11.0000", "txtR1=12.0000", "txtS1=10.0000"};
}

void TestPivotWindows::workedExamples() {
    QFETCH(bool, camarilla);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, expected);
    PivotCalcForm* w = camarilla ? static_cast<PivotCalcForm*>(h->camarilla()) : h->standard();
    enterPrices(w, prices[0], prices[1], prices[2]);
    calculate(w);
    for (const QString& e : expected) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        QVERIFY2(box(w, name), qPrintable(name));
        QCOMPARE(box(w, name)->text(), e.section(QLatin1Char('='), 1));
    }
    // The price boxes are not touched by the display.
    QCOMPARE(w->txtHigh->text(), prices[0]);
    QCOMPARE(w->txtClose->text(), prices[2]);
}

void TestPivotWindows::skippedCalculationKeepsBoxes_data() {
    QTest::addColumn<QString>("low");
    for (const char* s : {"", "0", "-", ".", "0.000", "-0"}) QTest::newRow(s) << QString(s);
}

void TestPivotWindows::skippedCalculationKeepsBoxes() {
    QFETCH(QString, low);
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        enterPrices(w, "1.25", "1.23", "1.24");
        calculate(w);
        const QStringList before = texts(w->numberBoxes()).mid(3);
        typeInto(w->txtLow, low);
        calculate(w);
        QCOMPARE(texts(w->numberBoxes()).mid(3), before);
    }
}

void TestPivotWindows::highBelowLow() {
    auto* s = h->standard();
    enterPrices(s, "1.23", "1.25", "1.24");
    calculate(s);
    QCOMPARE(s->txtR1->text(), QStringLiteral("1.2300"));  // R1 below S1, shown as it comes
    QCOMPARE(s->txtS1->text(), QStringLiteral("1.2500"));

    auto* c = h->camarilla();
    enterPrices(c, "1.25", "1.23", "1.24");
    calculate(c);
    const QStringList straight = texts(c->numberBoxes()).mid(3);
    enterPrices(c, "1.23", "1.25", "1.24");
    calculate(c);
    QCOMPARE(texts(c->numberBoxes()).mid(3), straight);
}

// ---------------------------------------------------------------- input filter

void TestPivotWindows::keyFilter_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");  // -1: whole text selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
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
    QTest::newRow("caret before minus: digit taken") << "-" << 0 << "7"
                                                     << "7-";
    QTest::newRow("selection: minus refused") << "12.5" << -1 << "-"
                                              << "12.5";
    QTest::newRow("selection: point refused") << "12.5" << -1 << "."
                                              << "12.5";
    QTest::newRow("selection: digit replaces") << "12.5" << -1 << "3"
                                               << "3";
    QTest::newRow("other characters") << "1" << 1 << ",+ aZ\t=e"
                                      << "1";
    QTest::newRow("fifteenth character refused") << "" << 0 << "123456789012345"
                                                 << "12345678901234";
    QTest::newRow("full box with selection takes a digit") << "12345678901234" << -1 << "9"
                                                           << "9";
}

void TestPivotWindows::keyFilter() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    auto* w = h->standard();
    QLineEdit* b = w->txtHigh;
    b->setText(start);
    b->setFocus();
    if (caret < 0)
        b->selectAll();
    else
        b->setCursorPosition(caret);
    QTest::keyClicks(b, typed);
    QCOMPARE(b->text(), result);
}

// Keys as X delivers them: with their text (Delete "\x7f", Backspace "\x08", Enter "\r").
// Keys held to that form, not the bare key codes a synthetic click sends.
struct XKey {
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
const XKey XDelete{Qt::Key_Delete, "\x7f"};
const XKey XBackspace{Qt::Key_Backspace, "\x08"};
const XKey XHome{Qt::Key_Home, ""};
const XKey XEnd{Qt::Key_End, ""};
const XKey XLeft{Qt::Key_Left, ""};
const XKey XReturn{Qt::Key_Return, "\r"};
const XKey XEscape{Qt::Key_Escape, "\x1b"};
const XKey XKeypadDelete{Qt::Key_Delete, "\x7f", Qt::KeypadModifier};
const XKey XShiftHome{Qt::Key_Home, "", Qt::ShiftModifier};
Q_DECLARE_METATYPE(XKey)

void pressAsX(QWidget* w, const XKey& k) {
    QTest::sendKeyEvent(QTest::Click, w, k.key, QString::fromLatin1(k.text), k.mods);
}

void TestPivotWindows::editingKeysAsXDeliversThem_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selFrom");  // caret position when selLen is 0
    QTest::addColumn<int>("selLen");
    QTest::addColumn<QList<XKey>>("keys");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("result");
    using K = QList<XKey>;
    QTest::newRow("Home, Delete") << "123" << 3 << 0 << K{XHome, XDelete} << ""
                                  << "23";
    QTest::newRow("Delete, then typing goes on there") << "123" << 1 << 0 << K{XDelete} << "9"
                                                       << "193";
    QTest::newRow("Delete at the end") << "123" << 3 << 0 << K{XDelete} << ""
                                       << "123";
    QTest::newRow("Delete a selection") << "12.5" << 1 << 2 << K{XDelete} << ""
                                        << "15";
    QTest::newRow("Delete all selected, then minus") << "12.5" << 0 << 4 << K{XDelete} << "-"
                                                     << "-";
    QTest::newRow("keypad Delete") << "123" << 0 << 0 << K{XKeypadDelete} << ""
                                   << "23";
    QTest::newRow("Left, Delete") << "123" << 3 << 0 << K{XLeft, XDelete} << ""
                                  << "12";
    QTest::newRow("Shift+Home selects, Delete") << "123" << 2 << 0 << K{XShiftHome, XDelete} << ""
                                                << "3";
    QTest::newRow("Backspace") << "123" << 3 << 0 << K{XBackspace} << ""
                               << "12";
    QTest::newRow("Backspace at the start") << "123" << 0 << 0 << K{XBackspace} << ""
                                            << "123";
    QTest::newRow("Backspace a selection") << "12.5" << 0 << 4 << K{XBackspace} << "."
                                           << ".";
    QTest::newRow("Home, End, Backspace") << "123" << 1 << 0 << K{XHome, XEnd, XBackspace} << ""
                                          << "12";
    QTest::newRow("Enter and Escape are discarded") << "12" << 1 << 0 << K{XReturn, XEscape} << ""
                                                    << "12";
}

void TestPivotWindows::editingKeysAsXDeliversThem() {
    QFETCH(QString, start);
    QFETCH(int, selFrom);
    QFETCH(int, selLen);
    QFETCH(QList<XKey>, keys);
    QFETCH(QString, typedAfter);
    QFETCH(QString, result);
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        for (QLineEdit* b : {w->txtHigh, w->txtClose}) {
            b->setText(start);
            b->setFocus();
            if (selLen > 0)
                b->setSelection(selFrom, selLen);
            else
                b->setCursorPosition(selFrom);
            for (const XKey& k : keys) pressAsX(b, k);
            QTest::keyClicks(b, typedAfter);
            QCOMPARE(b->text(), result);
        }
    }
}

void TestPivotWindows::keyFilterInEveryPriceBox() {
    for (PivotCalcForm* w : {static_cast<PivotCalcForm*>(h->standard()),
                             static_cast<PivotCalcForm*>(h->camarilla())}) {
        for (QLineEdit* b : {w->txtHigh, w->txtLow, w->txtClose}) {
            b->setFocus();
            QTest::keyClicks(b, QStringLiteral("a-1-.2.x"));
            QCOMPARE(b->text(), QStringLiteral("-1.2"));
            QTest::keyClick(b, Qt::Key_Return);
            QTest::keyClick(b, Qt::Key_Backspace);
            QCOMPARE(b->text(), QStringLiteral("-1."));
            QTest::keyClick(b, Qt::Key_Left);  // keys without a character keep their effect
            QTest::keyClick(b, Qt::Key_Delete);
            QCOMPARE(b->text(), QStringLiteral("-1"));
        }
    }
    // The handlers themselves: the shared decision on a given text.
    auto* s = h->standard();
    s->txtLow->setText(QStringLiteral("-"));
    int code = '-';
    s->txtLow_KeyPress(code);
    QCOMPARE(code, 0);
    code = 8;
    s->txtLow_KeyPress(code);
    QCOMPARE(code, 8);
    QVERIFY(!PivotCalcForm::Has_Digit(QString()));
    QVERIFY(!PivotCalcForm::Has_Digit(QStringLiteral("-.")));
    QVERIFY(PivotCalcForm::Has_Digit(QStringLiteral("-.5")));
    QVERIFY(PivotCalcForm::Has_Digit(QStringLiteral("7")));
}

void TestPivotWindows::pastedTextIsReadNotFiltered() {
    auto* w = h->standard();
    auto paste = [](QLineEdit* b, const QString& clip) {
        b->setFocus();
        b->selectAll();
        QGuiApplication::clipboard()->setText(clip);
        QTest::keySequence(b, QKeySequence::Paste);
    };
    paste(w->txtHigh, QStringLiteral("12abc"));
    if (w->txtHigh->text() != QStringLiteral("12abc")) QSKIP("no clipboard on this platform");
    paste(w->txtLow, QStringLiteral("1e5"));       // no exponent: reads 1
    paste(w->txtClose, QStringLiteral("0x10 9"));  // no prefix: reads 0 -> skipped
    calculate(w);
    QCOMPARE(w->txtCPivot->text(), QString());
    paste(w->txtClose, QStringLiteral(" 1\t1\n"));  // blanks, tabs, line feeds skipped: 11
    calculate(w);
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("8.0000"));  // (12 + 1 + 11) / 3
    // A paste is cut to the room left under 14 characters.
    paste(w->txtHigh, QString(30, QLatin1Char('9')));
    QCOMPARE(w->txtHigh->text(), QString(14, QLatin1Char('9')));
    w->txtHigh->setCursorPosition(14);
    w->txtHigh->deselect();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keySequence(w->txtHigh, QKeySequence::Paste);
    QCOMPARE(w->txtHigh->text().size(), 14);
    // The context menu's Paste keeps the limit too.
    w->txtLow->setText(QStringLiteral("1234567890"));
    w->txtLow->setCursorPosition(10);
    QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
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
        for (int k = rng.bounded(20); k > 0; --k) s += alphabet[rng.bounded(alphabet.size())];
        paste(w->txtLow, s);
        calculate(w);
        const QString cp = w->txtCPivot->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d*\\.\\d{4}$")).match(cp).hasMatch() ||
                     cp.isEmpty(),
                 qPrintable(cp));
    }
}

// ---------------------------------------------------------------- windows

void TestPivotWindows::layoutAndLook() {
    auto* s = h->standard();
    QCOMPARE(s->windowTitle(), QStringLiteral("QN Pivot Calc Vr. 1.28"));
    QCOMPARE(s->size(), QSize(312, 421));
    QVERIFY(!s->windowIcon().isNull());
    struct Place {
        const char* name;
        QRect rect;
    };
    const Place standard[] = {
        {"txtHigh", {8, 24, 105, 19}},           {"txtR3", {32, 112, 105, 19}},
        {"txtR1", {32, 168, 105, 19}},           {"txtCPivot", {40, 224, 105, 19}},
        {"txtS3", {32, 336, 105, 19}},           {"lblProfileName", {176, 24, 137, 17}},
        {"lblSlot(2)", {176, 72, 25, 17}},       {"lblInterval(1)", {200, 56, 113, 17}},
        {"cmdClearProfile", {176, 96, 129, 25}}, {"cmdCamarilla", {176, 120, 129, 25}},
        {"txtM4", {200, 144, 105, 19}},          {"txtM1", {200, 304, 105, 19}},
        {"cmdCalcPPT", {32, 360, 241, 25}},      {"cmdResetCalc", {24, 392, 57, 25}},
        {"cbxProfile", {88, 392, 153, 24}},      {"cmdClose", {248, 392, 57, 25}},
        {"Label17", {200, 8, 113, 17}},          {"Label4", {16, 240, 105, 17}}};
    for (const Place& p : standard) {
        auto* c = s->findChild<QWidget*>(QLatin1String(p.name), Qt::FindDirectChildrenOnly);
        QVERIFY2(c, p.name);
        QCOMPARE(c->geometry(), p.rect);
    }
    auto* c = h->camarilla();
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla)"));
    const Place camarilla[] = {
        {"Label17", {8, 112, 113, 17}},         {"lblProfileName", {8, 128, 137, 17}},
        {"lblSlot(0)", {8, 144, 25, 17}},       {"lblInterval(2)", {32, 176, 113, 17}},
        {"cmdClearProfile", {8, 200, 129, 25}}, {"cmdStandard", {8, 224, 129, 25}},
        {"txtH4", {192, 8, 105, 19}},           {"txtCPivot", {192, 168, 105, 19}},
        {"txtL4", {192, 328, 105, 19}},         {"cbxProfile", {88, 392, 153, 24}}};
    for (const Place& p : camarilla) {
        auto* ctl = c->findChild<QWidget*>(QLatin1String(p.name), Qt::FindDirectChildrenOnly);
        QVERIFY2(ctl, p.name);
        QCOMPARE(ctl->geometry(), p.rect);
    }
    // Captions with their access keys; result boxes locked, price boxes not.
    QCOMPARE(s->cmdCamarilla->text(), QStringLiteral("Ca&marilla"));
    QVERIFY(s->cmdCamarilla->font().italic() && s->cmdCamarilla->font().bold());
    QCOMPARE(c->cmdStandard->text(), QStringLiteral("Stan&dard"));
    QCOMPARE(s->cmdClearProfile->text(), QStringLiteral("C&lear Profile"));
    QCOMPARE(s->cmdCalcPPT->text(), QStringLiteral("C&alculate Pivot Points"));
    for (QLineEdit* b : s->numberBoxes().mid(3)) QVERIFY(b->isReadOnly());
    for (QLineEdit* b : s->numberBoxes().mid(0, 3)) QVERIFY(!b->isReadOnly());
    QVERIFY(s->txtCPivot->font().bold());
    QVERIFY(!s->txtR1->font().bold());
    QCOMPARE(s->txtR1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(s->lblSlot[1]->text(), QStringLiteral("2."));
}

void TestPivotWindows::focusOrder() {
    auto check = [](PivotCalcForm* w, const QStringList& names) {
        QList<QWidget*> want;
        for (const QString& n : names)
            want << w->findChild<QWidget*>(n, Qt::FindDirectChildrenOnly);
        QWidget* at = want.first();
        QStringList seen{names.first()};
        for (int guard = 0; guard < 200 && seen.size() < names.size(); ++guard) {
            at = at->nextInFocusChain();
            if (want.contains(at)) seen << at->objectName();
        }
        QCOMPARE(seen, names);
    };
    check(h->standard(),
          {"txtHigh", "txtLow",     "txtClose",        "cmdCalcPPT",   "cmdClose",
           "txtS1",   "txtS2",      "txtS3",           "txtR1",        "txtR2",
           "txtR3",   "txtCPivot",  "txtM1",           "txtM2",        "txtM3",
           "txtM4",   "cbxProfile", "cmdClearProfile", "cmdResetCalc", "cmdCamarilla"});
    check(h->camarilla(),
          {"txtHigh", "txtLow", "txtClose", "cmdCalcPPT", "cmdClose", "txtH4", "txtH3", "txtH2",
           "txtH1", "txtL1", "txtL2", "txtL3", "txtL4", "txtCPivot", "cmdResetCalc", "cbxProfile",
           "cmdStandard", "cmdClearProfile"});
}

void TestPivotWindows::accessKeys() {
    auto* w = h->standard();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, 2000)) QSKIP("window cannot become active here");
    QCOMPARE(QApplication::focusWidget(), w->txtHigh);  // opens with the focus in High
    enterPrices(w, "1.25", "1.23", "1.24");
    // Through the window, as the platform delivers keys, so that shortcuts are matched.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
    // An access key presses the button visibly: the click lands a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(w->txtCPivot->text(), QStringLiteral("1.2400"), 2000);
    QTest::keyClick(w->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(w->txtCPivot->text(), QString(), 2000);
    QCOMPARE(w->txtHigh->text(), QString());
}

void TestPivotWindows::loadShowsOnTheFly() {
    auto* w = h->standard();
    QCOMPARE(QFileInfo(StdFile).size(), 3680);  // written at load: the file was missing
    QVERIFY(!QFile::exists(CamFile));
    QCOMPARE(w->cbxProfile->count(), 11);
    QCOMPARE(w->cbxProfile->itemText(0), QStringLiteral("*On the fly"));
    QCOMPARE(w->cbxProfile->itemText(10), QStringLiteral("Profile 10"));
    QCOMPARE(w->cbxProfile->currentIndex(), 0);
    QCOMPARE(h->defs().PPT_Profile_Idx, 999);
    QCOMPARE(h->defs().PPT_Slot_Idx, 0);
    for (QLineEdit* b : w->numberBoxes()) QCOMPARE(b->text(), QString());
    QCOMPARE(w->lblProfileName->text(), QString());
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Black}));
    QCOMPARE(captions(w), (QStringList{"", "", ""}));
    QVERIFY(w->isVisible());

    auto* c = h->camarilla();
    QCOMPARE(QFileInfo(CamFile).size(), 3200);
    QCOMPARE(c->cbxProfile->count(), 11);
    QCOMPARE(h->defs().PPT_C_Profile_Idx, 999);
}

void TestPivotWindows::onTheFlyStoresNothing() {
    auto* w = h->standard();
    QVERIFY(QFile::remove(StdFile));
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.2400"));
    QVERIFY(!QFile::exists(StdFile));
    QCOMPARE(h->defs().PPT_Profiles[0].Slot[0].High, 0.0);
}

void TestPivotWindows::profileChosenShowsSlot() {
    auto* w = h->standard();
    chooseEntry(w, 3);
    QCOMPARE(h->defs().PPT_Profile_Idx, 2);
    QCOMPARE(h->defs().PPT_Profile_Name,
             QStringLiteral("Profile 3") + QString(23, QLatin1Char(' ')));
    QCOMPARE(w->lblProfileName->text(), QStringLiteral("Profile 3"));
    QCOMPARE(marks(w), (QList<quint32>{Blue, Black, Black}));
    for (QLineEdit* b : w->numberBoxes()) QCOMPARE(b->text(), QStringLiteral("0"));
    QCOMPARE(captions(w), (QStringList{"", "", ""}));
    // Choosing leaves the typed-text variable alone.
    QCOMPARE(h->defs().PPT_Profile_Text, QString());
}

void TestPivotWindows::calculateWithProfile() {
    auto* w = h->standard();
    chooseEntry(w, 1);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    // The stored entry shown back in general text.
    QCOMPARE(texts(w->numberBoxes()),
             (QStringList{"1.25", "1.23", "1.24", "1.24", "1.25", "1.26", "1.27", "1.23", "1.22",
                          "1.21", "1.225", "1.235", "1.245", "1.255"}));
    QCOMPARE(marks(w), (QList<quint32>{Blue, Black, Black}));
    QCOMPARE(captions(w), (QStringList{"CP 1.24", "", ""}));
    const QByteArray b = readAll(StdFile);
    QCOMPARE(b.size(), 3680);
    QCOMPARE(doubleAt(b, 32), 1.25);    // High
    QCOMPARE(doubleAt(b, 56), 1.24);    // CPivot
    QCOMPARE(doubleAt(b, 112), 1.225);  // M1
    QCOMPARE(doubleAt(b, 144), 0.0);    // slot 1 still empty
    QCOMPARE(doubleAt(b, 368 + 32), 0.0);

    // The same on the Camarilla calculator and its own file.
    auto* c = h->camarilla();
    chooseEntry(c, 10);
    enterPrices(c, "110.5", "108.25", "109.8");
    calculate(c);
    QCOMPARE(c->txtL3->text(), QStringLiteral("109.1813"));
    QCOMPARE(c->txtCPivot->text(), QStringLiteral("109.5167"));
    const QByteArray cb = readAll(CamFile);
    QCOMPARE(doubleAt(cb, 9 * 320 + 56), 109.5167);
    QCOMPARE(doubleAt(cb, 9 * 320 + 112), 109.1813);  // L3
    QCOMPARE(captions(c), (QStringList{"CP 109.5167", "", ""}));
}

void TestPivotWindows::historyMovesDown() {
    auto* w = h->standard();
    chooseEntry(w, 2);
    const QStringList highs{"1", "2", "3", "4"};
    for (const QString& hi : highs) {
        enterPrices(w, hi, "1", "1");
        calculate(w);
    }
    const auto& p = h->defs().PPT_Profiles[1];
    QCOMPARE(p.Slot[0].High, 4.0);
    QCOMPARE(p.Slot[1].High, 3.0);
    QCOMPARE(p.Slot[2].High, 2.0);
    // Pivots (4+1+1)/3 = 2, (3+1+1)/3 = 1.6667, (2+1+1)/3 = 1.3333; newest on top.
    QCOMPARE(captions(w), (QStringList{"CP 2", "CP 1.6667", "CP 1.3333"}));
    QTest::mouseClick(w->lblSlot[2], Qt::LeftButton);
    QCOMPARE(h->defs().PPT_Slot_Idx, 2);
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Blue}));
    QCOMPARE(w->txtHigh->text(), QStringLiteral("2"));
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.3333"));
    QCOMPARE(captions(w), (QStringList{"CP 2", "CP 1.6667", "CP 1.3333"}));
    QTest::mouseDClick(w->lblSlot[1], Qt::LeftButton);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));
    QCOMPARE(w->txtHigh->text(), QStringLiteral("3"));
    // The file holds the same history.
    const QByteArray b = readAll(StdFile);
    QCOMPARE(doubleAt(b, 368 + 32), 4.0);
    QCOMPARE(doubleAt(b, 368 + 144), 3.0);
    QCOMPARE(doubleAt(b, 368 + 256), 2.0);
}

void TestPivotWindows::resetThenCalculateStoresZeros() {
    auto* w = h->standard();
    chooseEntry(w, 1);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    QTest::mouseClick(w->cmdResetCalc, Qt::LeftButton);
    for (QLineEdit* b : w->numberBoxes()) QCOMPARE(b->text(), QString());
    QCOMPARE(h->defs().PPT_Profile_Idx, 0);  // selection, marks and captions stay
    QCOMPARE(marks(w), (QList<quint32>{Blue, Black, Black}));
    QCOMPARE(captions(w), (QStringList{"CP 1.24", "", ""}));
    calculate(w);
    for (QLineEdit* b : w->numberBoxes()) QCOMPARE(b->text(), QStringLiteral("0"));
    QCOMPARE(captions(w), (QStringList{"", "CP 1.24", ""}));
    QCOMPARE(h->defs().PPT_Profiles[0].Slot[1].CPivot, 1.24);
}

void TestPivotWindows::emptyHighStoresBoxesAsShown() {
    auto* w = h->standard();
    chooseEntry(w, 1);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    typeInto(w->txtHigh, QString());
    calculate(w);
    const auto& s0 = h->defs().PPT_Profiles[0].Slot[0];
    QCOMPARE(s0.High, 0.0);
    QCOMPARE(s0.Low, 1.23);
    QCOMPARE(s0.R3, 1.27);
    QCOMPARE(w->txtHigh->text(), QStringLiteral("0"));
    QCOMPARE(w->txtR3->text(), QStringLiteral("1.27"));
}

void TestPivotWindows::slotChosenOnTheFlyCarriesOver() {
    auto* w = h->standard();
    chooseEntry(w, 5);
    enterPrices(w, "5", "3", "4");
    calculate(w);
    enterPrices(w, "6", "3", "4");
    calculate(w);
    chooseEntry(w, 0);
    QTest::mouseClick(w->lblSlot[1], Qt::LeftButton);  // on the fly: only the slot index moves
    QCOMPARE(h->defs().PPT_Slot_Idx, 1);
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Black}));
    QCOMPARE(w->txtHigh->text(), QString());
    chooseEntry(w, 5);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));
    QCOMPARE(w->txtHigh->text(), QStringLiteral("5"));
    // ... and in another profile too.
    chooseEntry(w, 4);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));
    QCOMPARE(w->txtHigh->text(), QStringLiteral("0"));
}

void TestPivotWindows::onTheFlyEmptiesEverything() {
    auto* w = h->standard();
    chooseEntry(w, 1);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    chooseEntry(w, 0);
    QCOMPARE(h->defs().PPT_Profile_Idx, 999);
    for (QLineEdit* b : w->numberBoxes()) QCOMPARE(b->text(), QString());
    QCOMPARE(w->lblProfileName->text(), QString());
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Black}));
    QCOMPARE(captions(w), (QStringList{"", "", ""}));
    QCOMPARE(h->defs().PPT_Profile_Name.trimmed(), QStringLiteral("Profile 1"));  // kept
}

void TestPivotWindows::clearProfile() {
    auto* w = h->standard();
    QVERIFY(QFile::remove(StdFile));
    QTest::mouseClick(w->cmdClearProfile, Qt::LeftButton);  // on the fly: nothing
    QVERIFY(!QFile::exists(StdFile));

    chooseEntry(w, 5);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    h->defs().PPT_Profiles[4].Name = TextUtil::fixedText(QStringLiteral("Mine"), 32);
    QTest::mouseClick(w->cmdClearProfile, Qt::LeftButton);
    const QByteArray b = readAll(StdFile);
    QCOMPARE(b.mid(4 * 368, 368),
             QByteArray("Profile 5") + QByteArray(23, ' ') + QByteArray(336, '\0'));
    // The window keeps showing the old profile until it is chosen again.
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.24"));
    QCOMPARE(captions(w), (QStringList{"CP 1.24", "", ""}));
    QCOMPARE(marks(w), (QList<quint32>{Blue, Black, Black}));
    chooseEntry(w, 5);
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("0"));
    QCOMPARE(captions(w), (QStringList{"", "", ""}));
}

void TestPivotWindows::renameAnswered_data() {
    QTest::addColumn<bool>("camarilla");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");
    QTest::newRow("standard yes") << false << int(MessageBoxes::Yes) << "  EUR/USD daily";
    QTest::newRow("standard no") << false << int(MessageBoxes::No) << "EUR/USD daily";
    QTest::newRow("Camarilla yes") << true << int(MessageBoxes::Yes) << "Cable";
    QTest::newRow("empty name, yes") << false << int(MessageBoxes::Yes) << "";
    QTest::newRow("long name cut")
        << true << int(MessageBoxes::Yes) << "A name much longer than thirty-two characters";
    QTest::newRow("outside Latin-1") << false << int(MessageBoxes::Yes) << "Yen \u5186";
}

void TestPivotWindows::renameAnswered() {
    QFETCH(bool, camarilla);
    QFETCH(int, answer);
    QFETCH(QString, typed);
    PivotCalcForm* w = camarilla ? static_cast<PivotCalcForm*>(h->camarilla()) : h->standard();
    const QString file = camarilla ? CamFile : StdFile;
    const int recordBytes = camarilla ? 320 : 368;
    chooseEntry(w, 3);
    QTest::mouseClick(w->lblSlot[1], Qt::LeftButton);
    const QByteArray before = readAll(file);

    QLineEdit* edit = w->cbxProfile->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar ch : typed)  // one typed key per character, Latin-1 or not
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(camarilla ? h->defs().PPT_C_Profile_Text : h->defs().PPT_Profile_Text, typed);
    h->tp.boxes->answers = {answer};
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(h->tp.boxes->shown.size(), 1);
    const auto& asked = h->tp.boxes->shown.first();
    QCOMPARE(asked.prompt, QStringLiteral("Change this profile name\r\nFrom: Profile 3") +
                               QString(23, QLatin1Char(' ')) + QStringLiteral("\r\nTo: ") + typed);
    QCOMPARE(asked.style, int(MessageBoxes::YesNo));
    QCOMPARE(asked.title, QString());  // the program's own title

    const QString stored = TextUtil::fixedText(typed, 32);
    if (answer == MessageBoxes::No) {
        QCOMPARE(readAll(file), before);
        QCOMPARE(w->cbxProfile->itemText(3), QStringLiteral("Profile 3"));
        return;
    }
    const QString listed = TextUtil::trimBlanks(stored);
    QCOMPARE(w->cbxProfile->count(), 11);
    QCOMPARE(w->cbxProfile->itemText(0), QStringLiteral("*On the fly"));
    QCOMPARE(w->cbxProfile->itemText(3), listed);
    QCOMPARE(w->cbxProfile->currentIndex(), 3);
    QCOMPARE(w->lblProfileName->text(), listed);
    QCOMPARE(camarilla ? h->defs().PPT_C_Profile_Name : h->defs().PPT_Profile_Name, stored);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));  // shown again at the chosen slot
    QByteArray name(32, ' ');
    for (int i = 0; i < 32; ++i) {
        const char16_t u = stored[i].unicode();
        name[i] = u <= 0xFF ? char(u) : '?';
    }
    QCOMPARE(readAll(file).mid(2 * recordBytes, 32), name);
}

void TestPivotWindows::renameNeedsAProfile() {
    auto* w = h->standard();
    QLineEdit* edit = w->cbxProfile->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Profile 2"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(h->tp.boxes->shown.isEmpty());
    // Enter does not pick the entry whose name was typed.
    QCOMPARE(h->defs().PPT_Profile_Idx, 999);
}

void TestPivotWindows::listKeysUpDownDoNothing() {
    auto* w = h->standard();
    chooseEntry(w, 4);
    QLineEdit* edit = w->cbxProfile->lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(w->cbxProfile, Qt::Key_Down);
    QCOMPARE(w->cbxProfile->currentIndex(), 4);
    QCOMPARE(h->defs().PPT_Profile_Idx, 3);
    int code = 40;
    w->cbxProfile_KeyDown(code, 0);
    QCOMPARE(code, 0);
}

void TestPivotWindows::switchCalculators() {
    auto* s = h->standard();
    enterPrices(s, "1.25", "1.23", "1.24");
    calculate(s);
    chooseEntry(s, 2);
    QTest::mouseClick(s->cmdCamarilla, Qt::LeftButton);
    QCOMPARE(h->defs().PPT_Calc_Type, 1);
    QVERIFY(!s->isVisible());
    auto* c = h->forms.formAs<frmPPTCalc_Camarilla>(FormId::frmPPTCalc_Camarilla);
    QVERIFY(c && c->isVisible());
    QCOMPARE(h->defs().PPT_C_Profile_Idx, 999);  // first showing: on the fly, empty
    QCOMPARE(c->txtHigh->text(), QString());
    enterPrices(c, "7", "", "");
    QTest::mouseClick(c->cmdStandard, Qt::LeftButton);
    QCOMPARE(h->defs().PPT_Calc_Type, 0);
    QVERIFY(!c->isVisible());
    QCOMPARE(h->forms.form(FormId::frmPPTCalc), s);  // the same window, as it was left
    QVERIFY(s->isVisible());
    QCOMPARE(h->defs().PPT_Profile_Idx, 1);
    QCOMPARE(s->cbxProfile->currentIndex(), 2);
    QTest::mouseClick(s->cmdCamarilla, Qt::LeftButton);
    QCOMPARE(c->txtHigh->text(), QStringLiteral("7"));
}

void TestPivotWindows::closeHidesTitleBarUnloads() {
    auto* w = h->standard();
    chooseEntry(w, 2);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(h->defs().PPT_Calc_Type, 0);
    QCOMPARE(h->standard(), w);  // shown again with its state
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.24"));
    QCOMPARE(h->defs().PPT_Profile_Idx, 1);

    QPointer<frmPPTCalc> old = w;
    QVERIFY(w->close());  // the title bar's close unloads
    QCOMPARE(h->forms.form(FormId::frmPPTCalc), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 2000);
    auto* fresh = h->standard();
    QCOMPARE(fresh->txtCPivot->text(), QString());
    QCOMPARE(h->defs().PPT_Profile_Idx, 999);
    chooseEntry(fresh, 2);  // the file was read again
    QCOMPARE(fresh->txtCPivot->text(), QStringLiteral("1.24"));
}

// ---------------------------------------------------------------- files that misbehave

void TestPivotWindows::fileUnreadableWindowWorks() {
    QVERIFY(QDir().mkdir(StdFile));
    auto* w = h->standard();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("QN Pivot Calc Vr. 1.28 - profile file unreadable"));
    QCOMPARE(w->cbxProfile->itemText(1), QStringLiteral("Profile 1"));
    chooseEntry(w, 1);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.24"));
    QCOMPARE(h->defs().PPT_Profiles[0].Slot[0].CPivot, 1.24);
    QVERIFY(QFileInfo(StdFile).isDir());
    QVERIFY(h->tp.boxes->shown.isEmpty());  // no modal box
}

void TestPivotWindows::fileUnwritableWindowWorks() {
    auto* c = h->camarilla();
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla)"));
    QVERIFY(QFile::remove(CamFile));
    QVERIFY(QDir().mkdir(CamFile));
    chooseEntry(c, 1);
    enterPrices(c, "1.25", "1.23", "1.24");
    calculate(c);
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla) - profiles not saved"));
    QCOMPARE(c->txtH4->text(), QStringLiteral("1.251"));
    QCOMPARE(captions(c), (QStringList{"CP 1.24", "", ""}));
    QVERIFY(QFileInfo(CamFile).isDir());
    // Writable again: the next save goes through and the caption is plain again.
    QVERIFY(QDir(CamFile).removeRecursively());
    QTest::mouseClick(c->cmdClearProfile, Qt::LeftButton);
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla)"));
    QCOMPARE(QFileInfo(CamFile).size(), 3200);
}

void TestPivotWindows::strangeFileContentShows() {
    // Profile 0: NaN and infinities; profile 1 cut short inside its name; the rest missing.
    QByteArray b = QByteArray("Odd\x01\xff") + QByteArray(27, ' ');
    b += leDouble(std::nan("")) + leDouble(INFINITY) + leDouble(-INFINITY) + leDouble(1e300);
    b += leDouble(-1e-300);
    b.append(QByteArray(368 - b.size(), '\0'));
    b += QByteArray("Half");
    QFile f(StdFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();

    auto* w = h->standard();
    QCOMPARE(w->cbxProfile->itemText(1), QString::fromLatin1("Odd\x01\xff"));
    QCOMPARE(w->cbxProfile->itemText(2), QStringLiteral("Half") + QString(28, QChar(0)));
    QCOMPARE(w->cbxProfile->itemText(3), QString(32, QChar(0)));  // NULs are not blanks
    chooseEntry(w, 1);
    QCOMPARE(w->txtHigh->text(), QStringLiteral("NaN"));
    QCOMPARE(w->txtLow->text(), QStringLiteral("Inf"));
    QCOMPARE(w->txtClose->text(), QStringLiteral("-Inf"));
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1E+300"));
    QCOMPARE(w->txtR1->text(), QStringLiteral("-1E-300"));
    QCOMPARE(captions(w), (QStringList{"CP 1E+300", "", ""}));
    calculate(w);  // those texts read as 0, 0, 0: nothing computed, the boxes stored as read
    const auto& s0 = h->defs().PPT_Profiles[0].Slot[0];
    QCOMPARE(s0.High, 0.0);
    QCOMPARE(s0.CPivot, 1.0);  // "1E+300" reads as 1: no exponent
    QCOMPARE(w->txtHigh->text(), QStringLiteral("0"));
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1"));
    // A stored price longer than the typing limit is shown whole.
    h->defs().PPT_Profiles[1].Slot[0].High = -0.123456789012;
    chooseEntry(w, 2);
    QCOMPARE(w->txtHigh->text(), QStringLiteral("-0.123456789012"));
    calculate(w);
    QCOMPARE(h->defs().PPT_Profiles[1].Slot[0].High, -0.123456789012);
}

QTEST_MAIN(TestPivotWindows)
#include "tst_pivot_windows.moc"

// The two calculator windows driven as the member drives them: their layout and look, list
// picks, slot marks, the rename question, switching, closing, and profile files on disk.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "PivotHarness.h"
#include "platform/Style.h"
#include "services/TextUtil.h"

// init gives every test a fresh harness and cleanup destroys it, so windows, tables and
// message-box answers never carry over. The windows are reached through h->standard() and
// h->camarilla(), which also load them. The profile files are left on disk between tests, which is
// why some tests delete them first.
class TestPivotWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { h = freshClient(); }
    void cleanup() { h.reset(); }

    void layoutAndLook();
    void coloursThroughPalette();
    void slotMarkClicks();
    void focusOrder();
    void tabWalksTheFocusOrder();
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
    // Owning the harness through unique_ptr lets cleanup's reset destroy it completely before the
    // next init.
    std::unique_ptr<PivotHarness> h;
};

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
    // Geometry is in pixels relative to the window. Names such as "lblSlot(2)" are object names
    // that carry the control's index in parentheses.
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
        // Searching direct children only keeps a nested widget that happens to share a name from
        // matching.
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
    // numberBoxes starts with the three price boxes, High, Low and Close, which stay editable.
    // Every result box after them is read-only.
    for (QLineEdit* b : s->numberBoxes().mid(3)) QVERIFY(b->isReadOnly());
    for (QLineEdit* b : s->numberBoxes().mid(0, 3)) QVERIFY(!b->isReadOnly());
    QVERIFY(s->txtCPivot->font().bold());
    QVERIFY(!s->txtR1->font().bold());
    QCOMPARE(s->txtR1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The slot marks are numbered from 1 in their captions, so index 1 shows "2.".
    QCOMPARE(s->lblSlot[1]->text(), QStringLiteral("2."));
}

void TestPivotWindows::coloursThroughPalette() {
    auto* s = h->standard();
    auto* c = h->camarilla();
    // Every control is named and coloured by its palette; none carries a style sheet.
    for (QWidget* w : {static_cast<QWidget*>(s), static_cast<QWidget*>(c)}) {
        // Colour is checked only through palettes, so a style sheet on the window or any control
        // would fail the test.
        QVERIFY(w->styleSheet().isEmpty());
        for (QWidget* ctl : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(!ctl->objectName().isEmpty(), ctl->metaObject()->className());
            QVERIFY2(ctl->styleSheet().isEmpty(), qPrintable(ctl->objectName()));
        }
    }
    struct Look {
        QWidget* control;
        QPalette::ColorRole role;
        quint32 bgr;
    };
    const Look looks[] = {{s->Label1, QPalette::Window, 0x00000000},
                          {s->Label1, QPalette::WindowText, 0x00FFFFFF},
                          {s->Label11, QPalette::Window, 0x0000C000},
                          {s->Label16, QPalette::Window, 0x00004040},
                          {s->Label8, QPalette::Window, 0x000000C0},
                          {s->Label12, QPalette::Window, 0x00C00000},
                          {s->txtCPivot, QPalette::Text, 0x0000FFFF},
                          {s->txtCPivot, QPalette::Base, 0x00000000},
                          {s->txtR1, QPalette::Text, 0x00000000},
                          {s->txtR1, QPalette::Base, 0x00FFFFFF},
                          {s->txtHigh, QPalette::Base, 0x00FFFFFF},
                          {s->cmdCamarilla, QPalette::Button, 0x00FFC0C0},
                          {s->cmdCalcPPT, QPalette::Button, 0x00E0E0E0},
                          {s->cmdResetCalc, QPalette::Button, 0x00C0C0C0},
                          {s->lblProfileName, QPalette::WindowText, 0x00FFFFC0},
                          {s->lblInterval[2], QPalette::WindowText, 0x00FFFFFF},
                          {c->Label10, QPalette::Window, 0x000000C0},
                          {c->cmdStandard, QPalette::Button, 0x00FFC0C0},
                          {c->txtCPivot, QPalette::Text, 0x0000FFFF}};
    // Each expected value is compared as packed by Style::toBgr, not as a QColor.
    for (const Look& l : looks) QCOMPARE(Style::toBgr(l.control->palette().color(l.role)), l.bgr);
    // Without autoFillBackground the Window role of a label would not be painted.
    QVERIFY(s->Label11->autoFillBackground());
    QVERIFY(!s->lblProfileName->autoFillBackground());  // transparent: the picture shows through
    // The chosen slot mark's ground follows the choice, through the palette.
    chooseEntry(s, 1);
    h->defs().PPT_Profiles[0].Slot[0].CPivot = 1;
    s->lblSlot_Click(1);
    QCOMPARE(Style::toBgr(s->lblSlot[1]->palette().color(QPalette::Window)),
             quint32(PivotCalcForm::SlotChosen));
    QCOMPARE(Style::toBgr(s->lblSlot[0]->palette().color(QPalette::Window)),
             quint32(PivotCalcForm::SlotIdle));
}

void TestPivotWindows::slotMarkClicks() {
    auto* w = h->standard();
    chooseEntry(w, 1);
    ClickLabel* mark = w->lblSlot[2];
    QSignalSpy clicks(mark, &ClickLabel::Click);
    QSignalSpy doubles(mark, &ClickLabel::DblClick);
    // A press that leaves the mark before its release is no click.
    QTest::mousePress(mark, Qt::LeftButton);
    // Releasing at (−5, −5) puts the release outside the mark, so the press never becomes a click.
    QTest::mouseRelease(mark, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(h->defs().PPT_Slot_Idx, 0);
    // Other buttons do not click.
    QTest::mouseClick(mark, Qt::RightButton);
    QCOMPARE(clicks.count(), 0);
    // A double click as X delivers it (press, release, then the second press and release):
    // one Click, then DblClick; the slot is chosen.
    QTest::mouseClick(mark, Qt::LeftButton);
    QTest::mouseDClick(mark, Qt::LeftButton);
    // The first mouseClick gives the single Click; mouseDClick adds only the DblClick.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(h->defs().PPT_Slot_Idx, 2);
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Blue}));
}

// The Tab order of each window: price boxes, the two main buttons, then results, list and the
// remaining buttons. The Camarilla window has 18 entries against 20 for the standard one.
const QStringList StandardFocusOrder{
    "txtHigh", "txtLow", "txtClose",   "cmdCalcPPT",      "cmdClose",     "txtS1",       "txtS2",
    "txtS3",   "txtR1",  "txtR2",      "txtR3",           "txtCPivot",    "txtM1",       "txtM2",
    "txtM3",   "txtM4",  "cbxProfile", "cmdClearProfile", "cmdResetCalc", "cmdCamarilla"};
const QStringList CamarillaFocusOrder{
    "txtHigh", "txtLow",    "txtClose",     "cmdCalcPPT", "cmdClose",    "txtH4",
    "txtH3",   "txtH2",     "txtH1",        "txtL1",      "txtL2",       "txtL3",
    "txtL4",   "txtCPivot", "cmdResetCalc", "cbxProfile", "cmdStandard", "cmdClearProfile"};

void TestPivotWindows::focusOrder() {
    auto check = [](PivotCalcForm* w, const QStringList& names) {
        QList<QWidget*> want;
        for (const QString& n : names)
            want << w->findChild<QWidget*>(n, Qt::FindDirectChildrenOnly);
        QWidget* at = want.first();
        QStringList seen{names.first()};
        // Only listed controls are recorded while the chain is followed. The guard of 200 steps
        // ends the walk if some name is never reached, and the comparison then fails.
        for (int guard = 0; guard < 200 && seen.size() < names.size(); ++guard) {
            at = at->nextInFocusChain();
            if (want.contains(at)) seen << at->objectName();
        }
        QCOMPARE(seen, names);
    };
    check(h->standard(), StandardFocusOrder);
    check(h->camarilla(), CamarillaFocusOrder);
}

void TestPivotWindows::tabWalksTheFocusOrder() {
    const std::pair<PivotCalcForm*, QStringList> windows[] = {
        {h->standard(), StandardFocusOrder}, {h->camarilla(), CamarillaFocusOrder}};
    // Each window is made active so that keys sent to its native window reach its focused control.
    for (const auto& [w, order] : windows) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWindow* win = w->windowHandle();
        // The control of the window that has the focus (an editable list's own edit box
        // counts as the list).
        auto focused = [w = w] {
            QWidget* f = QApplication::focusWidget();
            while (f && f->parentWidget() != w) f = f->parentWidget();
            return f ? f->objectName() : QStringLiteral("(none)");
        };
        // Each window opens with the focus in High.
        QCOMPARE(focused(), QStringLiteral("txtHigh"));

        // The three prices, typed with Tab between them.
        typeAsX(win, QStringLiteral("1"));
        // Tab between prices moves to the next box without changing what was typed.
        pressAsX(win, XTab);
        typeAsX(win, QStringLiteral("2"));
        pressAsX(win, XTab);
        typeAsX(win, QStringLiteral("3"));
        QCOMPARE(texts({w->txtHigh, w->txtLow, w->txtClose}), (QStringList{"1", "2", "3"}));

        // Tab from High visits every control in order and comes back to High; Shift+Tab goes
        // the same way back.
        w->txtHigh->setFocus();
        QStringList forward{focused()};
        for (int i = 0; i < order.size(); ++i) {
            pressAsX(win, XTab);
            forward << focused();
        }
        // order.size() presses visit every control and come back to High, so the list ends with
        // High twice.
        QCOMPARE(forward, order + QStringList{order.first()});
        QStringList backward{focused()};
        // Shift+Tab is recorded with prepend, so walking back from High rebuilds the forward list
        // in the same order.
        for (int i = 0; i < order.size(); ++i) {
            pressAsX(win, XShiftTab);
            backward.prepend(focused());
        }
        QCOMPARE(backward, forward);
        // The walk selects nothing and overwrites nothing, so the typed prices survive it.
        QCOMPARE(texts({w->txtHigh, w->txtLow, w->txtClose}), (QStringList{"1", "2", "3"}));

        // Enter and Escape in a price box are discarded: no calculation, the window stays.
        for (const XKey& k : {XReturn, XKeypadEnter, XEscape}) pressAsX(win, k);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtCPivot->text(), QString());
        QCOMPARE(focused(), QStringLiteral("txtHigh"));
    }
}

void TestPivotWindows::accessKeys() {
    auto* w = h->standard();
    w->activateWindow();
    // A platform that cannot activate windows cannot deliver access keys, so the test is skipped
    // there.
    if (!QTest::qWaitForWindowActive(w, 2000)) QSKIP("window cannot become active here");
    QCOMPARE(QApplication::focusWidget(), w->txtHigh);  // opens with the focus in High
    enterPrices(w, "1.25", "1.23", "1.24");
    // Through the window, as the platform delivers keys, so that shortcuts are matched.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
    // An access key presses the button visibly: the click lands a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(w->txtCPivot->text(), QStringLiteral("1.2400"), 2000);
    // Alt+R empties both the results and the price boxes.
    QTest::keyClick(w->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(w->txtCPivot->text(), QString(), 2000);
    QCOMPARE(w->txtHigh->text(), QString());
}

// List entry 0 is "*On the fly" and entries 1 to 10 are the profiles, so entry = profile index +
// 1. Index 999 marks on the fly.
void TestPivotWindows::loadShowsOnTheFly() {
    auto* w = h->standard();
    QCOMPARE(QFileInfo(StdFile).size(), 3680);  // written at load: the file was missing
    QVERIFY(!QFile::exists(CamFile));
    // The Camarilla file is written only once its own window loads.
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

// Removing the file first means any save would create it again.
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
    // Entry 3 is profile index 2.
    QCOMPARE(h->defs().PPT_Profile_Idx, 2);
    QCOMPARE(h->defs().PPT_Profile_Name,
             QStringLiteral("Profile 3") + QString(23, QLatin1Char(' ')));
    // The label shows the name without its padding, while PPT_Profile_Name keeps all 32
    // characters.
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
    // The expected numbers fit P = (1.25 + 1.23 + 1.24) / 3 = 1.24, R1 = 2P − L = 1.25 and S1 = 2P
    // − H = 1.23. The M values are midpoints, for example M1 = (1.23 + 1.22) / 2 = 1.225. With a
    // profile the stored values are shown back as "1.24", where on the fly shows "1.2400".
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
    // Range 110.5 − 108.25 = 2.25. Then 109.8 − 2.25 × 1.1 / 4 = 109.18125 shows as 109.1813, and
    // (110.5 + 108.25 + 109.8) / 3 = 109.51666… shows as 109.5167.
    QCOMPARE(c->txtL3->text(), QStringLiteral("109.1813"));
    QCOMPARE(c->txtCPivot->text(), QStringLiteral("109.5167"));
    const QByteArray cb = readAll(CamFile);
    // The file holds the rounded 109.5167, the value as shown in the box, not the full quotient.
    QCOMPARE(doubleAt(cb, 9 * 320 + 56), 109.5167);
    QCOMPARE(doubleAt(cb, 9 * 320 + 112), 109.1813);  // L3
    QCOMPARE(captions(c), (QStringList{"CP 109.5167", "", ""}));
}

void TestPivotWindows::historyMovesDown() {
    auto* w = h->standard();
    chooseEntry(w, 2);
    const QStringList highs{"1", "2", "3", "4"};
    // Each calculation with a profile pushes slot 0 into slot 1 and slot 1 into slot 2, and the
    // oldest is dropped. After highs 1 to 4 the slots hold 4, 3 and 2.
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
    // A click on a mark shows that slot's stored values; the captions of all three stay as they
    // were.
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
    // Profile index 1 starts at 368; 32, 144 and 256 are High of slots 0, 1 and 2.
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
    // Reset empties the boxes only.
    QCOMPARE(h->defs().PPT_Profile_Idx, 0);  // selection, marks and captions stay
    QCOMPARE(marks(w), (QList<quint32>{Blue, Black, Black}));
    QCOMPARE(captions(w), (QStringList{"CP 1.24", "", ""}));
    // Calculating with empty boxes stores a new entry of zeros in slot 0 and pushes the first
    // entry to slot 1. A slot whose pivot is 0 shows no caption.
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
    // An empty High reads as 0. Then nothing is recomputed: Low and R3 keep the values shown, and
    // the boxes are stored as they are.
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
    // On the fly nothing is shown for a slot, yet the index still changes and carries over.
    QTest::mouseClick(w->lblSlot[1], Qt::LeftButton);  // on the fly: only the slot index moves
    QCOMPARE(h->defs().PPT_Slot_Idx, 1);
    QCOMPARE(marks(w), (QList<quint32>{Black, Black, Black}));
    QCOMPARE(w->txtHigh->text(), QString());
    // Entry 5's slot 1 holds the first calculation (High 5), pushed down by the second.
    chooseEntry(w, 5);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));
    QCOMPARE(w->txtHigh->text(), QStringLiteral("5"));
    // ... and in another profile too.
    chooseEntry(w, 4);
    // Profile 4 has no history, so its slot 1 is zero.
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
    // Going on the fly empties the window but keeps the last chosen name.
    QCOMPARE(h->defs().PPT_Profile_Name.trimmed(), QStringLiteral("Profile 1"));  // kept
}

void TestPivotWindows::clearProfile() {
    auto* w = h->standard();
    QVERIFY(QFile::remove(StdFile));
    // Removing the file first shows that a clear on the fly writes nothing.
    QTest::mouseClick(w->cmdClearProfile, Qt::LeftButton);  // on the fly: nothing
    QVERIFY(!QFile::exists(StdFile));

    chooseEntry(w, 5);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    h->defs().PPT_Profiles[4].Name = TextUtil::fixedText(QStringLiteral("Mine"), 32);
    // The name set by hand is replaced by the default "Profile 5", and the record is rewritten in
    // the file at 4 × 368.
    QTest::mouseClick(w->cmdClearProfile, Qt::LeftButton);
    const QByteArray b = readAll(StdFile);
    QCOMPARE(b.mid(4 * 368, 368),
             QByteArray("Profile 5") + QByteArray(23, ' ') + QByteArray(336, '\0'));
    // The window keeps showing the old profile until it is chosen again.
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.24"));
    // Only choosing the entry again shows the cleared values.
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
    // The leading blanks of the first row are kept in the typed text and the prompt, though not in
    // the listed name.
    QTest::newRow("standard yes") << false << int(MessageBoxes::Yes) << "  EUR/USD daily";
    QTest::newRow("standard no") << false << int(MessageBoxes::No) << "EUR/USD daily";
    QTest::newRow("Camarilla yes") << true << int(MessageBoxes::Yes) << "Cable";
    // An empty name is stored as 32 blanks, not refused.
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
    // Slot 1 is chosen before the rename, to show that the same slot is shown again after it.
    QTest::mouseClick(w->lblSlot[1], Qt::LeftButton);
    const QByteArray before = readAll(file);

    QLineEdit* edit = w->cbxProfile->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Backspace over the selected text empties the edit, so only the typed text remains.
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar ch : typed)  // one typed key per character, Latin-1 or not
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(camarilla ? h->defs().PPT_C_Profile_Text : h->defs().PPT_Profile_Text, typed);
    // The harness answers the next message box with this value and records what was asked.
    h->tp.boxes->answers = {answer};
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(h->tp.boxes->shown.size(), 1);
    const auto& asked = h->tp.boxes->shown.first();
    // The prompt is split by CRLF and quotes the old name with its padding.
    QCOMPARE(asked.prompt, QStringLiteral("Change this profile name\r\nFrom: Profile 3") +
                               QString(23, QLatin1Char(' ')) + QStringLiteral("\r\nTo: ") + typed);
    QCOMPARE(asked.style, int(MessageBoxes::YesNo));
    QCOMPARE(asked.title, QString());  // the program's own title

    const QString stored = TextUtil::fixedText(typed, 32);
    // On No, neither the file nor the list changes.
    if (answer == MessageBoxes::No) {
        QCOMPARE(readAll(file), before);
        QCOMPARE(w->cbxProfile->itemText(3), QStringLiteral("Profile 3"));
        return;
    }
    // Stored names are fixed at 32 characters; the list and label show them without trailing
    // blanks.
    const QString listed = TextUtil::trimBlanks(stored);
    QCOMPARE(w->cbxProfile->count(), 11);
    QCOMPARE(w->cbxProfile->itemText(0), QStringLiteral("*On the fly"));
    QCOMPARE(w->cbxProfile->itemText(3), listed);
    QCOMPARE(w->cbxProfile->currentIndex(), 3);
    QCOMPARE(w->lblProfileName->text(), listed);
    QCOMPARE(camarilla ? h->defs().PPT_C_Profile_Name : h->defs().PPT_Profile_Name, stored);
    QCOMPARE(marks(w), (QList<quint32>{Black, Blue, Black}));  // shown again at the chosen slot
    // Characters above 0xFF are written as '?', as in the profile tests.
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
    // On the fly there is no profile to rename, so no box is shown.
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
    // The arrow keys change neither the list's entry nor the chosen profile.
    QTest::keyClick(w->cbxProfile, Qt::Key_Down);
    QCOMPARE(w->cbxProfile->currentIndex(), 4);
    QCOMPARE(h->defs().PPT_Profile_Idx, 3);
    // cbxProfile_KeyDown takes the key code by reference and sets it to 0, swallowing the key.
    int code = 40;
    w->cbxProfile_KeyDown(code, 0);
    QCOMPARE(code, 0);
}

void TestPivotWindows::switchCalculators() {
    auto* s = h->standard();
    enterPrices(s, "1.25", "1.23", "1.24");
    calculate(s);
    chooseEntry(s, 2);
    // PPT_Calc_Type is 1 while the Camarilla window is active and 0 for the standard one.
    QTest::mouseClick(s->cmdCamarilla, Qt::LeftButton);
    QCOMPARE(h->defs().PPT_Calc_Type, 1);
    QVERIFY(!s->isVisible());
    auto* c = h->forms.formAs<frmPPTCalc_Camarilla>(FormId::frmPPTCalc_Camarilla);
    QVERIFY(c && c->isVisible());
    // A first showing always starts on the fly, whatever the other window had chosen.
    QCOMPARE(h->defs().PPT_C_Profile_Idx, 999);  // first showing: on the fly, empty
    QCOMPARE(c->txtHigh->text(), QString());
    enterPrices(c, "7", "", "");
    QTest::mouseClick(c->cmdStandard, Qt::LeftButton);
    QCOMPARE(h->defs().PPT_Calc_Type, 0);
    QVERIFY(!c->isVisible());
    // Switching only hides the windows, so the standard one comes back with its list entry and
    // profile.
    QCOMPARE(h->forms.form(FormId::frmPPTCalc), s);  // the same window, as it was left
    QVERIFY(s->isVisible());
    QCOMPARE(h->defs().PPT_Profile_Idx, 1);
    QCOMPARE(s->cbxProfile->currentIndex(), 2);
    // The Camarilla window also kept its typed High.
    QTest::mouseClick(s->cmdCamarilla, Qt::LeftButton);
    QCOMPARE(c->txtHigh->text(), QStringLiteral("7"));
}

void TestPivotWindows::closeHidesTitleBarUnloads() {
    auto* w = h->standard();
    chooseEntry(w, 2);
    enterPrices(w, "1.25", "1.23", "1.24");
    calculate(w);
    // cmdClose only hides, so the window, its boxes and its choice remain.
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(h->defs().PPT_Calc_Type, 0);
    QCOMPARE(h->standard(), w);  // shown again with its state
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1.24"));
    QCOMPARE(h->defs().PPT_Profile_Idx, 1);

    QPointer<frmPPTCalc> old = w;
    // The title bar's close destroys the window. Deletion happens later, so the QPointer is polled
    // until it empties.
    QVERIFY(w->close());  // the title bar's close unloads
    QCOMPARE(h->forms.form(FormId::frmPPTCalc), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 2000);
    auto* fresh = h->standard();
    QCOMPARE(fresh->txtCPivot->text(), QString());
    QCOMPARE(h->defs().PPT_Profile_Idx, 999);
    // A new window starts on the fly but reads the file again, so the stored entry is still there.
    chooseEntry(fresh, 2);  // the file was read again
    QCOMPARE(fresh->txtCPivot->text(), QStringLiteral("1.24"));
}

// ---------------------------------------------------------------- files that misbehave

void TestPivotWindows::fileUnreadableWindowWorks() {
    // A folder under the file name makes the file unreadable.
    QVERIFY(QDir().mkdir(StdFile));
    auto* w = h->standard();
    QVERIFY(w->isVisible());
    // Unreadable is reported in the title only. The defaults still fill the list and calculations
    // work in memory.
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
    // The file is made unwritable only after the window has loaded it.
    QVERIFY(QDir().mkdir(CamFile));
    chooseEntry(c, 1);
    enterPrices(c, "1.25", "1.23", "1.24");
    calculate(c);
    // Then 1.24 + 0.02 × 1.1 / 2 = 1.251. The failed save shows only in the title, and the values
    // still change in memory.
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla) - profiles not saved"));
    QCOMPARE(c->txtH4->text(), QStringLiteral("1.251"));
    QCOMPARE(captions(c), (QStringList{"CP 1.24", "", ""}));
    QVERIFY(QFileInfo(CamFile).isDir());
    // Writable again: the next save goes through and the caption is plain again.
    QVERIFY(QDir(CamFile).removeRecursively());
    // Any later save that succeeds, here the clear, restores the plain title.
    QTest::mouseClick(c->cmdClearProfile, Qt::LeftButton);
    QCOMPARE(c->windowTitle(), QStringLiteral("QN Pivot Calc (Camarilla)"));
    QCOMPARE(QFileInfo(CamFile).size(), 3200);
}

void TestPivotWindows::strangeFileContentShows() {
    // Profile 0: NaN and infinities; profile 1 cut short inside its name; the rest missing.
    QByteArray b = QByteArray("Odd\x01\xff") + QByteArray(27, ' ');
    b += leDouble(std::nan("")) + leDouble(INFINITY) + leDouble(-INFINITY) + leDouble(1e300);
    b += leDouble(-1e-300);
    // Profile 0 is padded to its full 368 bytes. Then "Half" begins profile 1 and the file ends,
    // so its name's other 28 bytes read as NUL.
    b.append(QByteArray(368 - b.size(), '\0'));
    b += QByteArray("Half");
    QFile f(StdFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();

    auto* w = h->standard();
    // The name is read as Latin-1 and trailing blanks are trimmed for the list.
    QCOMPARE(w->cbxProfile->itemText(1), QString::fromLatin1("Odd\x01\xff"));
    QCOMPARE(w->cbxProfile->itemText(2), QStringLiteral("Half") + QString(28, QChar(0)));
    QCOMPARE(w->cbxProfile->itemText(3), QString(32, QChar(0)));  // NULs are not blanks
    chooseEntry(w, 1);
    // High, Low, Close, CPivot and R1 hold the first five numbers of slot 0.
    QCOMPARE(w->txtHigh->text(), QStringLiteral("NaN"));
    QCOMPARE(w->txtLow->text(), QStringLiteral("Inf"));
    QCOMPARE(w->txtClose->text(), QStringLiteral("-Inf"));
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1E+300"));
    QCOMPARE(w->txtR1->text(), QStringLiteral("-1E-300"));
    QCOMPARE(captions(w), (QStringList{"CP 1E+300", "", ""}));
    // Text that does not read as a number counts as 0, so with High 0 nothing is computed.
    calculate(w);  // those texts read as 0, 0, 0: nothing computed, the boxes stored as read
    const auto& s0 = h->defs().PPT_Profiles[0].Slot[0];
    QCOMPARE(s0.High, 0.0);
    // Reading stops at the exponent, so only 1 remains and is stored.
    QCOMPARE(s0.CPivot, 1.0);  // "1E+300" reads as 1: no exponent
    QCOMPARE(w->txtHigh->text(), QStringLiteral("0"));
    QCOMPARE(w->txtCPivot->text(), QStringLiteral("1"));
    // A stored price longer than the typing limit is shown whole.
    h->defs().PPT_Profiles[1].Slot[0].High = -0.123456789012;
    chooseEntry(w, 2);
    // The full stored value is shown and stored back exactly, without rounding to four decimals.
    QCOMPARE(w->txtHigh->text(), QStringLiteral("-0.123456789012"));
    calculate(w);
    QCOMPARE(h->defs().PPT_Profiles[1].Slot[0].High, -0.123456789012);
}

// Widgets need a full QApplication, unlike the profile tests.
QTEST_MAIN(TestPivotWindows)
#include "tst_pivot_windows.moc"

#pragma once
// A client reduced to what the calculators need: test platform seams, the window registry, the
// shared-service modules and the pivot subsystem, wired as the application object wires them.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QtEndian>
#include <memory>

#include "ServicesFixture.h"
#include "pivot/PivotSubsystem.h"
#include "pivot/frmPPTCalc.h"
#include "pivot/frmPPTCalc_Camarilla.h"
#include "platform/FormRegistry.h"
#include "platform/PortReader.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

struct PivotHarness : ServicesFixture {
    PivotSubsystem pivot{ctx};

    ~PivotHarness() { forms.destroyAll(); }

    mod_Pivot_Calc_Defs1& defs() { return pivot.defs; }
    frmPPTCalc* standard() { return static_cast<frmPPTCalc*>(forms.show(FormId::frmPPTCalc)); }
    frmPPTCalc_Camarilla* camarilla() {
        return static_cast<frmPPTCalc_Camarilla*>(forms.show(FormId::frmPPTCalc_Camarilla));
    }
};

// The member picks list entry n (mouse, wheel or page keys all end this way).
inline void chooseEntry(PivotCalcForm* w, int n) {
    w->cbxProfile->setCurrentIndex(n);
    emit w->cbxProfile->activated(n);
}

inline QLineEdit* box(QWidget* w, const QString& name) {
    return w->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

inline const QString StdFile = QStringLiteral("ppt_profile.dat");
inline const QString CamFile = QStringLiteral("ppt_c_profile.dat");

// A fresh client, in a folder without profile files.
inline std::unique_ptr<PivotHarness> freshClient() {
    for (const QString& n : {StdFile, CamFile}) {
        QDir(n).removeRecursively();
        QFile::remove(n);
    }
    return std::make_unique<PivotHarness>();
}
inline QByteArray readAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline double doubleAt(const QByteArray& b, int offset) {
    return qFromLittleEndian<double>(b.constData() + offset);
}

inline QByteArray leDouble(double v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

inline void enterPrices(PivotCalcForm* w, const QString& h, const QString& l, const QString& c) {
    typeInto(w->txtHigh, h);
    typeInto(w->txtLow, l);
    typeInto(w->txtClose, c);
}

// Keys as X delivers them, with their text (read off a real X server): Tab "\t", Shift+Tab
// none, Delete 0x7F (keypad Delete none), Backspace 0x08, Enter and keypad Enter "\r", Escape
// 0x1B, Ctrl+letter its control character. Not the bare key codes a synthetic click sends.
struct XKey {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
inline const XKey XTab{Qt::Key_Tab, "\t"};
inline const XKey XShiftTab{Qt::Key_Backtab, "", Qt::ShiftModifier};
inline const XKey XDelete{Qt::Key_Delete, "\x7f"};
inline const XKey XKeypadDelete{Qt::Key_Delete, "", Qt::KeypadModifier};
inline const XKey XBackspace{Qt::Key_Backspace, "\x08"};
inline const XKey XHome{Qt::Key_Home, ""};
inline const XKey XEnd{Qt::Key_End, ""};
inline const XKey XLeft{Qt::Key_Left, ""};
inline const XKey XShiftHome{Qt::Key_Home, "", Qt::ShiftModifier};
inline const XKey XReturn{Qt::Key_Return, "\r"};
inline const XKey XKeypadEnter{Qt::Key_Enter, "\r", Qt::KeypadModifier};
inline const XKey XEscape{Qt::Key_Escape, "\x1b"};
inline const XKey XCtrlI{Qt::Key_I, "\t", Qt::ControlModifier};
inline const XKey XCtrlJ{Qt::Key_J, "\n", Qt::ControlModifier};
inline const XKey XCtrlM{Qt::Key_M, "\r", Qt::ControlModifier};
inline const XKey XCtrlU{Qt::Key_U, "\x15", Qt::ControlModifier};
inline const XKey XCtrlTab{Qt::Key_Tab, "\t", Qt::ControlModifier};
Q_DECLARE_METATYPE(XKey)

inline void pressAsX(QWidget* w, const XKey& k) {
    QTest::sendKeyEvent(QTest::Click, w, k.key, k.text, k.mods);
}
// Through the window, as the platform hands a key to the application: it goes to the focus
// widget after the shortcuts had their look.
inline void pressAsX(QWindow* w, const XKey& k) {
    QTest::sendKeyEvent(QTest::Press, w, k.key, k.text, k.mods);
    QTest::sendKeyEvent(QTest::Release, w, k.key, k.text, k.mods);
}
inline void typeAsX(QWindow* w, const QString& chars) {
    for (QChar c : chars) pressAsX(w, XKey{Qt::Key(c.toUpper().unicode()), QString(c)});
}

inline void calculate(PivotCalcForm* w) {
    QTest::mouseClick(w->cmdCalcPPT, Qt::LeftButton);
}

inline QStringList texts(const QList<QLineEdit*>& boxes) {
    QStringList out;
    for (auto* b : boxes) out << b->text();
    return out;
}

inline QStringList captions(PivotCalcForm* w) {
    return {w->lblInterval[0]->text(), w->lblInterval[1]->text(), w->lblInterval[2]->text()};
}

inline QList<quint32> marks(PivotCalcForm* w) {
    return {w->slotBackColor(0), w->slotBackColor(1), w->slotBackColor(2)};
}

inline constexpr quint32 Blue = PivotCalcForm::SlotChosen;
inline constexpr quint32 Black = PivotCalcForm::SlotIdle;

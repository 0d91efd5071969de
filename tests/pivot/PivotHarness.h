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

#pragma once
// A client reduced to what the calculators need: test platform seams, the window registry, the
// shared-service modules and the pivot subsystem, wired as the application object wires them.
#include <QComboBox>
#include <QLineEdit>

#include "TestPlatform.h"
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

struct PivotHarness {
    TestPlatform tp;
    PlatformServices services = tp.make();
    PortReader port;
    FormRegistry forms;
    Settings settings;
    JXParseTagDefs1 parser;
    SpeechVoice speech{services.createVoice};
    Helpers helpers{*services.clock, *services.sound, *services.shell, port};
    AppContext ctx{forms, services, settings, parser, speech, helpers};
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

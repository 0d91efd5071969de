#pragma once
// A whole client on test seams with its main window loaded, and recording stand-ins for the
// windows the main window opens.
#include <QFile>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "MainWindowProbe.h"
#include "TestPlatform.h"
#include "app/Application.h"
#include "connection/ConnectionSubsystem.h"
#include "connection/frmMainlayout.h"

// A window that only counts how often it was loaded.
class StubForm : public Form {
public:
    explicit StubForm(int* loads) : loads(loads) {}
    void Form_Load() override { ++*loads; }
    int* loads;
};

struct MainWindowClient {
    TestPlatform tp;
    std::unique_ptr<Application> app;
    QPointer<frmMainlayout> win;
    std::map<FormId, int> loads;  // how often each stand-in window was loaded

    // talking: the settings file switches talking alerts on; voice: a speech engine exists.
    explicit MainWindowClient(bool talking = false, bool voice = true) {
        writeSettings(talking);
        tp.voiceAvailable = voice;
        app = std::make_unique<Application>(tp.make());
        for (FormId id : {FormId::frmOptions, FormId::frmPPTCalc, FormId::frmPPTCalc_Camarilla,
                          FormId::frmSMSProfile, FormId::frmHelp, FormId::frmVideo_Bet_Forex,
                          FormId::frmVideo_Trade_Forex, FormId::frmSplash})
            stub(id);
    }
    ~MainWindowClient() { app.reset(); }

    void stub(FormId id) {
        int* n = &loads[id];
        app->forms().setFactory(id, [n] { return new StubForm(n); });
    }

    static void writeSettings(bool talking) {
        QFile f(QStringLiteral("corvane.ini"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray("[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=") +
                (talking ? "1" : "0") + "\r\n[Set Alarm]\r\n@Alarm Sound=0\r\n");
    }

    frmMainlayout* load() {
        win = app->forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
        return win;
    }
    SorrelDefs1& sorrel() { return app->connection().state(); }
};

#pragma once
// The test platform seams, the window registry and the shared-service modules, wired as the
// application object wires them: what a test of one subsystem's windows builds on.
#include "TestPlatform.h"
#include "platform/FormRegistry.h"
#include "platform/PortReader.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"

struct ServicesFixture {
    TestPlatform tp;
    PlatformServices services = tp.make();
    PortReader port;
    FormRegistry forms;
    Settings settings;
    JXParseTagDefs1 parser;
    SpeechVoice speech{services.createVoice};
    Helpers helpers{*services.clock, *services.sound, *services.shell, port};
    AppContext ctx{forms, services, settings, parser, speech, helpers};

    // Windows go before the modules they point into.
    ~ServicesFixture() { forms.destroyAll(); }
};

/*
 * Builds the exit advert on the shared browser window and loads the advert page from the service
 * on Form_Load. Its unload query releases the voice and unloads the other windows, and cancels its
 * own unload while any of them remains. Once it unloads, the event loop ends with code 0.
 */
#include "windows/frmExit_Ad.h"

#include <QCoreApplication>
#include <QPushButton>

#include "platform/FormRegistry.h"
#include "platform/WebBrowser.h"
#include "services/AppContext.h"
#include "services/SpeechVoice.h"
#include "windows/WindowsSubsystem.h"

frmExit_Ad::frmExit_Ad(AppContext& c, QWidget* parent)
    : BrowserWindow(c,
                    {.name = "frmExit_Ad",
                     .caption = QStringLiteral(" Thank you for choosing Corvane"),
                     .client = {605, 449},
                     .back = 0x00400000,
                     .background = QStringLiteral(":/assets/windows/exit-ad-bg.svg"),
                     .browserName = "WebBrowser1",
                     .browser = {16, 16, 577, 385},
                     .close = {256, 416, 97, 25},
                     .browserFirstInTabOrder = false},
                    parent) {
    WebBrowser1 = browser();
    connect(cmdClose, &QPushButton::clicked, this, &frmExit_Ad::cmdClose_Click);
}

QString frmExit_Ad::advertPath() {
    return QStringLiteral("/mirobox/show_ad.php?app=") + QStringLiteral("corvane") +
           QStringLiteral("&kw=") + QStringLiteral("forex");
}

void frmExit_Ad::Form_Load() {
    WebBrowser1->Navigate2(ctx.serviceUrl(advertPath()).toString());
}

void frmExit_Ad::Form_QueryUnload(int& cancel, UnloadMode) {
    // The voice is released before the other windows are asked to unload, so it stays released
    // even if the unload is then cancelled.
    ctx.speech.Release_Voice();
    for (FormId id : AllForms)
        if (id != FormId::frmExit_Ad) ctx.forms.unload(id, UnloadMode::FormCode);
    // A second pass checks what still exists, because a window can refuse its unload. A single
    // survivor sets cancel and keeps this window open.
    for (FormId id : AllForms)
        if (id != FormId::frmExit_Ad && ctx.forms.form(id)) {
            cancel = 1;
            return;
        }
}

void frmExit_Ad::Form_Unload(int&) {
    // No window is left: the program ends with this one.
    QCoreApplication::exit(0);
}

void frmExit_Ad::cmdClose_Click() {
    // Close unloads this window first, which runs the query above, and then hands over to
    // endProgram.
    ctx.forms.unload(FormId::frmExit_Ad, UnloadMode::FormCode);
    WindowsSubsystem::endProgram(ctx.forms, FormId::frmExit_Ad);
}

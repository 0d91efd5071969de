#pragma once
// A window of the program, with the classic form life cycle: load (created hidden), activate,
// query-unload (may cancel) and unload. The FormRegistry creates and destroys forms; a form never
// deletes itself.
#include <QWidget>

enum class FormId {
    frmMainlayout,
    frmPPTCalc,
    frmPPTCalc_Camarilla,
    frmOptions,
    frmSMSProfile,
    frmLicense,
    frmSplash,
    frmHelp,
    frmExit_Ad,
    frmVideo_Bet_Forex,
    frmVideo_Trade_Forex,
};

// Every window of the program, for walking them all as the classic Forms collection is walked.
inline constexpr FormId AllForms[] = {
    FormId::frmMainlayout,
    FormId::frmPPTCalc,
    FormId::frmPPTCalc_Camarilla,
    FormId::frmOptions,
    FormId::frmSMSProfile,
    FormId::frmLicense,
    FormId::frmSplash,
    FormId::frmHelp,
    FormId::frmExit_Ad,
    FormId::frmVideo_Bet_Forex,
    FormId::frmVideo_Trade_Forex,
};

// Why a form is being closed.
enum class UnloadMode { FormControlMenu = 0, FormCode = 1, AppWindows = 2 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs after the controls exist, once per instance (called by the registry).
    virtual void Form_Load() {}
    // Runs each time the window becomes the active window.
    virtual void Form_Activate() {}
    // Runs on every close; setting cancel to non-zero keeps the window.
    virtual void Form_QueryUnload(int& cancel, UnloadMode mode) {
        Q_UNUSED(cancel);
        Q_UNUSED(mode);
    }
    // Runs after the query, just before the window is destroyed; may still cancel.
    virtual void Form_Unload(int& cancel) { Q_UNUSED(cancel); }

    // Runs the query-unload and unload handlers; true when the window may go.
    bool runUnloadHandlers(UnloadMode mode);

signals:
    // The title bar's close was accepted by the handlers: the registry destroys the form.
    void unloadAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool unloading = false;
};

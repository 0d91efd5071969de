/*
 * Maps window events onto the form handlers. A close event runs query-unload and then unload, and
 * the close is ignored if either handler cancels. Otherwise the form is marked as unloading and
 * signals the registry. Each activation calls Form_Activate.
 */
#include "platform/Form.h"

#include <QCloseEvent>

Form::Form(QWidget* parent) : QWidget(parent) {}

bool Form::runUnloadHandlers(UnloadMode mode) {
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    // A cancelled query skips the unload handler.
    if (cancel != 0) return false;
    Form_Unload(cancel);
    return cancel == 0;
}

void Form::closeEvent(QCloseEvent* event) {
    // A close started by the registry has already run the handlers.
    if (unloading) {
        event->accept();
        return;
    }
    if (!runUnloadHandlers(UnloadMode::FormControlMenu)) {
        event->ignore();
        return;
    }
    unloading = true;
    event->accept();
    emit unloadAccepted();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

// Topmost band in and out. Changing a window's flags hides it in Qt, so the window is shown
// again where it was, with its size and state.
#include "platform/WindowZOrder.h"

#include <QWidget>

namespace WindowZOrder {

void setTopmost(QWidget* window, bool topmost) {
    if (!window) return;
    QWidget* w = window->window();
    if (isTopmost(w) == topmost) {
        if (topmost && w->isVisible()) w->raise();  // back to the top of the band
        return;
    }
    const bool wasVisible = w->isVisible();
    const QRect geometry = w->geometry();
    const Qt::WindowStates states = w->windowState();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        w->setGeometry(geometry);
    w->setWindowState(states);
    if (wasVisible) {
        w->show();
        if (topmost) w->raise();
    }
}

bool isTopmost(const QWidget* w) {
    return w && (w->window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace WindowZOrder

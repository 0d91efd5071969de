#include "platform/WindowZOrder.h"

#include <QWidget>

namespace WindowZOrder {
void setTopmost(QWidget*, bool) {}
bool isTopmost(const QWidget* w) { return w && (w->windowFlags() & Qt::WindowStaysOnTopHint); }
}  // namespace WindowZOrder

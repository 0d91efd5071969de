#pragma once
// Putting a window into the topmost band and back, keeping its position and size.
class QWidget;

namespace WindowZOrder {
void setTopmost(QWidget* window, bool topmost);
bool isTopmost(const QWidget* window);
}  // namespace WindowZOrder

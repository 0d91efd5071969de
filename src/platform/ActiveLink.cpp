#include "platform/ActiveLink.h"

#include "platform/ShellOpener.h"

ActiveLink::ActiveLink(QWidget* parent) : QLabel(parent) {}
void ActiveLink::setShell(ShellOpener* s) { shell = s; }
void ActiveLink::setAddress(const QString& a) { linkAddress = a; }
void ActiveLink::setForeColor(const QColor& c) { fore = c; }
void ActiveLink::setActiveForeColor(const QColor& c) { activeFore = c; }
void ActiveLink::setBackColor(const QColor& c) { back = c; }
void ActiveLink::setActiveBackColor(const QColor& c) { activeBack = c; }
void ActiveLink::setActiveUnderline(bool u) { activeUnderline = u; }
void ActiveLink::mousePressEvent(QMouseEvent*) {}
void ActiveLink::mouseReleaseEvent(QMouseEvent*) {}
void ActiveLink::mouseDoubleClickEvent(QMouseEvent*) {}
void ActiveLink::mouseMoveEvent(QMouseEvent*) {}
void ActiveLink::enterEvent(QEnterEvent*) {}
void ActiveLink::leaveEvent(QEvent*) {}
void ActiveLink::applyColors() {}

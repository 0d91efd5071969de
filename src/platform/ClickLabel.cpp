/*
 * Tracks whether a left press began on the label, so that a release inside it emits Click; a
 * double click's second press clears that mark, so only DblClick follows it.
 */
#include "platform/ClickLabel.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed = true;
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) pressed = false;
    QLabel::mouseReleaseEvent(e);
    // Emitted after the base handler has run, and only for a left press that was released inside
    // the label.
    if (click) emit Click();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: its release makes no second Click.
    pressed = false;
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

/*
 * Shows a picture filling the control and turns pointer input into classic events. setPicture and
 * every resize render the picture again: an SVG is drawn fresh at the control's size and device
 * pixel ratio, while any other image is loaded as it is and stretched when painted. Press,
 * release, double click and move emit MouseDown, MouseUp and MouseMove with button and shift
 * masks. The pressed flag links a press to the release that makes Click.
 */
#include "platform/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    // Pointer moves are reported without a button held, as the classic control does.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageBox::setPicture(const QString& resource) {
    source = resource;
    render();
    update();
}

void ImageBox::render() {
    rendered = QPixmap();
    // With no source or a zero size nothing is drawn; the resize that gives the control a size
    // renders again.
    if (source.isEmpty() || width() <= 0 || height() <= 0) return;
    if (source.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(source);
        if (!svg.isValid()) return;
        const qreal dpr = devicePixelRatioF();
        // Example: a 32x32 control at ratio 2 gets a 64x64 pixmap that still paints as 32x32.
        QPixmap pm(size() * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p, QRectF(0, 0, width(), height()));
        rendered = pm;
    } else {
        rendered = QPixmap(source);
    }
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (rendered.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), rendered);
}

void ImageBox::resizeEvent(QResizeEvent*) {
    render();
}

int ImageBox::buttonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) code |= 1;
    if (b & Qt::RightButton) code |= 2;
    if (b & Qt::MiddleButton) code |= 4;
    return code;
}

int ImageBox::shiftCode(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) code |= 1;
    if (m & Qt::ControlModifier) code |= 2;
    if (m & Qt::AltModifier) code |= 4;
    return code;
}

void ImageBox::mousePressEvent(QMouseEvent* e) {
    pressed = true;
    const QPoint pos = e->position().toPoint();
    emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), pos.x(), pos.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool wasPressed = pressed;
    pressed = false;
    emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), pos.x(), pos.y());
    // A click is a press and a release over the control.
    if (wasPressed && rect().contains(pos)) emit Click();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: no Click of its own, then DblClick.
    pressed = false;
    const QPoint pos = e->position().toPoint();
    emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), pos.x(), pos.y());
    emit DblClick();
}

void ImageBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // buttons() gives every button held during the move, so the mask can combine them; for
    // example, left and right give 3.
    emit MouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), pos.x(), pos.y());
}

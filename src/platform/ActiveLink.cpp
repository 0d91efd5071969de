// The hyperlink label: colours that follow the pointer, the classic click, double-click,
// pointer-over and pointer-leaves events, and opening its address on a click.
#include "platform/ActiveLink.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <cmath>

#include "platform/ShellOpener.h"

namespace {

// The classic button and shift masks: 1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt.
int buttonMask(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int shiftMask(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

ActiveLink::ActiveLink(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);  // pointer-over comes with every move, not only while pressed
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    applyColors();
}

void ActiveLink::setShell(ShellOpener* s) {
    shell = s;
}
void ActiveLink::setAddress(const QString& a) {
    linkAddress = a;
}

void ActiveLink::setForeColor(const QColor& c) {
    fore = c;
    applyColors();
}

void ActiveLink::setActiveForeColor(const QColor& c) {
    activeFore = c;
    applyColors();
}

void ActiveLink::setBackColor(const QColor& c) {
    back = c;
    applyColors();
}

void ActiveLink::setActiveBackColor(const QColor& c) {
    activeBack = c;
    applyColors();
}

void ActiveLink::setActiveUnderline(bool u) {
    activeUnderline = u;
    applyColors();
}

void ActiveLink::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed = true;
    QLabel::mousePressEvent(e);
}

void ActiveLink::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (!click) return;
    // The address as it stood at the click; a handler may change it or close the window.
    const QString target = linkAddress;
    QPointer<ActiveLink> self(this);
    emit Click();
    if (!self || !shell || target.trimmed().isEmpty()) return;
    shell->open(target);
}

void ActiveLink::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: its release makes no second Click.
    pressed = false;
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

void ActiveLink::mouseMoveEvent(QMouseEvent* e) {
    if (!hovered) {
        // A move can arrive before the enter event (or without one, from a test).
        hovered = true;
        applyColors();
    }
    QLabel::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    emit MouseOver(buttonMask(e->buttons()), shiftMask(e->modifiers()), p.x(), p.y());
}

void ActiveLink::enterEvent(QEnterEvent* e) {
    hovered = true;
    applyColors();
    QLabel::enterEvent(e);
}

void ActiveLink::leaveEvent(QEvent* e) {
    hovered = false;
    pressed = false;
    applyColors();
    QLabel::leaveEvent(e);
    emit MouseLeave();
}

void ActiveLink::applyColors() {
    QPalette pal = palette();
    const QColor text = hovered ? activeFore : fore;
    const QColor fill = hovered && activeBack.isValid() ? activeBack : back;
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, fill);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(hovered && activeUnderline);
    setFont(f);
}

void ActiveLink::paintEvent(QPaintEvent*) {
    // Drawn here rather than by QLabel: a label that takes the focus lays its text out as a
    // text document at every change, which the message line, a new text eight times a second,
    // cannot afford. One line of plain text in the label's alignment, clipped to the label.
    QPainter p(this);
    drawFrame(&p);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    p.setClipRect(area);
    const QString t = text();
    if (paintFromStrip(p, area, t)) return;
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area, int(alignment()) | Qt::TextSingleLine, t);
}

bool ActiveLink::paintFromStrip(QPainter& p, const QRect& area, const QString& t) {
    // The message line loses a character at its front at every step: the picture of the text
    // it started from serves, moved left by the width of what was lost, so the text is laid
    // out once per message rather than at every step. Left-aligned text only.
    constexpr int widestStrip = 8192;
    if (t.isEmpty() || !(alignment() & Qt::AlignLeft)) return false;
    const QColor pen = palette().color(QPalette::WindowText);
    const QColor ground = palette().color(QPalette::Window);
    const bool fits = strip.layout && strip.layout->text().endsWith(t) && strip.font == font() &&
                      strip.pen == pen && strip.ground == ground &&
                      strip.pixmap.height() == area.height() * strip.pixmap.devicePixelRatio();
    if (!fits) {
        strip.layout = std::make_unique<QTextLayout>(t, font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::NoWrap);
        strip.layout->setTextOption(option);
        strip.layout->beginLayout();
        QTextLine line = strip.layout->createLine();
        strip.layout->endLayout();
        const int width = line.isValid() ? int(std::ceil(line.naturalTextWidth())) + 2 : 0;
        if (width == 0 || width > widestStrip) {
            strip.layout.reset();
            return false;
        }
        const qreal dpr = devicePixelRatioF();
        strip.pixmap = QPixmap(QSize(width, area.height()) * dpr);
        strip.pixmap.setDevicePixelRatio(dpr);
        strip.pixmap.fill(ground);
        QPainter sp(&strip.pixmap);
        sp.setPen(pen);
        // Placed in the height as drawText places one line in the label's alignment.
        qreal y = 0;
        if (alignment() & Qt::AlignVCenter)
            y = (area.height() - line.height()) / 2;
        else if (alignment() & Qt::AlignBottom)
            y = area.height() - line.height();
        strip.layout->draw(&sp, QPointF(0, y));
        strip.font = font();
        strip.pen = pen;
        strip.ground = ground;
    }
    const int lost = int(strip.layout->text().size() - t.size());
    const int x = qRound(strip.layout->lineAt(0).cursorToX(lost));
    p.drawPixmap(area.left() - x, area.top(), strip.pixmap);
    return true;
}

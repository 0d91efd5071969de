#pragma once
// The image control: a picture stretched to the control's size, with the classic pointer events
// Click, DblClick and MouseMove(button, shift, x, y), a tool tip and a pointer shape.
#include <QPixmap>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // The picture; an SVG resource is rendered at the control's size so it stays sharp.
    void setPicture(const QString& resource);
    QString picture() const { return source; }
    const QPixmap& pixmap() const { return rendered; }

    // Classic mouse-button and shift-state numbers (left 1, right 2, middle 4; shift 1, ctrl 2,
    // alt 4).
    static int buttonCode(Qt::MouseButtons b);
    static int shiftCode(Qt::KeyboardModifiers m);

signals:
    void Click();
    void DblClick();
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void render();

    QString source;
    QPixmap rendered;
    bool pressed = false;
};

#pragma once
// The hyperlink label: a caption in its colours, other colours while the pointer is over it,
// and a click that opens its address in the default web browser (through the shell opener).
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QTextLayout>
#include <memory>

class QPainter;

class ShellOpener;

class ActiveLink : public QLabel {
    Q_OBJECT
public:
    explicit ActiveLink(QWidget* parent = nullptr);

    void setShell(ShellOpener* shell);  // without one, a click opens nothing
    void setAddress(const QString& address);
    QString address() const { return linkAddress; }
    void setForeColor(const QColor& c);        // forecolor
    void setActiveForeColor(const QColor& c);  // activeforecolor (pointer over)
    void setBackColor(const QColor& c);
    void setActiveBackColor(const QColor& c);
    void setActiveUnderline(bool underline);
    QColor foreColor() const { return fore; }
    QColor activeForeColor() const { return activeFore; }
    QColor backColor() const { return back; }
    QColor activeBackColor() const { return activeBack; }  // invalid: the back colour stays
    bool isHovered() const { return hovered; }

signals:
    // Click comes on the release of a left press over the label, before the address is opened;
    // a double click gives Click, then DblClick. MouseOver: button and shift masks
    // (1 left / Shift, 2 right / Ctrl, 4 middle / Alt) and the position in pixels.
    void Click();
    void DblClick();
    void MouseOver(int button, int shift, int x, int y);
    void MouseLeave();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void applyColors();
    bool paintFromStrip(QPainter& p, const QRect& area, const QString& text);

    ShellOpener* shell = nullptr;
    QString linkAddress;
    QColor fore{Qt::white}, activeFore{Qt::white}, back{Qt::black}, activeBack;
    bool activeUnderline = false;
    bool hovered = false;
    bool pressed = false;

    // The text last laid out and its picture in the label's colours and height.
    struct Strip {
        std::unique_ptr<QTextLayout> layout;
        QPixmap pixmap;
        QFont font;
        QColor pen, ground;
    };
    Strip strip;
};

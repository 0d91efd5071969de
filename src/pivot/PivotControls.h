#pragma once
// Controls of the calculator windows: the price box with its key-press filter and its own
// 14-character limit, the clickable slot mark, and the look helpers (colours given as &H00BBGGRR,
// fonts, borders).
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <functional>

class QPushButton;

namespace PivotLook {
// A colour written as &H00BBGGRR.
QColor vbColor(quint32 bgr);
// The calculators' font (Liberation Sans standing in for MS Sans Serif 9.75 pt).
QFont font(bool bold = false, bool italic = false);
// "#RRGGBB" of a &H00BBGGRR colour, for style sheets.
QString css(quint32 bgr);
}  // namespace PivotLook

// A price box: the member's typed characters pass the window's key-press filter first; the box
// takes at most MaxChars characters from typing and pasting. Text set by code is never cut, so a
// profile's stored number shows whole.
class PriceEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxChars = 14;
    explicit PriceEdit(QWidget* parent = nullptr);

    // The key-press handler: gets the typed character's code and sets it to 0 to discard it.
    std::function<void(int& keyAscii)> keyPress;

    // Pastes the clipboard's text, cut to the room left under MaxChars.
    void pasteLimited(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int room() const;
};

// A label that reports clicks and double clicks (a double click also reports its first click).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

#pragma once
// What the calculators' controls add to the ordinary ones: their font, and the price boxes'
// key-press filter with its own 14-character limit.
#include <QClipboard>
#include <QFont>
#include <QObject>
#include <functional>

class QLineEdit;
class QKeyEvent;
class QContextMenuEvent;
class QMouseEvent;

namespace PivotLook {
// The calculators' font (Liberation Sans standing in for MS Sans Serif 9.75 pt).
QFont font(bool bold = false, bool italic = false);
}  // namespace PivotLook

// Makes a text box a price box: the member's typed characters pass the window's key-press
// filter first; the box takes at most MaxChars characters from typing and pasting. Text set by
// code is never cut, so a profile's stored number shows whole. Owned by its box.
class PriceFilter : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxChars = 14;
    explicit PriceFilter(QLineEdit* box);

    // The key-press handler: gets the typed character's code and sets it to 0 to discard it.
    std::function<void(int& keyAscii)> keyPress;

    // Pastes the clipboard's text, cut to the room left under MaxChars.
    void pasteLimited(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each returns true when the event is dealt with; false lets the box handle it as usual.
    bool keyPressed(QKeyEvent* e);
    bool contextMenu(QContextMenuEvent* e);
    bool mouseReleased(QMouseEvent* e);
    int room() const;

    QLineEdit* box;
};

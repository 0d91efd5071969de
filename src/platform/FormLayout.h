#pragma once
// The one way this program lays out and colours a window: a table of controls, each with its
// kind, name, position and size in pixels, caption, colours and font, read by build(). Colours
// are set through the palette (never a style sheet), from classic &H00BBGGRR values.
//
//   FormLayout::build(this, {
//       {.kind = Kind::Label, .name = "lblStatus", .geometry = {64, 440, 401, 17},
//        .fore = 0x00FFFFFF, .back = 0x00000000, .font = Style::textFont(), .bind =
//        into(lblStatus)},
//       ...});
//
// Controls are created in table order, so a later control lies above an earlier one; a control
// whose container names a Frame or Panel of the table is placed inside it.
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace FormLayout {

enum class Kind {
    Label,         // QLabel, plain text
    TextBox,       // QLineEdit
    MultiLineBox,  // QPlainTextEdit, locked (read-only, selectable)
    Button,        // QPushButton
    CheckBox,      // QCheckBox
    OptionButton,  // QRadioButton
    ComboBox,      // QComboBox
    Frame,         // a classic etched frame with its caption on the edge
    VScrollBar,    // QScrollBar, vertical
    Image,         // ImageBox: a picture with Click, DblClick and MouseMove
    Hyperlink,     // ActiveLink
    ClickLabel,    // ClickLabel: a plain-text label with Click and DblClick
    Panel,         // a plain QWidget container
    Shape          // QFrame: a filled rectangle (a highlight frame)
};

// Keeps the style's own colour.
constexpr uint32_t Keep = 0xFFFFFFFF;

struct Control {
    Kind kind = Kind::Label;
    const char* name = "";  // the control's object name, as designed
    QRect geometry;         // pixels inside its container
    QString caption = {};
    uint32_t fore = Keep;  // &H00BBGGRR
    uint32_t back = Keep;
    std::optional<QFont> font = {};
    const char* container = nullptr;  // name of a Frame or Panel earlier in the table
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QString picture = {};      // Image: a resource path
    bool transparent = false;  // Label: what lies behind shows through
    bool hidden = false;
    std::function<void(QWidget*)> bind = {};  // hands the created control to the window
};

// Stores a created control in the window's member of the matching type.
template <class T>
std::function<void(QWidget*)> into(T*& member) {
    return [&member](QWidget* w) { member = static_cast<T*>(w); };
}
// The same for one element of a control array.
template <class T, size_t N>
std::function<void(QWidget*)> into(std::array<T*, N>& members, size_t index) {
    return [&members, index](QWidget* w) { members[index] = static_cast<T*>(w); };
}

// Creates the table's controls on window.
void build(QWidget* window, const std::vector<Control>& table);

// Colours a control (or window) through its palette: fore for texts, back for its ground.
void paint(QWidget* w, uint32_t fore, uint32_t back);

// Tab order as designed: each control after the one before it.
void setTabOrder(const QList<QWidget*>& order);

// Centres a window on the primary screen's available area.
void centre(QWidget* window);

}  // namespace FormLayout

/*
 * Turns a table of control rows into child widgets of a window: build creates each control by its
 * kind, then names, places, fonts and colours it, and records Frames and Panels by name so later
 * rows can be placed inside them. paint writes classic BGR values into three palette roles each
 * for text and ground. The private frame class paints its own etched border with the caption cut
 * into the top edge.
 */
#include "platform/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "platform/ActiveLink.h"
#include "platform/ClickLabel.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"

namespace FormLayout {
namespace {

// A frame drawn the classic way: an etched rectangle whose top edge runs through the middle of
// the caption, the caption on the frame's back colour.
class ClassicFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor back = palette().color(QPalette::Window);
        p.fillRect(rect(), back);
        const QFontMetrics fm(font());
        // The box starts half a text line down, so its top edge runs through the caption's middle.
        const int mid = fm.height() / 2;
        const QRect box = rect().adjusted(0, mid, -1, -1);
        // A fixed grey edge is used when even the lightened ground has a value under 60; any other
        // ground gets a darker tone of itself.
        p.setPen(back.lighter(180).value() < 60 ? QColor(96, 96, 96) : back.darker(160));
        p.drawRect(box);
        // A translucent white copy one pixel down and right gives the etched look.
        p.setPen(QColor(255, 255, 255, 140));
        p.drawRect(box.adjusted(1, 1, 1, 1));
        if (!title().isEmpty()) {
            const QString text = title();
            // The caption sits 8 pixels in, and filling its rectangle with the ground blanks the
            // border behind the text.
            const QRect tr(8, 0, fm.horizontalAdvance(text), fm.height());
            p.fillRect(tr, back);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
};

QWidget* create(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case Kind::Label:
        case Kind::ClickLabel: {
            auto* l = c.kind == Kind::ClickLabel ? new ClickLabel(c.caption, parent)
                                                 : new QLabel(c.caption, parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(c.align);
            return l;
        }
        case Kind::TextBox:
            return new QLineEdit(c.caption, parent);
        case Kind::MultiLineBox: {
            auto* t = new QPlainTextEdit(parent);
            t->setReadOnly(true);  // locked: selectable and copyable, not editable
            t->setTabChangesFocus(true);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            t->setFrameShape(QFrame::StyledPanel);
            t->document()->setDocumentMargin(1);
            if (!c.caption.isEmpty()) t->setPlainText(c.caption);
            return t;
        }
        case Kind::Button:
            return new QPushButton(c.caption, parent);
        case Kind::CheckBox:
            return new QCheckBox(c.caption, parent);
        case Kind::OptionButton:
            return new QRadioButton(c.caption, parent);
        case Kind::ComboBox:
            return new QComboBox(parent);
        case Kind::Frame:
            return new ClassicFrame(c.caption, parent);
        case Kind::VScrollBar:
            return new QScrollBar(Qt::Vertical, parent);
        case Kind::Image: {
            auto* i = new ImageBox(parent);
            i->resize(c.geometry.size());  // so the picture renders at its size at once
            if (!c.picture.isEmpty()) i->setPicture(c.picture);
            return i;
        }
        case Kind::Hyperlink: {
            auto* a = new ActiveLink(parent);
            a->setText(c.caption);
            a->setTextFormat(Qt::PlainText);
            a->setAlignment(c.align);
            return a;
        }
        case Kind::Panel:
            return new QWidget(parent);
        case Kind::Shape:
            return new QFrame(parent);
    }
    return nullptr;
}

}  // namespace

void paint(QWidget* w, uint32_t fore, uint32_t back) {
    QPalette pal = w->palette();
    // Keep is all ones, outside the 00BBGGRR range, so it can mark a colour left unchanged.
    if (fore != Keep)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, Style::bgr(fore));
    if (back != Keep)
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, Style::bgr(back));
    w->setPalette(pal);
}

void build(QWidget* window, const std::vector<Control>& table) {
    QHash<QByteArray, QWidget*> containers;
    for (const Control& c : table) {
        QWidget* parent = window;
        // An unknown container name falls back to the window itself.
        if (c.container) parent = containers.value(QByteArray(c.container), window);
        QWidget* w = create(c, parent);
        w->setObjectName(QString::fromLatin1(c.name));
        w->setGeometry(c.geometry);
        if (c.font) w->setFont(*c.font);
        paint(w, c.fore, c.back);
        // Without autofill a set back colour is not drawn, so it is turned on except for buttons
        // and transparent controls.
        if (c.transparent) {
            w->setAutoFillBackground(false);
            w->setAttribute(Qt::WA_TranslucentBackground);
        } else if (c.back != Keep && c.kind != Kind::Button) {
            w->setAutoFillBackground(true);
            // A QPlainTextEdit paints its text area through its viewport, which needs its own
            // autofill for the ground to show.
            if (auto* box = qobject_cast<QPlainTextEdit*>(w))
                box->viewport()->setAutoFillBackground(true);
        }
        if (c.hidden) w->hide();
        // A duplicate name replaces the earlier entry in the hash.
        if (c.kind == Kind::Frame || c.kind == Kind::Panel) containers.insert(c.name, w);
        if (c.bind) c.bind(w);
    }
}

void setTabOrder(const QList<QWidget*>& order) {
    // A list of zero or one control sets nothing.
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void centre(QWidget* window) {
    // Example: a 400x300 window on a 1920x1040 area at the origin moves to (760, 370); without a
    // primary screen it stays put.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace FormLayout

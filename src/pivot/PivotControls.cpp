#include "pivot/PivotControls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace PivotLook {

QColor vbColor(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont font(bool bold, bool italic) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // 9.75 pt at the 96 dpi that the pixel layout assumes.
    f.setPixelSize(13);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString css(quint32 bgr) {
    return vbColor(bgr).name(QColor::HexRgb);
}

}  // namespace PivotLook

PriceEdit::PriceEdit(QWidget* parent) : QLineEdit(parent) {
    // Only typed characters go through the filter: input methods and drops would bypass it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

int PriceEdit::room() const {
    return MaxChars - (static_cast<int>(text().size()) - static_cast<int>(selectedText().size()));
}

void PriceEdit::pasteLimited(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    QString clip = QGuiApplication::clipboard()->text(mode);
    const int left = room();
    if (clip.isEmpty() || left <= 0) return;
    insert(clip.left(left));
}

void PriceEdit::keyPressEvent(QKeyEvent* e) {
    // Clipboard and editing shortcuts are not characters: they keep their ordinary effect.
    if (e->matches(QKeySequence::Paste)) {
        pasteLimited();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    int code = 0;
    if (e->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (e->key() == Qt::Key_Delete || e->text() == QLatin1String("\x7f")) {
        // Under X, Delete carries the character 0x7F; it is an editing key, not a typed
        // character, and keeps its ordinary effect.
        QLineEdit::keyPressEvent(e);
        return;
    } else if (e->text().size() == 1) {
        code = e->text().at(0).unicode();
    } else if (e->text().isEmpty()) {
        // Arrows, Home, End, Delete: no character, not filtered.
        QLineEdit::keyPressEvent(e);
        return;
    } else {
        e->accept();  // several characters at once cannot come from one typed key
        return;
    }
    if (keyPress) keyPress(code);
    if (code == 0) {
        e->accept();
        return;
    }
    if (code != 8 && room() <= 0) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void PriceEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // The toolkit's Paste action is found by its (translated) caption and held to the limit.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : menu->actions()) {
        if (!a->text().startsWith(pasteText)) continue;
        a->disconnect();
        a->setObjectName(QStringLiteral("edit-paste"));
        connect(a, &QAction::triggered, this, [this] { pasteLimited(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void PriceEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection; it is held to the same limit as any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        pasteLimited(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

#include "pivot/PivotControls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace PivotLook {

QFont font(bool bold, bool italic) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // 9.75 pt at the 96 dpi that the pixel layout assumes.
    f.setPixelSize(13);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace PivotLook

PriceFilter::PriceFilter(QLineEdit* b) : QObject(b), box(b) {
    // Only typed characters go through the filter: input methods and drops would bypass it.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setAcceptDrops(false);
    box->installEventFilter(this);
}

bool PriceFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box) {
        switch (event->type()) {
            case QEvent::KeyPress:
                return keyPressed(static_cast<QKeyEvent*>(event));
            case QEvent::ContextMenu:
                return contextMenu(static_cast<QContextMenuEvent*>(event));
            case QEvent::MouseButtonRelease:
                return mouseReleased(static_cast<QMouseEvent*>(event));
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

int PriceFilter::room() const {
    return MaxChars -
           (static_cast<int>(box->text().size()) - static_cast<int>(box->selectedText().size()));
}

void PriceFilter::pasteLimited(QClipboard::Mode mode) {
    if (box->isReadOnly()) return;
    QString clip = QGuiApplication::clipboard()->text(mode);
    const int left = room();
    if (clip.isEmpty() || left <= 0) return;
    box->insert(clip.left(left));
}

bool PriceFilter::keyPressed(QKeyEvent* e) {
    // Clipboard and editing shortcuts are not characters: they keep their ordinary effect.
    if (e->matches(QKeySequence::Paste)) {
        pasteLimited();
        e->accept();
        return true;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::SelectAll))
        return false;
    // Tab and Shift+Tab move the focus. Under X, Tab carries the character 9, but it is not a
    // typed character: the window's focus order must hold from every box.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    int code = 0;
    if (e->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (e->key() == Qt::Key_Delete || e->text() == QLatin1String("\x7f")) {
        // Under X, Delete carries the character 0x7F; it is an editing key, not a typed
        // character, and keeps its ordinary effect.
        return false;
    } else if (e->text().size() == 1) {
        code = e->text().at(0).unicode();
    } else if (e->text().isEmpty()) {
        // Arrows, Home, End: no character, not filtered.
        return false;
    } else {
        e->accept();  // several characters at once cannot come from one typed key
        return true;
    }
    if (keyPress) keyPress(code);
    if (code == 0 || (code != 8 && room() <= 0)) {
        e->accept();
        return true;
    }
    return false;
}

bool PriceFilter::contextMenu(QContextMenuEvent* e) {
    QMenu* menu = box->createStandardContextMenu();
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
    return true;
}

bool PriceFilter::mouseReleased(QMouseEvent* e) {
    // The middle button pastes the selection; it is held to the same limit as any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        pasteLimited(QClipboard::Selection);
        e->accept();
        return true;
    }
    return false;
}

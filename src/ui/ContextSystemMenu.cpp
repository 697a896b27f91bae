#include "ui/ContextSystemMenu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "ui/FieldText.h"
#include "ui/Resources.h"

namespace tessaril {

ContextSystemMenu::ContextSystemMenu(QWidget& window, CommandHandler onCommand)
    : window_(window), onCommand_(std::move(onCommand)), menu_(new QMenu(&window)) {
    menu_->setObjectName(QStringLiteral("systemMenu"));
    connect(menu_, &QMenu::triggered, this,
            [this](const QAction* action) { onCommand_(action->data().toUInt()); });
    appendCommand(kCloseCommand, "&Close");
    window_.installEventFilter(this);
}

ContextSystemMenu::~ContextSystemMenu() {
    window_.removeEventFilter(this);
}

void ContextSystemMenu::appendSeparator() {
    menu_->addSeparator();
}

void ContextSystemMenu::appendCommand(unsigned commandId, std::string_view text) {
    menu_->addAction(FieldText::toWidget(text))->setData(commandId);
}

// Context menu requests that reach the window came from the form itself or a
// control with no menu of its own; the fields keep theirs.
bool ContextSystemMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        popup(request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                            : window_.mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            requestFromKeyboard();
            return true;
        }
    }
    return false;
}

// Shift+F10, which the desktop platforms do not turn into a context menu
// request as they do the Menu key: ask the focused control, as they would.
void ContextSystemMenu::requestFromKeyboard() {
    QWidget* focus = window_.focusWidget();
    QWidget* target = focus != nullptr ? focus : &window_;
    const QPoint position = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
    QCoreApplication::sendEvent(target, &request);
}

void ContextSystemMenu::popup(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

}  // namespace tessaril

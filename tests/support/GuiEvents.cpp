/*
 * Sends synthetic key events straight to widgets through QTest and waits for a shown window to
 * become active.
 */
#include "support/GuiEvents.h"

#include <QTest>

namespace tessaril::test {

void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Null when no widget in the window has been given the focus; the window itself then receives
    // the key.
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window, key, modifiers);
}

void typeText(QWidget& field, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, &field, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &field, Qt::Key_unknown, text, Qt::NoModifier);
}

bool showActive(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace tessaril::test

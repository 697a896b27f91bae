#pragma once

#include <QString>
#include <QWidget>

namespace tessaril::test {

// A key pressed on the keyboard: it goes to the widget that has the focus in
// `window`, and from there up to its parents, as the real key would.
void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Text typed into `field` as one key event that carries all of it, so any
// script can be typed, not only what QTest::keyClicks knows (Latin-1).
void typeText(QWidget& field, const QString& text);

// Shows `window` and waits until it has the keyboard.
[[nodiscard]] bool showActive(QWidget& window);

}  // namespace tessaril::test

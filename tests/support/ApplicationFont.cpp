/*
 * Swaps the QApplication font for a resized copy in the constructor and puts the saved one back in
 * the destructor.
 */
#include "support/ApplicationFont.h"

#include <QApplication>

namespace tessaril::test {

ApplicationFont::ApplicationFont(double pointSize) : previous_(QApplication::font()) {
    QFont font = previous_;
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
}

ApplicationFont::~ApplicationFont() {
    QApplication::setFont(previous_);
}

}  // namespace tessaril::test

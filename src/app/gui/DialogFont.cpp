#include "app/gui/DialogFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/gui/DialogUnits.h"

namespace tessaril {
namespace {

// Room for the title bar and borders that the desktop draws around a form.
const QSize kWindowFrame(16, 48);

bool fits(const QFont& font, const QSize& clientSize, const QSize& room) {
    const QSize pixels = DialogUnits(font).toPixels(clientSize);
    return pixels.width() <= room.width() && pixels.height() <= room.height();
}

}  // namespace

QSize roomOnScreen(const QWidget& window) {
    return window.screen()->availableGeometry().size() - kWindowFrame;
}

QFont dialogFont(const QSize& clientSize, const QSize& room) {
    return fontThatFits(QApplication::font(), clientSize, room);
}

// A font given in pixels is measured in points, so that it shrinks in the
// same steps.
QFont fontThatFits(const QFont& font, const QSize& clientSize, const QSize& room) {
    QFont fitted = font;
    double pointSize = QFontInfo(font).pointSizeF();
    while (!fits(fitted, clientSize, room) && pointSize > kSmallestDialogPointSize) {
        pointSize = std::max(pointSize - kDialogPointSizeStep, kSmallestDialogPointSize);
        fitted.setPointSizeF(pointSize);
    }
    return fitted;
}

}  // namespace tessaril

/*
 * Gives a dialog its font, measures dialog units in that font, then uses those units for the
 * window's fixed size and for each control's rectangle.
 */
#include "app/gui/DialogLayout.h"

#include <QLabel>
#include <QPushButton>

#include "app/gui/DialogFont.h"

namespace tessaril {
namespace {

// The whole window, frame and all, stays within the screen's free area.
const QFont& fontSetOn(QDialog& dialog, const QSize& clientSize) {
    // The font must be set before the units are measured, since the controls inherit it from the
    // dialog.
    dialog.setFont(dialogFont(clientSize, roomOnScreen(dialog)));
    return dialog.font();
}

}  // namespace

DialogLayout::DialogLayout(QDialog& dialog, const QSize& clientSize)
    : dialog_(dialog), units_(fontSetOn(dialog, clientSize)) {
    dialog_.setFixedSize(units_.toPixels(clientSize));
}

QPushButton* DialogLayout::addButton(const char* name, const QString& text,
                                     const QRect& dialogRect) {
    auto* button = add<QPushButton>(name, dialogRect);
    button->setText(text);
    return button;
}

QLabel* DialogLayout::addLabel(const char* name, const QString& text, const QRect& dialogRect) {
    auto* label = add<QLabel>(name, dialogRect);
    // Set before the text, so that a "<" in it is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace tessaril

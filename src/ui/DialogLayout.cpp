/*
 * Gives a dialog its font and fixed size, then adds buttons and labels whose rectangles are in the
 * units that units_ turns into pixels.
 */
#include "ui/DialogLayout.h"

#include <QLabel>
#include <QPushButton>

namespace tessaril {
namespace {

// Runs inside the constructor's initializer list, so the dialog already has its font when units_
// is built from it.
const QFont& fontSetOn(QDialog& dialog) {
    dialog.setFont(dialogFont());
    return dialog.font();
}

}  // namespace

DialogLayout::DialogLayout(QDialog& dialog, const QSize& clientSize)
    : dialog_(dialog), units_(fontSetOn(dialog)) {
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
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace tessaril

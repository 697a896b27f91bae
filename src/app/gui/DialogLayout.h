#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/gui/DialogUnits.h"

class QLabel;
class QPushButton;

namespace tessaril {

// The frame of the program's dialogs: a title bar with its menu and a close
// box; no minimize or maximize box, and no sizing border.
inline constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

// Lays a dialog out at a fixed size with each control at its rectangle, all in
// dialog units of the dialog font (see DialogFont.h), so the form grows with
// the desktop's font and stays within the screen.
// Controls are named for tests and made in the order given, which is their
// tab order unless the dialog sets one.
class DialogLayout {
public:
    DialogLayout(QDialog& dialog, const QSize& clientSize);

    template <typename Control>
    Control* add(const char* name, const QRect& dialogRect) {
        auto* control = new Control(&dialog_);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(units_.toPixels(dialogRect));
        return control;
    }
    QPushButton* addButton(const char* name, const QString& text, const QRect& dialogRect);
    // Static text, shown as it is: no markup, no mnemonic.
    QLabel* addLabel(const char* name, const QString& text, const QRect& dialogRect);

private:
    QDialog& dialog_;
    DialogUnits units_;
};

}  // namespace tessaril

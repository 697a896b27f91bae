#pragma once

#include <QSize>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tessaril {

// The controls of the main window's form, made by the window.
struct BriefsFormControls {
    QLabel* headlineLabel;
    QLineEdit* headline;
    QLabel* bylineLabel;
    QLineEdit* byline;
    QLabel* storyLabel;
    QWidget* note;  // beside the story's label, at the right
    QPlainTextEdit* story;
    QWidget* path;
    QWidget* waitNote;  // shown only while an operation waits for another copy
    QPushButton* add;
    QPushButton* exit;
    QPushButton* file;
    QWidget* menuButton;  // at the right end of the buttons' row
};

// Lays the form out in Qt layouts, in dialog units of the dialog font (see
// DialogFont.h) as the form always was: at its first size, 366 by 278 units,
// each control is where it was, and no control is ever smaller than it was
// there, nor than the style asks for to show its text whole. Made larger,
// the story takes the room and the buttons keep their spacing. Sets the
// window's font and its first size, which it returns.
QSize layOutBriefsForm(QDialog& window, const BriefsFormControls& controls);

}  // namespace tessaril

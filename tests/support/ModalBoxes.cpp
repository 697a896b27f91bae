/*
 * A timer polls for the active modal box, which works because the nested event loop of a box's
 * exec() still delivers timeouts.
 */
#include "support/ModalBoxes.h"

#include <QApplication>
#include <QDialog>

namespace tessaril::test {

ModalBoxes::ModalBoxes(const QWidget* windowUnderTest, Answer answer)
    : windowUnderTest_(windowUnderTest), answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxes::poll);
    timer_.start(10);
}

void ModalBoxes::closeBox(QWidget& box) {
    if (auto* dialog = qobject_cast<QDialog*>(&box)) {
        dialog->reject();
    } else {
        box.close();
    }
}

void ModalBoxes::poll() {
    QWidget* box = QApplication::activeModalWidget();
    // A box stays active over several polls, so the one already answered is skipped. The QPointer
    // turns null when that box is destroyed, so a new box at the same address is still answered.
    if (box == nullptr || box == windowUnderTest_ || box == answered_) {
        return;
    }
    SeenBox seen{box->windowTitle(),  {}, {},
                 QMessageBox::NoIcon, {}, QString::fromLatin1(box->metaObject()->className())};
    if (const auto* message = qobject_cast<const QMessageBox*>(box)) {
        seen.text = message->text();
        seen.informativeText = message->informativeText();
        seen.icon = message->icon();
        seen.buttons = message->standardButtons();
    }
    seen_.push_back(seen);
    // Set before the answer runs: if the answer spins an event loop, poll() can be entered again
    // for this box.
    answered_ = box;
    answer_(*box);
}

}  // namespace tessaril::test

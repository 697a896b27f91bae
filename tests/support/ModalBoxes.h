#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace tessaril::test {

// What a modal box showed when it was answered.
struct SeenBox {
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString className;
};

// Answers every modal box that opens while it lives, other than the window
// under test itself (which is modal while its exec() runs): records the box, then
// hands it to `answer`, which by default closes it. A test that expects no box
// checks seen(); a missed box is closed rather than left to hang the test.
class ModalBoxes : public QObject {
public:
    using Answer = std::function<void(QWidget& box)>;

    explicit ModalBoxes(const QWidget* windowUnderTest, Answer answer = closeBox);

    [[nodiscard]] const std::vector<SeenBox>& seen() const { return seen_; }
    void setAnswer(Answer answer) { answer_ = std::move(answer); }

    static void closeBox(QWidget& box);

private:
    void poll();

    const QWidget* windowUnderTest_;
    Answer answer_;
    QTimer timer_;
    QPointer<QWidget> answered_;
    std::vector<SeenBox> seen_;
};

}  // namespace tessaril::test

// The window's form and nothing else, for timing the window program's start-up
// against: a QDialog with the same ten widgets, texts and pixel rectangles as
// the window at the offscreen platform's default font, with no dialog units,
// no font fitting, no settings, no menu and no icon.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

template <typename Control>
Control* place(QDialog& dialog, const QRect& rect) {
    auto* control = new Control(&dialog);
    control->setGeometry(rect);
    return control;
}

QLabel* label(QDialog& dialog, const QString& text, const QRect& rect) {
    auto* label = place<QLabel>(dialog, rect);
    label->setText(text);
    return label;
}

QPushButton* button(QDialog& dialog, const QString& text, const QRect& rect) {
    auto* button = place<QPushButton>(dialog, rect);
    button->setText(text);
    return button;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Tessaril"));
    dialog.setFixedSize(641, 487);
    button(dialog, QStringLiteral("Add"), {68, 450, 126, 25})->setDefault(true);
    button(dialog, QStringLiteral("Exit"), {254, 450, 126, 25});
    place<QLineEdit>(dialog, {12, 30, 616, 21});
    auto* story = place<QPlainTextEdit>(dialog, {12, 124, 616, 292});
    story->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(dialog, QStringLiteral("Headline:"), {12, 12, 277, 14});
    place<QLineEdit>(dialog, {12, 77, 616, 21});
    label(dialog, QStringLiteral("Byline:"), {12, 60, 277, 14});
    label(dialog, QStringLiteral("Story:"), {12, 107, 277, 14});
    button(dialog, QStringLiteral("File..."), {439, 450, 126, 25});
    auto* path = label(dialog, QStringLiteral("Briefs.htm"), {12, 422, 616, 19});
    path->setAlignment(Qt::AlignCenter);
    path->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

// The least a Qt Widgets program does to show a dialog: what the window
// program's start-up is compared with. Built twice: bare, and with one label,
// the least a form that shows any text costs (the font system starts up).
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
#ifdef TESSARIL_BENCH_LABEL
    auto* label = new QLabel(QStringLiteral("Headline:"), &dialog);
    label->move(10, 10);
#endif
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

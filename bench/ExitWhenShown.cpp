// Linked into a window program for timing its start-up: ends the process as
// soon as its first dialog (modal, or the main window, which is not) is
// shown, exposed and idle. Nothing in the
// program itself changes; this hooks in when the application object is made.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

bool shownAndExposed(const QWidget* widget) {
    return widget && widget->isVisible() && widget->windowHandle() &&
           widget->windowHandle()->isExposed();
}

QWidget* shownDialog() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void exitWhenShown() {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
        QWidget* dialog = shownDialog();
        if (!shownAndExposed(dialog)) {
            return;
        }
        poll->stop();
        if (qobject_cast<QMessageBox*>(dialog)) {
            // A warning before the form would be timed instead of the form.
            std::fputs("a message box showed before the form\n", stderr);
            std::_Exit(EXIT_FAILURE);
        }
        // A zero timer fires once every event waiting now has been handled.
        QTimer::singleShot(0, qApp, [] {
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        });
    });
    poll->start(0);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(exitWhenShown)

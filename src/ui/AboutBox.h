#pragma once

#include <QDialog>

namespace tessaril {

// The About box: the program icon, the program's name and version, and a
// notice line. Reached from the main window's system menu.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Runs the box until "OK", Enter (Accepted), Escape or its close box
    // (Rejected) ends it.
    int DoModal();
};

}  // namespace tessaril

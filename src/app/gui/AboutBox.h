#pragma once

#include <QDialog>

namespace tessaril {

// The About box: the program icon, the program's name and version, and a
// notice line. Run with exec(): "OK" and Enter end it Accepted, Escape and the
// close box Rejected.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tessaril

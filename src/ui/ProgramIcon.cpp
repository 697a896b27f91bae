/*
 * Builds one icon from a PNG per size, such as :/icons/32/tessaril.png for 32.
 */
#include "ui/ProgramIcon.h"

namespace tessaril {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/tessaril.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace tessaril

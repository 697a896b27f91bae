#include "app/gui/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/gui/ProgramIconPixels.h"

namespace tessaril {

QIcon programIcon() {
    QIcon icon;
    for (const IconPixels& size : programIconPixels()) {
        // The image reads the compiled-in pixels where they are; the pixmap
        // copies them as they are, in its own format.
        const QImage image(reinterpret_cast<const uchar*>(size.pixels.data()), size.size, size.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace tessaril

#include "app/gui/WindowPlace.h"

#include <QByteArray>
#include <QWidget>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/common/StateFile.h"
#include "app/common/UserFolders.h"

namespace tessaril::WindowPlace {
namespace {

// Qt's saved geometry takes some 70 bytes; anything much longer is not one.
constexpr std::size_t kLongestPlace = 4096;

}  // namespace

std::string file() {
    return stateFolder() + "/window";
}

bool restore(QWidget& window) {
    std::optional<std::string> kept;
    try {
        kept = StateFile::read(file(), kLongestPlace);
    } catch (const std::system_error&) {
        return false;  // as if none were kept: the place is not worth a warning
    }
    return kept && window.restoreGeometry(QByteArray::fromStdString(*kept));
}

void keep(const QWidget& window) {
    const QByteArray place = window.saveGeometry();
    StateFile::write(file(),
                     std::string_view(place.constData(), static_cast<std::size_t>(place.size())));
}

}  // namespace tessaril::WindowPlace

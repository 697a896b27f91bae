#include "app/common/StateFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "posix/BoundedRead.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/ReplacementFile.h"
#include "posix/SystemCalls.h"
#include "store/SideFiles.h"

namespace tessaril::StateFile {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// The temporary file as it was made, owner and group, but for the owner only
// whatever the umask says.
struct stat ownerOnly(ReplacementFile& replacement, const std::string& file) {
    struct stat status {};
    if (systemCalls().fstat(replacement.file().descriptor(), &status) != 0) {
        throw fileError("Cannot read the attributes of", file);
    }
    status.st_mode = (status.st_mode & ~mode_t{07777}) | kOwnerOnly;
    return status;
}

}  // namespace

std::optional<std::string> read(const std::string& file, std::size_t most) {
    struct stat status {};
    if (systemCalls().lstat(file.c_str(), &status) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    const OpenedFile opened = openRegularFile(file, Access::Read);
    return readAtMost(opened.file.get(), file, most);
}

void write(const std::string& file, std::string_view bytes) {
    const std::string target = followLinks(file);
    makeFolders(folderOf(target));
    // A rename over a device or a FIFO would put a file in its place.
    if (struct stat status{};
        systemCalls().stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw NotARegularFile(target, status.st_mode);
    }
    SideFiles(target).removeLeftoverTemporaries();
    ReplacementFile replacement;
    replacement.create(target, SideFiles(target).temporaryTemplate());
    replacement.file().write(bytes);
    replacement.commit(ownerOnly(replacement, target));
}

}  // namespace tessaril::StateFile

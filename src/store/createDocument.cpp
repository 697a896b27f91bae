#include "store/createDocument.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "core/DocumentStore.h"
#include "posix/FileDescriptor.h"
#include "posix/ReplacementFile.h"
#include "posix/SystemCalls.h"
#include "store/DocumentLock.h"
#include "store/NewDocument.h"
#include "store/SideFiles.h"

namespace tessaril {
namespace {

std::string_view kindOf(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a file";
        case S_IFLNK:
            return "a symbolic link";
        case S_IFDIR:
            return "a folder";
        case S_IFIFO:
            return "a FIFO";
        case S_IFSOCK:
            return "a socket";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        default:
            return "something";
    }
}

// What is at `path`, as a refusal says it, or nothing when the name is free.
// A link is what is there, wherever it points.
std::optional<std::string> whatIsAt(const std::string& path) {
    struct stat found {};
    if (systemCalls().lstat(path.c_str(), &found) == 0) {
        return std::string(kindOf(found.st_mode)) + " is there already";
    }
    if (errno != ENOENT) {
        throw fileError("Cannot look at", path);
    }
    return std::nullopt;
}

}  // namespace

void createDocument(const std::string& path, std::string_view page) {
    if (std::optional<std::string> taken = whatIsAt(path)) {
        throw DocumentRefused(std::move(*taken));
    }
    ReplacementFile replacement;
    replacement.create(path, SideFiles(path).temporaryTemplate());
    // Held through a descriptor of its own, as the replacement's is closed
    // once it is synced.
    const FileDescriptor lock(systemCalls().dup(replacement.file().descriptor()));
    if (!lock.isOpen()) {
        throw fileError("Cannot lock", path);
    }
    lockFile(lock.get());
    NewDocument content(replacement.file());
    content.insert(page);
    content.flush();
    try {
        replacement.commitNew();
    } catch (const std::system_error& error) {
        if (error.code() != std::errc::file_exists) {
            throw;
        }
        throw DocumentRefused(whatIsAt(path).value_or("a file was put there meanwhile"));
    }
}

}  // namespace tessaril

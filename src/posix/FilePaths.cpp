#include "posix/FilePaths.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <climits>

#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string followLinks(const std::string& path) {
    constexpr int kMostLinks = 40;  // as the kernel allows, so a loop ends
    std::string current = path;
    for (int step = 0; step < kMostLinks; ++step) {
        struct stat status {};
        if (systemCalls().lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) {
                return current;  // to be created, at the end of the links
            }
            throw fileError("Cannot look at", current);
        }
        if (!S_ISLNK(status.st_mode)) {
            return current;
        }
        // Anything but the link's whole target would put the new content in the
        // wrong place, or replace the link itself.
        std::array<char, PATH_MAX> target{};
        const ssize_t length =
            systemCalls().readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            throw fileError("Cannot read the link", current);
        }
        if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = ENAMETOOLONG;
            throw fileError("Cannot read the link", current);
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        if (next.front() != '/') {
            next.insert(0, folderOf(current) + "/");
        }
        current = std::move(next);
    }
    errno = ELOOP;
    throw fileError("Cannot follow the links of", path);
}

namespace {

// 0, or the errno of the first folder that could not be made.
int makeFoldersFrom(const std::string& folder) {
    struct stat status {};
    if (systemCalls().stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    const std::string parent = folderOf(folder);
    if (parent != folder) {
        if (const int error = makeFoldersFrom(parent); error != 0) {
            return error;
        }
    }
    // Another program may make it meanwhile; a folder is all that is asked for.
    if (systemCalls().mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace

void makeFolders(const std::string& folder) {
    if (const int error = makeFoldersFrom(folder); error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot make the folder " + folder);
    }
}

}  // namespace tessaril

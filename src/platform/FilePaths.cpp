/*
 * Works on paths as text, and reads the file system only to follow symbolic links.
 */
#include "platform/FilePaths.h"

#include <sys/stat.h>

#include <array>
#include <climits>

#include "platform/SystemCalls.h"

namespace tessaril {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For a file in the root the slash is itself the folder: "/a" gives "/", while "/a/b" gives
    // "/a".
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
        if (systemCalls().linkStatus(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length =
            systemCalls().readLink(current.c_str(), target.data(), target.size());
        // The target comes without a terminating null, and one that fills the buffer may have been
        // cut short, so the link itself is returned then.
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return current;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        // A relative target counts from the folder of the link: "/srv/a/page" pointing to "../b"
        // becomes "/srv/a/../b".
        if (next.front() != '/') {
            next = folderOf(current) + "/" + next;
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace tessaril

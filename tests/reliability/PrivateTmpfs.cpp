/*
 * Moves the calling process into its own mount namespace and mounts a tmpfs of limited size there.
 * The constructor's steps build on each other: namespace, private propagation, mount. The first to
 * fail leaves its reason in unavailable_, which also tells the destructor that there is nothing to
 * unmount. The namespace itself is not left again.
 */
#include "PrivateTmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tessaril::test {
namespace {

bool writeProcFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The kernel takes an ID map in one write only, so a short write is a failure, not continued.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Empty on success, else the reason.
std::string enterMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) {
        return {};
    }
    if (errno != EPERM) {
        return std::string("unshare: ") + std::strerror(errno);
    }
    // Read before unshare, since in the new namespace the IDs are unmapped until the maps are
    // written.
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return std::string("no private mount namespace here: ") + std::strerror(errno);
    }
    // Without privilege, the kernel accepts gid_map only after setgroups is denied. User 1000
    // gives "0 1000 1": root inside, 1000 outside.
    if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
        !writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
        return "cannot map the user into a user namespace";
    }
    return {};
}

}  // namespace

PrivateTmpfs::PrivateTmpfs(std::string folder, std::size_t bytes) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    unavailable_ = enterMountNamespace();
    if (!unavailable_.empty()) {
        return;
    }
    // Mounts from here on stay in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        unavailable_ = std::string("cannot make mounts private: ") + std::strerror(errno);
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tessaril-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        unavailable_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
}

PrivateTmpfs::~PrivateTmpfs() {
    if (unavailable_.empty()) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

std::size_t PrivateTmpfs::freeBytes() const {
    struct statvfs status {};
    if (::statvfs(folder_.c_str(), &status) != 0) {
        throw std::runtime_error("cannot stat the tmpfs");
    }
    // f_bavail counts blocks of f_frsize bytes: 256 of 4096 make 1048576.
    return static_cast<std::size_t>(status.f_bavail) * status.f_frsize;
}

}  // namespace tessaril::test

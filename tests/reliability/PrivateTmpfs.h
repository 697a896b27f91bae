#pragma once

#include <cstddef>
#include <string>

namespace tessaril::test {

// A small tmpfs on a folder, mounted in a mount namespace of this process (and
// the programs it starts) alone: a disk that can really be filled, seen by
// nobody else, and gone when the process ends. As root it needs only a mount
// namespace; otherwise an unprivileged user namespace as well.
class PrivateTmpfs {
public:
    PrivateTmpfs(std::string folder, std::size_t bytes);
    ~PrivateTmpfs();  // unmounts it
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    // Empty if it is mounted, else why not: the system allows no private mount.
    [[nodiscard]] const std::string& unavailableBecause() const { return unavailable_; }

    // The bytes that a user could still write there.
    [[nodiscard]] std::size_t freeBytes() const;

private:
    std::string folder_;
    std::string unavailable_;
};

}  // namespace tessaril::test

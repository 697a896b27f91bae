#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tessaril {

// The bytes of a file read where the system keeps them, mapped read-only
// instead of copied into memory of the process's own: a long file that is in
// the page cache is then read at no cost of fresh memory. Only for a file that
// nobody shortens while it is mapped, such as a side file of the program's
// own under the document's lock: reading past a shortened end kills the
// process (SIGBUS). Where the file system cannot map files (ENODEV: some
// network and FUSE file systems), the bytes are read into memory instead.
class MappedFile {
public:
    MappedFile() = default;
    // The first `size` bytes of the open file `fd` (fewer if it is shorter
    // and cannot be mapped). Throws std::system_error naming `path`.
    MappedFile(int fd, const std::string& path, std::size_t size);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Valid while this lives, also once moved to another MappedFile.
    [[nodiscard]] std::string_view bytes() const { return {data_, size_}; }

private:
    void unmap() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<char[]> read_;  // the bytes where they were read, not mapped
};

}  // namespace tessaril

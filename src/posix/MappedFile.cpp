#include "posix/MappedFile.h"

#include <sys/mman.h>

#include <utility>

#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {

MappedFile::MappedFile(int fd, const std::string& path, std::size_t size) {
    // No mapping can be empty: an empty file has no bytes to map.
    if (size == 0) {
        return;
    }
    void* const mapped = systemCalls().mapForReading(fd, size);
    if (mapped == MAP_FAILED) {
        throw fileError("Cannot read", path);
    }
    data_ = static_cast<char*>(mapped);
    size_ = size;
}

MappedFile::~MappedFile() {
    unmap();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void MappedFile::unmap() noexcept {
    if (data_ != nullptr) {
        (void)::munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }
}

}  // namespace tessaril

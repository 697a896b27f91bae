/*
 * Holds a file's bytes either as a mapping or, where mapping fails with ENODEV, in a heap buffer.
 * A set read_ marks the buffer, and data_ then points into it; unmap() frees by that mark, and
 * moves pass all three members on together.
 */
#include "posix/MappedFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {

MappedFile::MappedFile(int fd, const std::string& path, std::size_t size) {
    // No mapping can be empty: an empty file has no bytes to map.
    if (size == 0) {
        return;
    }
    void* const mapped = systemCalls().mapForReading(fd, size);
    if (mapped != MAP_FAILED) {
        data_ = static_cast<char*>(mapped);
        size_ = size;
        return;
    }
    if (errno != ENODEV) {
        throw fileError("Cannot read", path);
    }
    // Reading starts at the file position, but the bytes wanted are the file's first.
    if (systemCalls().lseek(fd, 0, SEEK_SET) < 0) {
        throw fileError("Cannot read", path);
    }
    read_ = std::make_unique_for_overwrite<char[]>(size);
    data_ = read_.get();
    // A file of 60 bytes asked for 100 leaves size_ at 60.
    size_ = FileBytes::read(fd, path, data_, size);
}

MappedFile::~MappedFile() {
    unmap();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      read_(std::move(other.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Must come first: it needs the old members to free the old bytes.
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        read_ = std::move(other.read_);
    }
    return *this;
}

void MappedFile::unmap() noexcept {
    if (data_ != nullptr && !read_) {
        (void)::munmap(data_, size_);
    }
    data_ = nullptr;
    size_ = 0;
    read_.reset();
}

}  // namespace tessaril

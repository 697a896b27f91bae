/*
 * Copies, compares and syncs whole files through their descriptors, turning failed system calls
 * into errors that name the file. Copying and comparing go through buffers of a fixed size, so a
 * long document is never held in memory whole. Both move the file offsets of the descriptors they
 * are given, starting from the beginning whatever the offset was.
 */
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/FileDescriptor.h"
#include "platform/SystemCalls.h"

namespace tessaril::FileBytes {
namespace {

constexpr std::size_t kChunkSize = 1 << 20;

void seekToStart(int fd, const std::string& path) {
    if (systemCalls().seek(fd, 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path);
    }
}

// Up to `size` bytes, fewer only at the end of the file.
std::size_t readChunk(int fd, const std::string& path, char* buffer, std::size_t size) {
    std::size_t filled = 0;
    // A read may return less than was asked before the end of the file, so it is repeated until
    // the buffer is full or a read gives 0. This lets equal() compare two files chunk by chunk.
    while (filled < size) {
        const ssize_t count = systemCalls().read(fd, buffer + filled, size - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw fileError("Cannot read", path);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

}  // namespace

// One call may take only part of the bytes: the view is cut by what was written and the rest is
// tried again.
void write(int fd, const std::string& path, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = systemCalls().write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write of nothing sets no errno, so one is given here; trying again could loop for
            // ever.
            if (count == 0) {
                errno = EIO;
            }
            throw fileError("Cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void copy(int from, const std::string& fromPath, int to, const std::string& toPath) {
    seekToStart(from, fromPath);
    seekToStart(to, toPath);
    const auto buffer = std::make_unique<char[]>(kChunkSize);
    off_t length = 0;
    for (;;) {
        const std::size_t count = readChunk(from, fromPath, buffer.get(), kChunkSize);
        if (count == 0) {
            break;
        }
        write(to, toPath, {buffer.get(), count});
        length += static_cast<off_t>(count);
    }
    // The target may have been longer: 5 bytes copied over a file of 9 would leave 4 old bytes at
    // the end without this.
    if (systemCalls().truncate(to, length) != 0) {
        throw fileError("Cannot set the length of", toPath);
    }
}

bool equal(int first, const std::string& firstPath, int second, const std::string& secondPath) {
    seekToStart(first, firstPath);
    seekToStart(second, secondPath);
    const auto firstBuffer = std::make_unique<char[]>(kChunkSize);
    const auto secondBuffer = std::make_unique<char[]>(kChunkSize);
    for (;;) {
        const std::size_t count = readChunk(first, firstPath, firstBuffer.get(), kChunkSize);
        // Files of different length differ in the count of some chunk, as 10 and 12 bytes do in
        // the first; a count of 0 on both sides means that both ended together.
        if (readChunk(second, secondPath, secondBuffer.get(), kChunkSize) != count ||
            std::memcmp(firstBuffer.get(), secondBuffer.get(), count) != 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
    }
}

void sync(int fd, const std::string& path) {
    if (systemCalls().sync(fd) != 0) {
        throw fileError("Cannot save", path);
    }
}

void syncFolder(const std::string& folder, std::string_view context) {
    const int fd = systemCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        throw fileError("Cannot open the folder", folder + std::string(context));
    }
    FileDescriptor folderFile(fd);
    // Some file systems cannot sync a folder and answer EINVAL, which is let pass.
    if (systemCalls().sync(folderFile.get()) != 0 && errno != EINVAL) {
        throw fileError("Cannot save the folder", folder + std::string(context));
    }
}

}  // namespace tessaril::FileBytes

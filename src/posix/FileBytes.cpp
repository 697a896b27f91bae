/*
 * Reads, writes, copies, compares and syncs whole files through open descriptors; the paths serve
 * only to name a file in errors. read() and write() hide short transfers and interruptions, and
 * the other loops rely on that. Copying, checksumming and comparing rewind their descriptors first
 * and leave the positions moved, so a caller must not count on a position afterwards. Failures
 * throw, except in startWriteBack().
 */
#include "posix/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"
#include "posix/Xxh3Checksum.h"

namespace tessaril::FileBytes {
namespace {

// Whole files are read through a buffer that stays in the processor's cache
// and that the heap hands out again: one of a megabyte is mapped afresh for
// each call, and every byte read goes out to memory and back.
constexpr std::size_t kChunkSize = 128 << 10;

void seekToStart(int fd, const std::string& path) {
    if (systemCalls().lseek(fd, 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path);
    }
}

}  // namespace

// Keeps reading until `size` bytes have come or the file ends. A count below `size` therefore
// means the end of the file, which isCopyUnderWay() depends on; 0 means nothing was left.
std::size_t read(int fd, const std::string& path, char* buffer, std::size_t size) {
    std::size_t filled = 0;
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

void write(int fd, const std::string& path, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = systemCalls().write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            throw fileError("Cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Overwrites `to` in place from its start and cuts it to length last: 10 bytes copied over 25
// leave 10. Stopped on the way, it leaves a start of `from` followed by the old rest of `to`, the
// state that isCopyUnderWay() recognises. The checksum is taken of the bytes as read from `from`;
// `to` is not read back.
SizeAndChecksum copy(int from, const std::string& fromPath, int to, const std::string& toPath) {
    seekToStart(from, fromPath);
    seekToStart(to, toPath);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    Xxh3Checksum checksum;
    off_t length = 0;
    for (;;) {
        const std::size_t count = read(from, fromPath, buffer.get(), kChunkSize);
        if (count == 0) {
            break;
        }
        write(to, toPath, {buffer.get(), count});
        checksum.add({buffer.get(), count});
        length += static_cast<off_t>(count);
    }
    if (systemCalls().ftruncate(to, length) != 0) {
        throw fileError("Cannot set the length of", toPath);
    }
    return {static_cast<std::uint64_t>(length), checksum.value(), ChecksumFunction::Xxh3};
}

namespace {

// One loop for both checksum classes, which need only add() and value(). `function` is just
// recorded in the result, so it must match the class chosen.
template <typename RunningChecksum>
SizeAndChecksum sizeAndChecksumWith(int fd, const std::string& path, ChecksumFunction function) {
    seekToStart(fd, path);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    RunningChecksum checksum;
    std::uint64_t length = 0;
    while (const std::size_t count = read(fd, path, buffer.get(), kChunkSize)) {
        checksum.add({buffer.get(), count});
        length += count;
    }
    return {length, checksum.value(), function};
}

}  // namespace

SizeAndChecksum sizeAndChecksumOf(int fd, const std::string& path, ChecksumFunction function) {
    return function == ChecksumFunction::FourLane
               ? sizeAndChecksumWith<Checksum>(fd, path, function)
               : sizeAndChecksumWith<Xxh3Checksum>(fd, path, function);
}

// Tells whether `file` looks like the result of copy() from `from` onto a file that held `over`,
// stopped at some point or finished. With `from` ABCDEF and `over` abcdefgh, a stop after three
// bytes leaves ABCdefgh: the shared start is 3, the sizes agree at 8, and defgh matches `over`
// from offset 3, so the answer is true. ABCdeXgh would give false.
bool isCopyUnderWay(int file, const std::string& filePath, int from, const std::string& fromPath,
                    int over, const std::string& overPath) {
    // The longest start that `file` shares with `from`, and whether `file`
    // ends there.
    seekToStart(file, filePath);
    seekToStart(from, fromPath);
    const auto fileBuffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    const auto otherBuffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    std::uint64_t shared = 0;
    bool fileEnded = false;
    bool fromEnded = false;
    for (;;) {
        const std::size_t fileCount = read(file, filePath, fileBuffer.get(), kChunkSize);
        const std::size_t fromCount = read(from, fromPath, otherBuffer.get(), kChunkSize);
        const std::size_t both = std::min(fileCount, fromCount);
        const auto differ =
            std::mismatch(fileBuffer.get(), fileBuffer.get() + both, otherBuffer.get());
        shared += static_cast<std::uint64_t>(differ.first - fileBuffer.get());
        // Goes on only while both chunks are full and equal. A file of an exact number of chunks
        // ends in a further round with a count of 0.
        if (differ.first != fileBuffer.get() + both || fileCount != fromCount ||
            fileCount < kChunkSize) {
            fileEnded = differ.first == fileBuffer.get() + both && fileCount == both &&
                        fileCount < kChunkSize;
            fromEnded = differ.first == fileBuffer.get() + both && fromCount == both &&
                        fromCount < kChunkSize;
            break;
        }
    }
    struct stat overStatus {};
    struct stat fileStatus {};
    if (systemCalls().fstat(over, &overStatus) != 0) {
        throw fileError("Cannot look at", overPath);
    }
    if (systemCalls().fstat(file, &fileStatus) != 0) {
        throw fileError("Cannot look at", filePath);
    }
    const auto overSize = static_cast<std::uint64_t>(overStatus.st_size);
    const auto fileSize = static_cast<std::uint64_t>(fileStatus.st_size);
    // `from` whole, or a start of it that is already longer than `over` was.
    if (fileEnded && (fromEnded || shared >= overSize)) {
        return true;
    }
    // Else the copy stopped within `over`: the rest is `over`'s, and the length too.
    if (fileSize != overSize) {
        return false;
    }
    // The shared start may run past the point where the copy stopped, if `from` and `over` agree
    // there. That does no harm: those bytes are also `over`'s, and the rest must still match.
    const auto offset = static_cast<off_t>(shared);
    if (systemCalls().lseek(file, offset, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", filePath);
    }
    if (systemCalls().lseek(over, offset, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", overPath);
    }
    for (;;) {
        const std::size_t count = read(file, filePath, fileBuffer.get(), kChunkSize);
        // The counts are compared first, so memcmp() sees only bytes that both reads filled in. A
        // count of 0 on both sides means that both files ended together.
        if (read(over, overPath, otherBuffer.get(), kChunkSize) != count ||
            std::memcmp(fileBuffer.get(), otherBuffer.get(), count) != 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
    }
}

// Compares from the start in chunks and stops at the first chunk that differs in length or bytes.
// Two empty files are equal.
bool equal(int first, const std::string& firstPath, int second, const std::string& secondPath) {
    seekToStart(first, firstPath);
    seekToStart(second, secondPath);
    const auto firstBuffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    const auto secondBuffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    for (;;) {
        const std::size_t count = read(first, firstPath, firstBuffer.get(), kChunkSize);
        if (read(second, secondPath, secondBuffer.get(), kChunkSize) != count ||
            std::memcmp(firstBuffer.get(), secondBuffer.get(), count) != 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
    }
}

// Asks Linux to begin writing the dirty pages out; offset 0 and length 0 mean the whole file. It
// makes nothing durable, so the result is ignored and sync() is still needed.
void startWriteBack(int fd) {
    (void)systemCalls().sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void sync(int fd, const std::string& path) {
    if (systemCalls().fsync(fd) != 0) {
        throw fileError("Cannot save", path);
    }
}

void syncFolder(const std::string& folder, std::string_view context) {
    const int fd = systemCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        throw fileError("Cannot open the folder", folder + std::string(context));
    }
    FileDescriptor folderFile(fd);
    // Some file systems cannot sync a folder and answer EINVAL, which is let pass. `context` is
    // only added after the folder's name in the error.
    if (systemCalls().fsync(folderFile.get()) != 0 && errno != EINVAL) {
        throw fileError("Cannot save the folder", folder + std::string(context));
    }
}

}  // namespace tessaril::FileBytes

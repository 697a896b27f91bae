#pragma once

#include <string>
#include <string_view>

#include "posix/Checksum.h"

namespace tessaril {

// Whole files as raw bytes, for copies that must be exact. Each file is an open
// descriptor and the path that errors name. Every failure is thrown as
// std::system_error naming the file and the system's reason.
namespace FileBytes {

// Writes all of `bytes` at the file position, through short writes and
// interruptions; a write that makes no progress is an error.
void write(int fd, const std::string& path, std::string_view bytes);

// Reads up to `size` bytes at the file position, through short reads and
// interruptions: fewer only at the end of the file. Returns how many came.
[[nodiscard]] std::size_t read(int fd, const std::string& path, char* buffer, std::size_t size);

// Makes `to` hold exactly the bytes of `from`, from the start of both, and
// returns their size and XXH3 checksum.
SizeAndChecksum copy(int from, const std::string& fromPath, int to, const std::string& toPath);

// The size and checksum of the whole file, with `function` (that of the
// record the file is proven against).
[[nodiscard]] SizeAndChecksum sizeAndChecksumOf(int fd, const std::string& path,
                                                ChecksumFunction function = ChecksumFunction::Xxh3);

// Whether `file` holds what copy() of `from` over a file that held the bytes of
// `over` can leave at any moment: the start of `from` followed by the rest of
// `over`, or `from` whole.
[[nodiscard]] bool isCopyUnderWay(int file, const std::string& filePath, int from,
                                  const std::string& fromPath, int over,
                                  const std::string& overPath);

// Whether the two files hold the same bytes.
[[nodiscard]] bool equal(int first, const std::string& firstPath, int second,
                         const std::string& secondPath);

// Starts writing the file's data to the disk, without waiting. A file written
// before another file's sync and started so has its new blocks in that sync's
// journal commit, and its own sync after it finds little left to do. Reports
// nothing: the sync that must follow reports any failure.
void startWriteBack(int fd);

// fsync. An error is final: the kernel may have dropped the pages that failed,
// so a second try could report success over lost data.
void sync(int fd, const std::string& path);

// Makes the names created, renamed or removed in `folder` durable. A file
// system that cannot sync a folder (EINVAL) keeps them as well as it can.
// `context` follows the folder in the error, to say what the failure means.
void syncFolder(const std::string& folder, std::string_view context = {});

}  // namespace FileBytes
}  // namespace tessaril

#pragma once

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "posix/FileDescriptor.h"

namespace tessaril {

// Thrown when a path that should name a file holds something else: a folder, a
// device, a FIFO or a socket. Opening one could block for ever, read without
// end, or, renamed over, replace a device node by a file. Its text names the
// path and says what is there instead.
class NotARegularFile : public std::system_error {
public:
    NotARegularFile(const std::string& path, mode_t mode);
};

struct RegularFile {
    FileDescriptor file;
    struct stat status {};
    bool created = false;  // it was missing, and is now an empty file
};

enum class RegularFileAccess {
    Read,               // O_RDONLY; a missing file is an error
    ReadWriteOrCreate,  // O_RDWR; a missing file is created empty
};

// Opens the regular file at `path`, following symbolic links, without opening
// anything else: it looks first (stat), opens without blocking and without
// taking a terminal, and checks that what it opened (fstat) is the file it
// looked at. Throws NotARegularFile for anything but a regular file, else
// std::system_error naming the file.
[[nodiscard]] RegularFile openRegularFile(const std::string& path, RegularFileAccess access);

}  // namespace tessaril

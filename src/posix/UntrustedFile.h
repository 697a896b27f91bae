#pragma once

#include <sys/stat.h>

#include <string>

#include "posix/FileDescriptor.h"

namespace tessaril {

// A file at a name that anything may hold: another program, a restore from a
// backup, a hand repair. Only a regular file is opened, never through a
// symbolic link, and never in a way that could block (a FIFO) or act on a
// device; what is opened is checked to be what was looked at.
struct UntrustedFile {
    enum class Kind {
        Missing,
        NotRegular,  // a link, folder, FIFO, device or socket: not opened
        Regular,     // open for reading in `file`
    };

    // Throws std::system_error naming `path` when it cannot be looked at or opened.
    [[nodiscard]] static UntrustedFile open(const std::string& path);

    [[nodiscard]] bool isRegular() const { return kind == Kind::Regular; }

    Kind kind = Kind::Missing;
    std::string path;
    FileDescriptor file;
    struct stat status {};
};

}  // namespace tessaril

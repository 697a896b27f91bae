#pragma once

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "posix/FileDescriptor.h"

namespace tessaril {

// Whether two looks saw the same file.
[[nodiscard]] inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a path held when it was looked at, and the file open if it was a
// regular one.
struct OpenedFile {
    enum class Kind {
        Missing,
        NotRegular,  // a folder, FIFO, device, socket, or a link never followed: not opened
        Regular,     // open in `file`
    };

    [[nodiscard]] bool isRegular() const { return kind == Kind::Regular; }

    Kind kind = Kind::Missing;
    std::string path;
    FileDescriptor file;
    struct stat status {};  // of what was opened, else of what was looked at
    bool created = false;   // it was missing, and is now an empty file
};

enum class Links {
    Follow,  // the file at the end of its links: a document, a story, the settings
    Never,   // a name that anything may hold, such as a side file: a link is not regular
};

enum class Access {
    Read,               // O_RDONLY
    ReadWrite,          // O_RDWR; a missing file stays missing
    ReadWriteOrCreate,  // O_RDWR; a missing file is created empty, never through a link
};

// Looks at `path` (stat, or lstat for Links::Never), opens it only if it is a
// regular file, without blocking and without taking a terminal, so that a FIFO
// or device put there after the look cannot hold the open, and checks (fstat)
// that what it opened is what it looked at. Following links, a file replaced
// meanwhile, as another copy's Add replaces the document, is looked at again;
// never following, it counts as not regular. Throws std::system_error naming
// the path when it cannot be looked at or opened.
[[nodiscard]] OpenedFile openFile(const std::string& path, Links links,
                                  Access access = Access::Read);

// Thrown when a path that should name a file holds something else: a folder, a
// device, a FIFO or a socket. Opening one could block for ever, read without
// end, or, renamed over, replace a device node by a file. Its text names the
// path and says what is there instead.
class NotARegularFile : public std::system_error {
public:
    NotARegularFile(const std::string& path, mode_t mode);
};

// openFile following links, for a path that must hold a regular file (or
// none, to be created): throws NotARegularFile for anything else, and the
// system's error for a missing file that is only to be read.
[[nodiscard]] OpenedFile openRegularFile(const std::string& path, Access access);

}  // namespace tessaril

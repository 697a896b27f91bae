#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "posix/FileDescriptor.h"

namespace tessaril {

// A document held open with an exclusive lock, so that no other copy of the
// program reads it meanwhile. flock locks go with their descriptor, so a
// killed copy leaves nothing locked.
struct LockedFile {
    std::string path;     // the document, at the end of any symbolic links
    FileDescriptor file;  // read-write; closing it releases the lock
    struct stat status {};
    bool created = false;  // it was missing, and is now an empty file
};

// How long an Add waits for another copy's Add to finish with the document.
inline constexpr std::chrono::milliseconds kBusyWait{5000};

// Opens the regular file at the end of the symbolic links of `path` for
// reading and writing, creating it empty if it is missing, and locks it,
// waiting up to `patience` while another copy holds the lock. Once it has the
// lock it follows the links again: only if they still end at the file it
// locked does it go on, so that a link put in place meanwhile is followed
// whole or not at all. Throws DocumentBusy when the wait is over,
// DocumentRefused when the path holds something other than a regular file,
// else std::system_error whose text is the reason.
[[nodiscard]] LockedFile lockDocument(const std::string& path,
                                      std::chrono::milliseconds patience = kBusyWait);

// Locks the open file `fd` as lockDocument locks the document, waiting up to
// `patience` while a copy holds it: a copy that waited for the document may
// hold the lock of a file that was the document a moment, until it sees that
// the file is no longer there. Throws DocumentBusy when the wait is over;
// returns whether another copy held it meanwhile.
bool lockFile(int fd, std::chrono::milliseconds patience = kBusyWait);

}  // namespace tessaril

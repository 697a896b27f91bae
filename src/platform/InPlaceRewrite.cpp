/*
 * Writes new content over a document in its own file, so that its inode, with its links, owner and
 * attributes, stays. run() makes a backup, syncs the folder, copies the new content in and checks
 * it, and puts the backup back if that fails. Which side files exist at any moment tells recover()
 * how far a killed run() came, so the order in which they appear and go must be kept. Both work on
 * the caller's descriptor, which must already hold the lock.
 */
#include "platform/InPlaceRewrite.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

// Looks at the name itself, so a symbolic link counts even if its target is gone. An error other
// than a missing file is thrown, since taking it for "no backup" would make recover() skip a
// half-done document.
bool exists(const std::string& path) {
    struct stat status {};
    if (systemCalls().linkStatus(path.c_str(), &status) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    throw fileError("Cannot look at", path);
}

FileDescriptor openForReading(const std::string& path) {
    const int fd = systemCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        throw fileError("Cannot open", path);
    }
    return FileDescriptor(fd);
}

// Security labels are given to every new file by the system itself.
bool hasOwnAttributes(int fd) {
    // Without a buffer, the call only tells how many bytes the names need.
    const ssize_t size = systemCalls().listAttributes(fd, nullptr, 0);
    if (size == 0 || (size < 0 && errno == ENOTSUP)) {
        return false;  // none, or a file system without them
    }
    if (size < 0) {
        return true;  // unknown: the rewrite in place loses nothing either way
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t filled = systemCalls().listAttributes(fd, names.data(), names.size());
    if (filled < 0) {
        return true;  // they changed meanwhile: be safe
    }
    // The names follow one another, each ended by a null. With "security.selinux" and then
    // "user.note", the first has 16 characters, so the next starts at 17 and gives true.
    for (std::size_t start = 0; start < static_cast<std::size_t>(filled);) {
        const std::string_view name(names.data() + start);
        if (!name.starts_with("security.")) {
            return true;
        }
        start += name.size() + 1;
    }
    return false;
}

}  // namespace

InPlaceRewrite::InPlaceRewrite(int document, const SideFiles& sideFiles)
    : document_(document), sideFiles_(sideFiles) {}

bool InPlaceRewrite::isNeeded(int document, const struct stat& status) {
    return status.st_nlink > 1 || hasOwnAttributes(document);
}

// The copy is made under a temporary name and gets the backup's name only once complete and
// synced, so a file with that name is never a partial copy.
void InPlaceRewrite::makeBackup() {
    std::string name = sideFiles_.temporaryTemplate();
    const int fd = systemCalls().makeTemporary(name.data(), O_CLOEXEC);
    if (fd < 0) {
        throw fileError("Cannot make a backup of", sideFiles_.document());
    }
    FileDescriptor backup(fd);
    try {
        FileBytes::copy(document_, sideFiles_.document(), backup.get(), sideFiles_.backup());
        FileBytes::sync(backup.get(), sideFiles_.backup());
        if (const std::error_code error = backup.close()) {
            throw std::system_error(error, "Cannot close " + sideFiles_.backup());
        }
        if (systemCalls().rename(name.c_str(), sideFiles_.backup().c_str()) != 0) {
            throw fileError("Cannot make the backup", sideFiles_.backup());
        }
    } catch (const std::system_error& error) {
        (void)systemCalls().unlink(name.c_str());
        throw withNote(error, " (the backup of " + sideFiles_.document() + ")");
    }
}

// Expects `source` to stay unchanged throughout, as it is read a second time for the comparison.
void InPlaceRewrite::overwriteWith(int source, const std::string& sourcePath) {
    FileBytes::copy(source, sourcePath, document_, sideFiles_.document());
    FileBytes::sync(document_, sideFiles_.document());
    if (!FileBytes::equal(document_, sideFiles_.document(), source, sourcePath)) {
        errno = EIO;
        throw fileError("Cannot check the new content of", sideFiles_.document());
    }
}

// The new content goes first: a backup alone means a complete document.
void InPlaceRewrite::removeSideFiles() {
    (void)systemCalls().unlink(sideFiles_.newContent().c_str());
    (void)systemCalls().unlink(sideFiles_.backup().c_str());
}

// The document is untouched until the second try block; a failure before that only has to clear
// away the side files.
void InPlaceRewrite::run() {
    FileDescriptor newContent;
    try {
        newContent = openForReading(sideFiles_.newContent());
        makeBackup();
        // Both names must be on disk before the document is touched.
        FileBytes::syncFolder(sideFiles_.folder(),
                              " (to keep a backup of " + sideFiles_.document() + ")");
    } catch (...) {
        removeSideFiles();
        throw;
    }
    try {
        overwriteWith(newContent.get(), sideFiles_.newContent());
    } catch (const std::system_error& failure) {
        // The document may now be part old and part new, so the backup is written over it by the
        // same checked copy.
        try {
            const FileDescriptor backup = openForReading(sideFiles_.backup());
            overwriteWith(backup.get(), sideFiles_.backup());
        } catch (const std::system_error&) {
            // Both side files stay, and the next Add puts the old content back.
            throw withNote(failure, " (its old content is kept in " + sideFiles_.backup() + ")");
        }
        // The old content is back and checked, so the side files have done their work; what is
        // thrown on is the first failure, not anything from the restore.
        removeSideFiles();
        throw;
    }
    removeSideFiles();
}

// Being killed in here does no harm to a later call: the side files go only after the document is
// whole, so the same steps can run again.
bool InPlaceRewrite::recover() {
    if (!exists(sideFiles_.backup())) {
        (void)systemCalls().unlink(sideFiles_.newContent().c_str());
        return false;
    }
    bool wrote = false;
    if (exists(sideFiles_.newContent())) {
        const FileDescriptor newContent = openForReading(sideFiles_.newContent());
        // Equal content means that the rewrite had finished and only the clearing up was missing.
        // Otherwise the old content returns: if "WXYZ" was going over "ABC" and stopped after
        // "WX", the document holds "WXC", and the backup makes it "ABC" again.
        if (!FileBytes::equal(document_, sideFiles_.document(), newContent.get(),
                              sideFiles_.newContent())) {
            try {
                const FileDescriptor backup = openForReading(sideFiles_.backup());
                overwriteWith(backup.get(), sideFiles_.backup());
                wrote = true;
            } catch (const std::system_error& failure) {
                throw withNote(failure,
                               " (an earlier Add was cut short; the old content is kept in " +
                                   sideFiles_.backup() + ")");
            }
        }
    }
    // Also reached with a backup alone, where the document is complete and is left as it is.
    removeSideFiles();
    return wrote;
}

}  // namespace tessaril

/*
 * Puts new content in a target's place by way of a temporary file beside it. create() makes that
 * file and arms its removal on a signal, the caller writes through file(), and finish() cuts,
 * syncs and closes it. saveAs() then renames it, while commitNew() links it, so that a name in use
 * is not taken. Attributes must be copied before finish(), since they are set through the open
 * descriptor. temporary_ and saved_ tell discard(), and so the destructor, whether there is still
 * something to remove.
 */
#include "posix/ReplacementFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "posix/FileBytes.h"
#include "posix/FilePaths.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// umask(2) tells the mask only by replacing it, so it is set to 0 and put back at once. With a
// mask of 022 the result is 0666 & ~022 = 0644.
mode_t defaultFileMode() {
    const mode_t mask = systemCalls().umask(0);
    (void)systemCalls().umask(mask);
    return 0666 & ~mask;
}

bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

bool renameNoReplaceUnsupported(int error) {
    return error == EINVAL || error == ENOSYS;
}

// Counts a dangling symbolic link as something, since lstat does not follow it. Any failure but
// ENOENT counts too, because the name is then not known to be free. errno becomes EEXIST when
// something is found, for the error that the caller then throws.
bool somethingAt(const std::string& path) {
    struct stat status {};
    if (systemCalls().lstat(path.c_str(), &status) == 0) {
        errno = EEXIST;
        return true;
    }
    return errno != ENOENT;
}

}  // namespace

bool ReplacementFile::discard() noexcept {
    if (temporary_.empty() || saved_) {
        return true;
    }
    try {
        file_.close();
    } catch (const std::system_error&) {
        // The temporary file is being thrown away.
    }
    // Unlinked before the signal slot is released, so that a signal between the two still finds
    // the path armed. temporary_ is cleared even if unlink fails, so a second call does not try
    // again and returns true.
    const bool removed = systemCalls().unlink(temporary_.c_str()) == 0;
    removedOnSignal_.release();
    temporary_.clear();
    return removed;
}

void ReplacementFile::create(const std::string& target, const std::string& nameTemplate) {
    // mkostemp writes the chosen name into its argument, so it gets a terminated copy and the
    // template can serve again.
    std::vector<char> name(nameTemplate.begin(), nameTemplate.end());
    name.push_back('\0');
    const SignalsHeldBack heldBack;
    const int fd = systemCalls().mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        throw fileError("cannot make a temporary file in", folderOf(target));
    }
    target_ = target;
    temporary_ = name.data();
    reused_ = false;
    removedOnSignal_ = RemovedOnSignal(temporary_);
    file_.attach(FileDescriptor(fd), target_);
    file_.enableWriteBehind();
}

void ReplacementFile::create(const std::string& target, const std::string& nameTemplate,
                             const std::string& reusable) {
    // The new file reserves a unique name, which the rename below then replaces with the reusable
    // file. If that one is missing, is not a regular file or cannot be renamed, the reserved file
    // is already open and serves as it is.
    create(target, nameTemplate);
    struct stat status {};
    if (systemCalls().lstat(reusable.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        systemCalls().rename(reusable.c_str(), temporary_.c_str()) != 0) {
        return;  // the new, empty file stays
    }
    // Opened without O_TRUNC, which would free the very blocks to be reused. O_NOFOLLOW refuses a
    // symbolic link swapped in after the lstat.
    FileDescriptor claimed(
        systemCalls().open(temporary_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0));
    if (claimed.isOpen() && mayWriteOver(claimed.get())) {
        file_.attach(std::move(claimed), target_);
        file_.enableWriteBehind();
        reused_ = true;
        return;
    }
    (void)claimed.close();
    (void)discard();
    create(target, nameTemplate);
}

// Judges the open descriptor, so the file checked is the one written. A second link would show the
// new bytes under another name. Asked with size 0, flistxattr returns the length of the name list:
// 0 means no attributes, and a failure (-1) refuses the file too.
bool ReplacementFile::mayWriteOver(int fd) const {
    struct stat status {};
    return systemCalls().fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_nlink == 1 && status.st_uid == geteuid() &&
           systemCalls().flistxattr(fd, nullptr, 0) == 0;
}

bool ReplacementFile::copyAttributes(const std::optional<struct stat>& original) {
    const mode_t mode = original ? (original->st_mode & 07777) : defaultFileMode();
    if (systemCalls().fchmod(file_.descriptor(), mode) != 0) {
        throw fileError("Cannot set the permissions of", target_);
    }
    if (!original) {
        return true;
    }
    struct stat created {};
    if (systemCalls().fstat(file_.descriptor(), &created) != 0) {
        throw fileError("Cannot read the attributes of", target_);
    }
    // Asking for fchown only where something differs lets an unprivileged process succeed on its
    // own files.
    if (created.st_uid == original->st_uid && created.st_gid == original->st_gid) {
        return true;
    }
    if (systemCalls().fchown(file_.descriptor(), original->st_uid, original->st_gid) == 0) {
        return true;
    }
    if (errno == EPERM) {
        return false;
    }
    throw fileError("Cannot set the owner of", target_);
}

void ReplacementFile::finish() {
    if (finished_) {
        return;
    }
    // A reused file of 100 bytes given 40 new ones would still end in 60 old bytes, so it is cut
    // to the written size before the sync.
    if (reused_ &&
        systemCalls().ftruncate(file_.descriptor(),
                                static_cast<off_t>(file_.writtenSizeAndChecksum().size)) != 0) {
        throw fileError("Cannot save", target_);
    }
    file_.fsync();
    file_.close();
    finished_ = true;
}

void ReplacementFile::saveAs(const std::string& path) {
    finish();
    if (systemCalls().rename(temporary_.c_str(), path.c_str()) != 0) {
        throw fileError(path == target_ ? "Cannot replace" : "Cannot rename a temporary file to",
                        path);
    }
    saved_ = true;
    // The name is free now: a signal from here on must find nothing to remove.
    removedOnSignal_.release();
}

void ReplacementFile::commit(const std::optional<struct stat>& original) {
    (void)copyAttributes(original);
    saveAs(target_);
    FileBytes::syncFolder(
        folderOf(target_),
        " (" + target_ + " has its new content, but a power failure may undo that)");
}

void ReplacementFile::commitNew() {
    (void)copyAttributes(std::nullopt);
    finish();
    // A link, unlike a rename, never takes the place of a file that another
    // program put there meanwhile.
    if (systemCalls().link(temporary_.c_str(), target_.c_str()) != 0) {
        if (errno == EEXIST || !linksUnsupported(errno)) {
            throw fileError("Cannot create", target_);
        }
        // A file system without hard links: a rename that takes no name in
        // use, where it has one.
        if (systemCalls().renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(),
                                    RENAME_NOREPLACE) != 0) {
            // somethingAt() is asked only when the flag is unsupported, because the plain rename
            // below would replace whatever is at the name.
            if (!renameNoReplaceUnsupported(errno) || somethingAt(target_)) {
                throw fileError("Cannot create", target_);
            }
            // Nor that: the name is free, and the caller holds what keeps
            // this program's other copies away from it.
            if (systemCalls().rename(temporary_.c_str(), target_.c_str()) != 0) {
                throw fileError("Cannot create", target_);
            }
        }
        // The rename used up the temporary name, so discard() must leave it alone. After a link,
        // saved_ stays false and discard() removes the temporary name, leaving the file with the
        // target's name only.
        saved_ = true;
        removedOnSignal_.release();
    }
    discard();
    FileBytes::syncFolder(folderOf(target_),
                          " (" + target_ + " was made, but a power failure may undo that)");
}

}  // namespace tessaril

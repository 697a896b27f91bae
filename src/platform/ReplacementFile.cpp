/*
 * Builds a file's new content under a temporary name in the same folder, then renames it over the
 * target. The order is create(), writing through the text file, then commit(), which flushes, sets
 * attributes, syncs, closes, renames and syncs the folder. A failure before the rename leaves the
 * target as it was, and the destructor then removes the temporary file.
 */
#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/FilePaths.h"
#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

mode_t defaultFileMode() {
    // The mask can be read only by setting it, so it is zeroed and put back at once; it belongs to
    // the whole process. A mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ReplacementFile::temporaryPrefix(const std::string& target) {
    return folderOf(target) + "/." + fileNameOf(target) + ".tessaril-";
}

ReplacementFile::~ReplacementFile() {
    if (!temporary_.empty() && !committed_) {
        try {
            file_.close();
        } catch (const std::system_error&) {
            // The temporary file is being thrown away.
        }
        systemCalls().unlink(temporary_.c_str());
    }
}

bool ReplacementFile::create(const std::string& target, std::error_code& error) {
    std::string name = temporaryPrefix(target) + "XXXXXX";
    std::vector<char> nameTemplate(name.begin(), name.end());
    nameTemplate.push_back('\0');
    const int fd = systemCalls().makeTemporary(nameTemplate.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    // Set only once the file exists: an empty temporary_ tells the destructor that there is
    // nothing to remove.
    target_ = target;
    temporary_ = nameTemplate.data();
    file_.attach(FileDescriptor(fd), temporary_);
    file_.enableWriteBehind();
    return true;
}

void ReplacementFile::commit(const std::optional<struct stat>& original) {
    file_.flush();
    copyAttributes(original);
    // The content must be on disk before the rename, or a crash could leave the target's name on a
    // file with bytes missing.
    if (systemCalls().sync(file_.descriptor()) != 0) {
        throw fileError("Cannot save", target_);
    }
    file_.close();
    if (systemCalls().rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw fileError("Cannot replace", target_);
    }
    // Set before the folder is synced: if that throws, the target already has its new content and
    // the temporary name is gone, so the destructor has nothing to undo.
    committed_ = true;
    syncFolder();
}

void ReplacementFile::copyAttributes(const std::optional<struct stat>& original) {
    // The mask drops the file type and keeps the permission and special bits: 0100644 becomes
    // 0644.
    const mode_t mode = original ? (original->st_mode & 07777) : defaultFileMode();
    if (systemCalls().changeMode(file_.descriptor(), mode) != 0) {
        throw fileError("Cannot set the permissions of", target_);
    }
    if (original) {
        struct stat created {};
        if (systemCalls().status(file_.descriptor(), &created) != 0) {
            throw fileError("Cannot read the attributes of", temporary_);
        }
        // Only a privileged process may give a file away; others keep their own.
        if ((created.st_uid != original->st_uid || created.st_gid != original->st_gid) &&
            systemCalls().changeOwner(file_.descriptor(), original->st_uid, original->st_gid) !=
                0 &&
            errno != EPERM) {
            throw fileError("Cannot set the owner of", target_);
        }
    }
}

// Makes the rename itself durable.
void ReplacementFile::syncFolder() {
    const std::string folder = folderOf(target_);
    const int fd = systemCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        throw fileError("Cannot open the folder", folder);
    }
    FileDescriptor folderFile(fd);
    if (systemCalls().sync(folderFile.get()) != 0) {
        throw fileError("Cannot save the folder", folder);
    }
}

}  // namespace tessaril

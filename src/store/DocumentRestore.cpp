/*
 * Takes back the last Add by giving the document its kept previous version. The constructor has
 * the session lock the document, then loads what the Add kept into lastAdd_. commit() renames that
 * previous file over the document, or, where the rename would lose something, copies its bytes
 * into the document's own file.
 */
#include "store/DocumentRestore.h"

#include <cerrno>

#include "posix/FileBytes.h"
#include "posix/SystemCalls.h"
#include "store/InPlaceRewrite.h"

namespace tessaril {
namespace {

UndoFiles::LastAdd loadLastAdd(const DocumentSession& session) {
    // An empty file that the session has just made has no Add behind it. The throw leaves the
    // constructor with session_ already built, so its destructor runs and removes that file again.
    if (session.createdTheDocument()) {
        throw NothingToUndo("There is no Add to undo in " + session.path());
    }
    return session.undoFiles().load(session.document(), session.status());
}

}  // namespace

DocumentRestore::DocumentRestore(const std::string& path, std::chrono::milliseconds patience)
    : session_(path, patience), lastAdd_(loadLastAdd(session_)) {}

// The previous version takes the document's place with the document's
// permission bits, owner and group; false where the owner or group cannot be
// given, which only a privileged process may do.
bool DocumentRestore::givePreviousTheDocumentsAttributes() {
    const OpenedFile& previous = lastAdd_.previous;
    const struct stat& status = session_.status();
    if (systemCalls().fchmod(previous.file.get(), status.st_mode & 07777) != 0) {
        throw fileError("Cannot set the permissions of", previous.path);
    }
    if ((previous.status.st_uid == status.st_uid && previous.status.st_gid == status.st_gid) ||
        systemCalls().fchown(previous.file.get(), status.st_uid, status.st_gid) == 0) {
        return true;
    }
    // EPERM is an answer, not a failure: commit() then restores in place. For any other error the
    // exception is built before the fchmod, which may overwrite errno.
    if (errno != EPERM) {
        const std::system_error error = fileError("Cannot set the owner of", previous.path);
        (void)systemCalls().fchmod(previous.file.get(), 0600);
        throw error;
    }
    return false;
}

// The mode goes back to 0600 first, because givePreviousTheDocumentsAttributes() may have widened
// it before its fchown was refused.
void DocumentRestore::restoreInPlace() {
    const OpenedFile& previous = lastAdd_.previous;
    (void)systemCalls().fchmod(previous.file.get(), 0600);
    try {
        replacement_.create(session_.path(), session_.sideFiles().temporaryTemplate());
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(),
                                "Cannot put back the old content of " + session_.path());
    }
    (void)FileBytes::copy(previous.file.get(), previous.path, replacement_.file().descriptor(),
                          replacement_.temporaryPath());
    InPlaceRewrite(session_.document(), session_.sideFiles()).run(replacement_);
    session_.undoFiles().discard();
}

void DocumentRestore::commit() {
    session_.markChanging();
    const std::string& path = session_.path();
    const OpenedFile& previous = lastAdd_.previous;
    if (InPlaceRewrite::isNeeded(session_.document(), session_.status()) ||
        !givePreviousTheDocumentsAttributes()) {
        restoreInPlace();
        return;
    }
    try {
        // Locked before the rename, so that no other copy finds this file unlocked under the
        // document's name.
        session_.holdLockOn(previous.file.get());
        // Without this sync, a power failure after the rename could leave the document's name on
        // content that never reached the disk.
        FileBytes::sync(previous.file.get(), previous.path);
        if (systemCalls().rename(previous.path.c_str(), path.c_str()) != 0) {
            throw fileError("Cannot put back the old content of " + path + " from", previous.path);
        }
    } catch (...) {
        (void)systemCalls().fchmod(previous.file.get(), 0600);
        throw;
    }
    // Only after the rename has succeeded: when it fails, the kept files are still there for
    // another Undo.
    session_.undoFiles().discard();
    FileBytes::syncFolder(
        session_.sideFiles().folder(),
        " (" + path + " has its old content back, but a power failure may undo that)");
}

}  // namespace tessaril

#include "store/DocumentSession.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/DocumentStore.h"
#include "posix/FilePaths.h"
#include "posix/SystemCalls.h"
#include "store/InPlaceRewrite.h"

namespace tessaril {

DocumentSession::DocumentSession(const std::string& path) : DocumentSession(lockDocument(path)) {}

DocumentSession::DocumentSession(LockedFile locked)
    : path_(std::move(locked.path)),
      sideFiles_(path_),
      document_(std::move(locked.file)),
      status_(locked.status),
      createdEmpty_(locked.created) {
    try {
        putRightAKilledAdd();
    } catch (...) {
        end(true);
        throw;
    }
}

// Under the lock and before the document is read.
void DocumentSession::putRightAKilledAdd() {
    // First of all, so that nothing below writes through two names at once.
    if (undoFiles_.clearLinkTo(status_) && systemCalls().fstat(document(), &status_) != 0) {
        throw fileError("Cannot look at", path_);
    }
    if (InPlaceRewrite(document(), sideFiles_).recover()) {
        createdEmpty_ = false;
    }
    // Only an Add that did not finish can have left temporary files, so a
    // folder of many files is read through only after one.
    markedRecord_ = undoFiles_.markAddUnderWay(status_);
    if (!markedRecord_.isOpen()) {
        sideFiles_.removeLeftoverTemporaries();
        feed_.removeLeftoverTemporaries();
        // A killed Add may have left a second name for the document among them.
        if (systemCalls().fstat(document(), &status_) != 0) {
            throw fileError("Cannot look at", path_);
        }
    }
}

void DocumentSession::holdLockOn(int fd) {
    FileDescriptor held(systemCalls().dup(fd));
    if (!held.isOpen()) {
        throw fileError("Cannot lock", path_);
    }
    try {
        (void)lockFile(held.get());
    } catch (const DocumentBusy&) {
        throw;
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), "Cannot lock " + path_);
    }
    replacement_ = std::move(held);
}

void DocumentSession::end(bool temporariesRemoved) noexcept {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (temporariesRemoved && !changing_) {
        undoFiles_.markAddFinished(markedRecord_);
    }
    if (createdEmpty_) {
        (void)systemCalls().unlink(path_.c_str());
        createdEmpty_ = false;
    }
    (void)document_.close();
    (void)replacement_.close();
}

}  // namespace tessaril

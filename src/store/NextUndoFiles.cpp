#include "store/NextUndoFiles.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/DocumentStore.h"
#include "posix/FileBytes.h"
#include "posix/SystemCalls.h"
#include "store/KeptBrief.h"
#include "store/UndoFiles.h"

namespace tessaril {
namespace {

// Before anything is written: a name that holds a link, a folder or a FIFO is
// not the program's to replace, and the last Add's files stay as they are.
const SideFiles& checkedNames(const SideFiles& sideFiles) {
    for (const std::string* path :
         {&sideFiles.undoRecord(), &sideFiles.lastBrief(), &sideFiles.previous()}) {
        struct stat status {};
        if (systemCalls().lstat(path->c_str(), &status) != 0) {
            if (errno == ENOENT) {
                continue;
            }
            throw fileError("Cannot look at", *path);
        }
        if (!S_ISREG(status.st_mode)) {
            throw DocumentRefused("Cannot add to " + sideFiles.document() + ": " + *path +
                                  " is not a regular file, so it is not what an Add keeps for "
                                  "Undo: move it away to add again");
        }
    }
    return sideFiles;
}

// From this size a version before the last is kept as the spare (see
// SideFiles); below it, writing over it saves the next Add too little to be
// worth the room it keeps.
constexpr off_t kSpareFrom = 4 << 20;

// The version before the last becomes the spare, rather than being freed when
// the next previous version takes its name. A rename, which needs no room; if
// it fails, that version is freed as it would be without a spare.
void keepAsSpare(const SideFiles& sideFiles) {
    struct stat status {};
    if (systemCalls().lstat(sideFiles.previous().c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_nlink != 1 || status.st_size < kSpareFrom) {
        return;
    }
    (void)systemCalls().rename(sideFiles.previous().c_str(), sideFiles.spare().c_str());
}

}  // namespace

NextUndoFiles::NextUndoFiles(const SideFiles& sideFiles, int document, const Brief& added,
                             const std::string& briefNumber, const SideFileRecord& record,
                             bool inPlace)
    : sideFiles_(checkedNames(sideFiles)),
      brief_(sideFiles.temporaryTemplate(), sideFiles.lastBrief()),
      record_(sideFiles.temporaryTemplate(), sideFiles.undoRecord()) {
    // Written as it is encoded: a long story goes to the file from the brief.
    KeptBrief::encode(added, record.after, briefNumber, [this](std::string_view bytes) {
        FileBytes::write(brief_.descriptor(), brief_.name(), bytes);
    });
    FileBytes::startWriteBack(brief_.descriptor());
    if (!inPlace) {
        previousLink_.emplace(sideFiles.document(), sideFiles.temporaryTemplate(),
                              sideFiles.previous());
    }
    if (!previousLink_ || !previousLink_->made()) {
        previousCopy_.emplace(sideFiles.temporaryTemplate(), sideFiles.previous());
        (void)FileBytes::copy(document, sideFiles.document(), previousCopy_->descriptor(),
                              previousCopy_->name());
        FileBytes::startWriteBack(previousCopy_->descriptor());
    }
    FileBytes::write(record_.descriptor(), record_.name(), record.encode());
    FileBytes::startWriteBack(record_.descriptor());
    if (!inPlace) {
        // The rename that follows ends the Add: without the mark the next Add
        // only looks through the folder. A rewrite in place gets it once done.
        (void)systemCalls().fchmod(record_.descriptor(), UndoFiles::kFinishedMode);
    }
}

void NextUndoFiles::sync() {
    FileBytes::sync(brief_.descriptor(), brief_.name());
    if (previousCopy_) {
        FileBytes::sync(previousCopy_->descriptor(), previousCopy_->name());
    }
    FileBytes::sync(record_.descriptor(), record_.name());
}

void NextUndoFiles::putInPlace() {
    if (systemCalls().unlink(sideFiles_.undoRecord().c_str()) != 0 && errno != ENOENT) {
        throw fileError("Cannot remove", sideFiles_.undoRecord());
    }
    brief_.keep();
    keepAsSpare(sideFiles_);
    if (previousCopy_) {
        previousCopy_->keep();
    } else {
        previousLink_->keep();
    }
    record_.keep();
}

}  // namespace tessaril

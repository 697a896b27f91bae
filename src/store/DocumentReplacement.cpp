#include "store/DocumentReplacement.h"

#include <fcntl.h>

#include <cerrno>

#include "posix/FileBytes.h"
#include "posix/FilePaths.h"
#include "posix/RemovedOnSignal.h"
#include "posix/SystemCalls.h"
#include "store/DocumentLock.h"
#include "store/InPlaceRewrite.h"

namespace tessaril {

DocumentReplacement::DocumentReplacement(const std::string& path)
    : path_(followLinks(path)), sideFiles_(path_) {
    LockedFile locked = lockDocument(path_);
    status_ = locked.status;
    createdEmpty_ = locked.created;
    document_.attach(std::move(locked.file), path_);
    try {
        putRightAKilledAdd();
        replacement_.create(path_);
    } catch (...) {
        release();
        throw;
    }
}

DocumentReplacement::~DocumentReplacement() {
    release();
}

// Under the lock and before the document is read.
void DocumentReplacement::putRightAKilledAdd() {
    // First of all, so that nothing below writes through two names at once.
    if (undoFiles_.clearLinkTo(status_) &&
        systemCalls().fstat(document_.descriptor(), &status_) != 0) {
        throw fileError("Cannot look at", path_);
    }
    if (InPlaceRewrite(document_.descriptor(), sideFiles_).recover()) {
        createdEmpty_ = false;
    }
    document_.rewind();
    // Only an Add that did not finish can have left temporary files, so a
    // folder of many files is read through only after one.
    markedRecord_ = undoFiles_.markAddUnderWay(status_);
    if (!markedRecord_.isOpen()) {
        sideFiles_.removeLeftoverTemporaries();
    }
}

// Proves the document as it is and as this Add is to leave it: in a rename,
// the new file's own, else the document's. Both contents are proven from the
// bytes as the merge read and wrote them, which it did from start to end.
SideFileRecord DocumentReplacement::undoRecordFor(bool inPlace) {
    const TextFile& newContent = replacement_.text();
    struct stat status = status_;
    if (!inPlace && systemCalls().fstat(newContent.descriptor(), &status) != 0) {
        throw fileError("Cannot look at", replacement_.temporaryPath());
    }
    replacement_.finish();
    SideFileRecord record;
    record.kind = SideFileRecord::Kind::Undo;
    record.device = status.st_dev;
    record.inode = status.st_ino;
    const std::optional<ContentProof> readWhole = document_.readProof();
    record.before = readWhole ? *readWhole : FileBytes::proofOf(document_.descriptor(), path_);
    record.after = newContent.writtenProof();
    return record;
}

// The record goes last: until it is there, nothing is offered for Undo.
void DocumentReplacement::keepUndo(const Brief& added, const std::string& briefNumber,
                                   bool inPlace) {
    const SideFileRecord record = undoRecordFor(inPlace);
    try {
        undoFiles_.remove();
        undoFiles_.keepBrief(added, record.after, briefNumber);
        if (inPlace || !undoFiles_.linkPrevious()) {
            undoFiles_.copyPrevious(document_.descriptor());
        }
        undoFiles_.keepRecord(record, !inPlace);
    } catch (const DocumentRefused&) {
        throw;
    } catch (const std::system_error& error) {
        undoFiles_.discard();
        throw withNote(error, " (kept so that this Add to " + path_ + " can be undone)");
    } catch (...) {
        undoFiles_.discard();
        throw;
    }
}

void DocumentReplacement::commit(const Brief& added, const std::string& briefNumber) {
    committing_ = true;
    const int document = document_.descriptor();
    // A rename would lose the other links to the file, an owner or group that
    // this process cannot give, or extended attributes: then the new content
    // goes into the file itself, with a backup beside it meanwhile.
    const bool inPlace =
        InPlaceRewrite::isNeeded(document, status_) || !replacement_.copyAttributes(status_);
    // SIGINT, SIGTERM and SIGHUP wait while the kept files and the document
    // disagree, above all while the previous name is a second link to the
    // document; kill -9 cannot wait, and the next Add clears what it leaves.
    std::optional<SignalsHeldBack> heldBack(std::in_place);
    keepUndo(added, briefNumber, inPlace);
    // From here on a failure leaves nothing offered for Undo: the user is told
    // that this Add failed, or at least that it may not last.
    try {
        if (inPlace) {
            heldBack.reset();
            InPlaceRewrite(document, sideFiles_).run(replacement_);
            createdEmpty_ = false;
        } else {
            replacement_.saveAs(path_);
            createdEmpty_ = false;
            // The old file is now only the previous version: its owner's alone.
            if (systemCalls().fchmod(document, 0600) != 0) {
                throw withNote(fileError("Cannot set the permissions of", sideFiles_.previous()),
                               " (the brief was added to " + path_ + ")");
            }
            heldBack.reset();
        }
        FileBytes::syncFolder(sideFiles_.folder(), " (" + path_ +
                                                       " has its new content, but a power "
                                                       "failure may undo that)");
    } catch (...) {
        undoFiles_.discard();
        throw;
    }
}

const UndoFiles::Kept& DocumentReplacement::prepareUndo() {
    if (createdEmpty_) {
        throw NothingToUndo("There is no Add to undo in " + path_);
    }
    undo_ = undoFiles_.load(document_.descriptor(), status_);
    return *undo_;
}

void DocumentReplacement::commitUndo() {
    committing_ = true;
    const int document = document_.descriptor();
    const UntrustedFile& previous = undo_->previous;
    bool inPlace = InPlaceRewrite::isNeeded(document, status_);
    if (!inPlace) {
        if (systemCalls().fchmod(previous.file.get(), status_.st_mode & 07777) != 0) {
            throw fileError("Cannot set the permissions of", previous.path);
        }
        if ((previous.status.st_uid != status_.st_uid ||
             previous.status.st_gid != status_.st_gid) &&
            systemCalls().fchown(previous.file.get(), status_.st_uid, status_.st_gid) != 0) {
            if (errno != EPERM) {
                const std::system_error error = fileError("Cannot set the owner of", previous.path);
                (void)systemCalls().fchmod(previous.file.get(), 0600);
                throw error;
            }
            inPlace = true;
        }
    }
    if (inPlace) {
        (void)systemCalls().fchmod(previous.file.get(), 0600);
        (void)FileBytes::copy(previous.file.get(), previous.path, replacement_.text().descriptor(),
                              replacement_.temporaryPath());
        InPlaceRewrite(document, sideFiles_).run(replacement_);
        undoFiles_.discard();
        return;
    }
    try {
        FileBytes::sync(previous.file.get(), previous.path);
        if (systemCalls().rename(previous.path.c_str(), path_.c_str()) != 0) {
            throw fileError("Cannot put back the old content of " + path_ + " from", previous.path);
        }
    } catch (...) {
        (void)systemCalls().fchmod(previous.file.get(), 0600);
        throw;
    }
    undoFiles_.discard();
    FileBytes::syncFolder(sideFiles_.folder(), " (" + path_ +
                                                   " has its old content back, but a power failure "
                                                   "may undo that)");
}

// What an Add leaves when it ends without its commit, in this order: no
// temporary file, no empty document that it created itself, the record as it
// was, and only then no lock, so that no other copy sees either.
void DocumentReplacement::release() noexcept {
    if (replacement_.discard() && !committing_) {
        undoFiles_.markAddFinished(markedRecord_);
    }
    if (createdEmpty_) {
        (void)systemCalls().unlink(path_.c_str());
        createdEmpty_ = false;
    }
    try {
        document_.close();
    } catch (const std::system_error&) {
        // Only read from: nothing of it can be lost.
    }
}

}  // namespace tessaril

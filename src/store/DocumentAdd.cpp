#include "store/DocumentAdd.h"

#include <memory>
#include <optional>

#include "posix/FileBytes.h"
#include "posix/RemovedOnSignal.h"
#include "posix/SystemCalls.h"
#include "store/InPlaceRewrite.h"

namespace tessaril {

DocumentAdd::DocumentAdd(const std::string& path, std::chrono::milliseconds patience)
    : session_(path, patience), oldDocument_(session_.document(), session_.path()) {
    try {
        oldDocument_.rewind();
        replacement_.create(session_.path(), session_.sideFiles().temporaryTemplate(),
                            session_.sideFiles().spare());
        session_.holdLockOn(replacement_.file().descriptor());
    } catch (...) {
        session_.end(true);
        throw;
    }
}

// Proves the document as it is and as this Add is to leave it: in a rename,
// the new file's own, else the document's. Both contents are proven from the
// bytes as the merge read and wrote them, which it did from start to end.
SideFileRecord DocumentAdd::undoRecordFor(bool inPlace) {
    struct stat status = session_.status();
    if (!inPlace && systemCalls().fstat(replacement_.file().descriptor(), &status) != 0) {
        throw fileError("Cannot look at", replacement_.temporaryPath());
    }
    SideFileRecord record;
    record.kind = SideFileRecord::Kind::Undo;
    record.device = status.st_dev;
    record.inode = status.st_ino;
    const std::optional<SizeAndChecksum> readWhole = oldDocument_.readSizeAndChecksum();
    record.before =
        readWhole ? *readWhole : FileBytes::sizeAndChecksumOf(session_.document(), session_.path());
    record.after = replacement_.file().writtenSizeAndChecksum();
    return record;
}

// Until they are put in place, the last Add's files stay: an Add that fails
// here leaves it undoable.
std::unique_ptr<NextUndoFiles> DocumentAdd::prepareUndo(const Brief& added,
                                                        const std::string& briefNumber,
                                                        bool inPlace) {
    try {
        return std::make_unique<NextUndoFiles>(session_.sideFiles(), session_.document(), added,
                                               briefNumber, undoRecordFor(inPlace), inPlace);
    } catch (const DocumentRefused&) {
        throw;
    } catch (const std::system_error& error) {
        throw withNote(error, " (kept so that this Add to " + session_.path() + " can be undone)");
    }
}

DocumentAdd::~DocumentAdd() {
    // What was prepared and not committed goes while the document is held.
    if (rewrite_) {
        rewrite_->abandon();
    }
    undo_.reset();
    heldBack_.reset();
    session_.end(replacement_.discard());
}

void DocumentAdd::prepare(const Brief& added, const std::string& briefNumber) {
    session_.markChanging();
    newDocument_.flush();
    // A rename would lose the other links to the file, an owner or group that
    // this process cannot give, or extended attributes: then the new content
    // goes into the file itself, with a backup beside it meanwhile.
    const bool inPlace = InPlaceRewrite::isNeeded(session_.document(), session_.status()) ||
                         !replacement_.copyAttributes(session_.status());
    // SIGINT, SIGTERM and SIGHUP wait while the kept files and the document
    // disagree, above all while the previous name is a second link to the
    // document; kill -9 cannot wait, and the next Add clears what it leaves.
    heldBack_.emplace();
    undo_ = prepareUndo(added, briefNumber, inPlace);
    if (inPlace) {
        // The backup takes room too: it is written here, before anything
        // else written between prepare() and commit() can take that room.
        syncNewFiles();
        InPlaceRewrite rewrite(session_.document(), session_.sideFiles());
        rewrite.prepare(replacement_);
        rewrite_.emplace(rewrite);
    }
}

// The new document's sync commits the kept files' new blocks too, and those
// of anything else written meanwhile; their own syncs then find little left to
// do.
void DocumentAdd::syncNewFiles() {
    replacement_.finish();
    undo_->sync();
}

void DocumentAdd::commit() {
    if (rewrite_) {
        commitInPlace();
    } else {
        syncNewFiles();
        commitByRename();
    }
}

// Everything that needs room on the disk was done before the kept files are
// put in place, so that only the overwrite itself can fail after them.
void DocumentAdd::commitInPlace() {
    // Abandoned here on a failure, no longer when the Add is dropped.
    InPlaceRewrite rewrite = *rewrite_;
    rewrite_.reset();
    try {
        undo_->putInPlace();
    } catch (...) {
        rewrite.abandon();
        session_.undoFiles().discard();
        throw;
    }
    heldBack_.reset();
    // From here on a failure leaves nothing offered for Undo: the user is told
    // that this Add failed, or at least that it may not last.
    try {
        rewrite.overwrite();
        session_.markWritten();
        session_.undoFiles().markKeptRecordFinished();
        syncFolder();
    } catch (...) {
        session_.undoFiles().discard();
        throw;
    }
}

void DocumentAdd::commitByRename() {
    const std::string& path = session_.path();
    try {
        undo_->putInPlace();
        replacement_.saveAs(path);
        session_.markWritten();
        // The old file is now only the previous version: its owner's alone.
        if (systemCalls().fchmod(session_.document(), 0600) != 0) {
            throw withNote(
                fileError("Cannot set the permissions of", session_.sideFiles().previous()),
                " (the brief was added to " + path + ")");
        }
        heldBack_.reset();
        syncFolder();
    } catch (...) {
        session_.undoFiles().discard();
        throw;
    }
}

void DocumentAdd::syncFolder() {
    FileBytes::syncFolder(
        session_.sideFiles().folder(),
        " (" + session_.path() + " has its new content, but a power failure may undo that)");
}

}  // namespace tessaril

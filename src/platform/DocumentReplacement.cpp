#include "platform/DocumentReplacement.h"

#include "platform/DocumentLock.h"
#include "platform/FileBytes.h"
#include "platform/FilePaths.h"
#include "platform/InPlaceRewrite.h"
#include "platform/SystemCalls.h"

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
    if (InPlaceRewrite(document_.descriptor(), sideFiles_).recover()) {
        createdEmpty_ = false;
    }
    document_.rewind();
    sideFiles_.removeLeftoverTemporaries();
}

void DocumentReplacement::commit() {
    const int document = document_.descriptor();
    // A rename would lose the other links to the file, an owner or group that
    // this process cannot give, or extended attributes: then the new content
    // goes into the file itself, with a backup beside it meanwhile.
    if (InPlaceRewrite::isNeeded(document, status_) || !replacement_.copyAttributes(status_)) {
        InPlaceRewrite(document, sideFiles_).run(replacement_);
        createdEmpty_ = false;
        return;
    }
    replacement_.saveAs(path_);
    createdEmpty_ = false;
    FileBytes::syncFolder(sideFiles_.folder(), " (" + path_ +
                                                   " has its new content, but a power failure "
                                                   "may undo that)");
}

// What an Add leaves when it ends without its commit, in this order: no
// temporary file, no empty document that it created itself, and only then no
// lock, so that no other copy sees either.
void DocumentReplacement::release() noexcept {
    replacement_.discard();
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

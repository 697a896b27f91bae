#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "posix/FileDescriptor.h"
#include "store/DocumentLock.h"
#include "store/FeedFileOnDisk.h"
#include "store/SideFiles.h"
#include "store/UndoFiles.h"

namespace tessaril {

// One operation's hold on a briefs document on disk, from its constructor to
// its end(): the document is locked, and what a killed Add left beside it (see
// SideFiles) has been put right before anything reads it. Every Add, Undo and
// Start Feed runs inside one, and pays for nothing else.
class DocumentSession {
public:
    // Follows symbolic links, so that a link stays and its target is changed;
    // locks the document, creating it empty if it is missing, and puts right
    // what a killed Add left, waiting up to `patience` while another copy
    // holds it. Throws DocumentBusy, DocumentRefused or std::system_error.
    DocumentSession(const std::string& path, std::chrono::milliseconds patience);
    ~DocumentSession() { end(true); }
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // The document at the end of any links.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const SideFiles& sideFiles() const { return sideFiles_; }
    [[nodiscard]] const UndoFiles& undoFiles() const { return undoFiles_; }
    [[nodiscard]] FeedFileOnDisk& feed() { return feed_; }
    // The locked document, open for reading and writing.
    [[nodiscard]] int document() const { return document_.get(); }
    [[nodiscard]] const struct stat& status() const { return status_; }
    // The document was missing, and is the empty file that this session made.
    [[nodiscard]] bool createdTheDocument() const { return createdEmpty_; }

    // Holds the lock on the file open in `fd` too, until the end: the file
    // that is to take the document's name, so that a copy that waits for the
    // document, and finds that file there once this one lets go, waits on.
    void holdLockOn(int fd);

    // The operation changes the document and its side files from here on,
    // whatever it ends with: the session leaves the record's mark for the
    // next to find.
    void markChanging() { changing_ = true; }
    // The document holds what the operation wrote: one that the session made
    // stays.
    void markWritten() { createdEmpty_ = false; }

    // Ends the hold, in this order: the last Add's record marked as finished
    // again, if nothing changed and `temporariesRemoved` (else the next Add
    // looks for what this one left); an empty document that the session made
    // removed; and only then the lock released, so that no other copy sees
    // either. Once; the destructor calls it if the operation did not.
    void end(bool temporariesRemoved) noexcept;

private:
    explicit DocumentSession(LockedFile locked);
    void putRightAKilledAdd();

    std::string path_;
    SideFiles sideFiles_;
    UndoFiles undoFiles_{sideFiles_};
    FileDescriptor document_;     // holds the lock
    FileDescriptor replacement_;  // holds the lock on what takes the document's name
    struct stat status_ {};
    bool createdEmpty_ = false;
    FileDescriptor markedRecord_;  // the last Add's record, marked as of one under way
    bool changing_ = false;
    bool ended_ = false;
    FeedFileOnDisk feed_{path_};
};

}  // namespace tessaril

#pragma once

#include <sys/stat.h>

#include "core/Brief.h"
#include "posix/FileDescriptor.h"
#include "posix/MappedFile.h"
#include "posix/OpenFile.h"
#include "store/KeptBrief.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"

namespace tessaril {

// What an Undo of the last Add needs, kept beside the document until the next
// Add that commits (NextUndoFiles): the document as it was before that Add
// (SideFiles::previous), the brief as it was typed (SideFiles::lastBrief), and
// the record that proves both and the document as that Add left it
// (SideFiles::undoRecord). The record is the last to get its name and the
// first to lose it. All are readable by their owner only. Call everything
// with the document locked.
class UndoFiles {
public:
    explicit UndoFiles(const SideFiles& sideFiles) : sideFiles_(sideFiles) {}

    // An Add killed while the previous name was a second link to the document
    // leaves it so: removed before anything else, so that no rewrite in place
    // writes through both names. True if it removed one.
    bool clearLinkTo(const struct stat& document) const;

    // The mark of a record whose Add finished: readable only. That of one
    // under way, or left by an Add that was killed or failed, is also writable
    // by its owner.
    static constexpr mode_t kFinishedMode = 0400;

    // Removes what the last Add kept, the record first, for an Add or Undo
    // that failed having put its own in place, or an Undo that used them.
    // Failures are left to the next.
    void discard() const noexcept;

    // Whether the last Add to `document` finished, from its record alone; if
    // so, marks the record as one of an Add under way, before this Add or Undo
    // makes any temporary file, and returns the record: one that is killed
    // leaves the mark, so the next knows to look for what it left. A closed
    // descriptor at any doubt (no record, another file's, no mark set).
    [[nodiscard]] FileDescriptor markAddUnderWay(const struct stat& document) const;
    // Puts the mark of a finished Add back on `record`, for an Add or Undo that
    // ends having changed nothing, if it is still the record.
    void markAddFinished(const FileDescriptor& record) const noexcept;

    // Gives the record kept by this Add the mark of a finished Add, once the
    // document holds what it proves: a rewrite in place ends after the record
    // is kept. Without the mark the next Add only looks through the folder.
    void markKeptRecordFinished() const noexcept;
    struct LastAdd {
        OpenedFile previous;
        MappedFile keptBrief;
        BriefView brief;  // of the bytes of keptBrief
        std::string briefNumber;
    };
    // What the last Add of the locked `document` kept, proven by content.
    // Throws NothingToUndo, DocumentRefused when the document is no longer
    // what that Add left or a kept file is not what the record describes, or
    // std::system_error.
    [[nodiscard]] LastAdd load(int document, const struct stat& status) const;

    // Whether an Undo of the document at `path` is worth offering: the record
    // is there for this file and its size, and so is the old version. Reads
    // the record alone, without the lock; false on any failure.
    [[nodiscard]] static bool isOfferedFor(const std::string& path) noexcept;

private:
    const SideFiles& sideFiles_;
};

}  // namespace tessaril

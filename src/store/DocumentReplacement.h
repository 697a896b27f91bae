#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "core/DocumentStore.h"
#include "store/FeedFileOnDisk.h"
#include "store/ReplacementFile.h"
#include "store/SideFiles.h"
#include "store/TextFile.h"
#include "store/UndoFiles.h"

namespace tessaril {

// One Add's safe replacement of a briefs document on disk: lock the document,
// put right what a killed Add left, read the old document while the new one
// goes to a temporary file beside it, then sync that and rename it over the
// document, and sync the folder. Where a rename would lose something of the
// old file, the new content is copied into the file itself instead, with a
// backup kept meanwhile (see InPlaceRewrite). Each Add keeps what an Undo
// needs (see UndoFiles); the same replacement, all or nothing, undoes it.
class DocumentReplacement : public DocumentEdit {
public:
    // Takes the document at `path`, following symbolic links so that a link
    // stays and its target is replaced. Throws DocumentBusy or std::system_error.
    explicit DocumentReplacement(const std::string& path);
    ~DocumentReplacement() override;
    DocumentReplacement(const DocumentReplacement&) = delete;
    DocumentReplacement& operator=(const DocumentReplacement&) = delete;

    [[nodiscard]] LineSource& oldDocument() override { return document_; }
    [[nodiscard]] DocumentSink& newDocument() override { return replacement_.text(); }
    [[nodiscard]] FeedFile& feed() override { return feed_; }
    void commit(const Brief& added, const std::string& briefNumber) override;

    // What the last Add kept of its brief, once the document is proven to be
    // what that Add left. Throws NothingToUndo or DocumentRefused, changing
    // nothing.
    [[nodiscard]] const UndoFiles::Kept& prepareUndo();
    // Puts the document back as it was before that Add, and removes what was
    // kept for the Undo. Throws std::system_error with the document unchanged
    // unless the error says otherwise.
    void commitUndo();

private:
    void putRightAKilledAdd();
    void release() noexcept;
    [[nodiscard]] SideFileRecord undoRecordFor(bool inPlace);
    void keepUndo(const Brief& added, const std::string& briefNumber, bool inPlace);

    std::string path_;  // the file at the end of any symbolic links
    SideFiles sideFiles_;
    UndoFiles undoFiles_{sideFiles_};
    TextFile document_;  // its descriptor holds the lock
    struct stat status_ {};
    bool createdEmpty_ = false;  // the document was missing; this Add made it
    ReplacementFile replacement_;
    std::optional<UndoFiles::Kept> undo_;
    FileDescriptor markedRecord_;  // the last Add's record, marked as of one under way
    bool committing_ = false;
    FeedFileOnDisk feed_{path_};
};

}  // namespace tessaril

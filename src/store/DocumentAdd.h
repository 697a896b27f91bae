#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/DocumentStore.h"
#include "posix/RemovedOnSignal.h"
#include "posix/ReplacementFile.h"
#include "store/DocumentSession.h"
#include "store/InPlaceRewrite.h"
#include "store/NewDocument.h"
#include "store/NextUndoFiles.h"
#include "store/OldDocument.h"
#include "store/SideFileRecord.h"

namespace tessaril {

// One Add to a briefs document on disk, read top to bottom as its steps: the
// document held (DocumentSession); the old document read while the new one
// goes to a temporary file beside it; in prepare(), what an Undo needs kept
// (see NextUndoFiles); in commit(), the new file synced and renamed over the
// document, and the folder synced. Where a rename would lose something of the
// old file, the new content is copied into the file itself instead, with a
// backup kept meanwhile (see InPlaceRewrite), which prepare() writes too.
class DocumentAdd final : public DocumentEdit {
public:
    // Throws DocumentBusy, DocumentRefused or std::system_error.
    DocumentAdd(const std::string& path, std::chrono::milliseconds patience);
    // Without a commit: no temporary file, and the document as it was.
    ~DocumentAdd() override;
    DocumentAdd(const DocumentAdd&) = delete;
    DocumentAdd& operator=(const DocumentAdd&) = delete;

    [[nodiscard]] LineSource& oldDocument() override { return oldDocument_; }
    [[nodiscard]] DocumentSink& newDocument() override { return newDocument_; }
    [[nodiscard]] FeedFile& feed() override { return session_.feed(); }
    void prepare(const Brief& added, const std::string& briefNumber) override;
    void commit() override;

private:
    [[nodiscard]] SideFileRecord undoRecordFor(bool inPlace);
    [[nodiscard]] std::unique_ptr<NextUndoFiles> prepareUndo(const Brief& added,
                                                             const std::string& briefNumber,
                                                             bool inPlace);
    void syncNewFiles();
    void commitInPlace();
    void commitByRename();
    void syncFolder();

    DocumentSession session_;
    OldDocument oldDocument_;
    ReplacementFile replacement_;
    NewDocument newDocument_{replacement_.file()};
    // From prepare() to commit():
    std::optional<SignalsHeldBack> heldBack_;
    std::unique_ptr<NextUndoFiles> undo_;
    std::optional<InPlaceRewrite> rewrite_;  // prepared, where the content goes into the file
};

}  // namespace tessaril

#pragma once

#include <string>

#include "core/DocumentStore.h"
#include "posix/ReplacementFile.h"
#include "store/DocumentSession.h"
#include "store/UndoFiles.h"

namespace tessaril {

// One Undo of the last Add to a briefs document on disk: the document held
// (DocumentSession), what the Add kept proven (UndoFiles), and then the old
// version renamed back over the document and the folder synced. Where a
// rename would lose something of the document's file, the old content is
// copied into the file itself instead (see InPlaceRewrite); only then is a
// temporary file made.
class DocumentRestore final : public DocumentUndo {
public:
    // Throws NothingToUndo, DocumentRefused, DocumentBusy or std::system_error.
    DocumentRestore(const std::string& path, std::chrono::milliseconds patience);
    ~DocumentRestore() override { session_.end(replacement_.discard()); }
    DocumentRestore(const DocumentRestore&) = delete;
    DocumentRestore& operator=(const DocumentRestore&) = delete;

    [[nodiscard]] BriefView undoneBrief() const override { return lastAdd_.brief; }
    [[nodiscard]] const std::string& undoneBriefNumber() const override {
        return lastAdd_.briefNumber;
    }
    [[nodiscard]] FeedFile& feed() override { return session_.feed(); }
    // Puts the document back as it was before that Add, and removes what was
    // kept for the Undo. Throws std::system_error with the document unchanged
    // unless the error says otherwise.
    void commit() override;

private:
    [[nodiscard]] bool givePreviousTheDocumentsAttributes();
    void restoreInPlace();

    DocumentSession session_;
    UndoFiles::LastAdd lastAdd_;
    ReplacementFile replacement_;  // only for a restore in place
};

}  // namespace tessaril

#pragma once

#include <string>

#include "core/DocumentStore.h"
#include "store/DocumentReplacement.h"

namespace tessaril {

// One Undo of the last Add to a briefs document on disk: a DocumentReplacement
// whose new content is the document as it was before that Add.
class DocumentRestore : public DocumentUndo {
public:
    // Throws NothingToUndo, DocumentRefused, DocumentBusy or std::system_error.
    explicit DocumentRestore(const std::string& path)
        : replacement_(path), kept_(replacement_.prepareUndo()) {}

    [[nodiscard]] const Brief& undoneBrief() const override { return kept_.brief; }
    [[nodiscard]] const std::string& undoneBriefNumber() const override {
        return kept_.briefNumber;
    }
    [[nodiscard]] FeedFile& feed() override { return replacement_.feed(); }
    void commit() override { replacement_.commitUndo(); }

private:
    DocumentReplacement replacement_;
    const UndoFiles::Kept& kept_;  // held by replacement_
};

}  // namespace tessaril

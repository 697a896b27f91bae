#pragma once

#include <string>

#include "briefs/DocumentStore.h"
#include "platform/DocumentReplacement.h"

namespace tessaril {

// One Undo of the last Add to a briefs document on disk: a DocumentReplacement
// whose new content is the document as it was before that Add.
class DocumentRestore : public DocumentUndo {
public:
    // Throws NothingToUndo, DocumentRefused, DocumentBusy or std::system_error.
    explicit DocumentRestore(const std::string& path)
        : replacement_(path), brief_(replacement_.prepareUndo()) {}

    [[nodiscard]] const Brief& undoneBrief() const override { return brief_; }
    void commit() override { replacement_.commitUndo(); }

private:
    DocumentReplacement replacement_;
    Brief brief_;
};

}  // namespace tessaril

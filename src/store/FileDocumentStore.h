#pragma once

#include "core/DocumentStore.h"
#include "store/DocumentReplacement.h"
#include "store/DocumentRestore.h"

namespace tessaril {

// Briefs documents on disk, each Add a DocumentReplacement, each Undo a
// DocumentRestore.
class FileDocumentStore : public DocumentStore {
public:
    [[nodiscard]] std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override {
        return std::make_unique<DocumentReplacement>(path);
    }
    [[nodiscard]] std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        return std::make_unique<DocumentRestore>(path);
    }
    [[nodiscard]] bool hasUndo(const std::string& path) override {
        return UndoFiles::isOfferedFor(path);
    }
    [[nodiscard]] bool hasFeed(const std::string& path) override {
        return FeedFileOnDisk::isBeside(path);
    }
};

}  // namespace tessaril

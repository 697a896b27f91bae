#pragma once

#include "core/DocumentStore.h"

namespace tessaril {

// Briefs documents on disk: each Add a DocumentAdd, each Undo a
// DocumentRestore, each Start Feed a DocumentSession alone, each New Page a
// createDocument.
class FileDocumentStore : public DocumentStore {
public:
    [[nodiscard]] std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override;
    [[nodiscard]] std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override;
    [[nodiscard]] std::unique_ptr<FeedStart> beginFeedStart(const std::string& path) override;
    [[nodiscard]] bool hasUndo(const std::string& path) override;
    [[nodiscard]] bool hasFeed(const std::string& path) override;
    void createDocument(const std::string& path, std::string_view page) override;
};

}  // namespace tessaril

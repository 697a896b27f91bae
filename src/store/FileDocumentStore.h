#pragma once

#include <chrono>

#include "core/DocumentStore.h"
#include "store/DocumentLock.h"

namespace tessaril {

// Briefs documents on disk: each Add a DocumentAdd, each Undo a
// DocumentRestore, each Start Feed a DocumentSession alone, each New Page a
// createDocument.
class FileDocumentStore : public DocumentStore {
public:
    // Each operation waits up to `patience` for another copy that holds the
    // document before it is Busy: tessaril-add waits the whole kBusyWait;
    // the window asks for no wait, and tries again between its own events.
    explicit FileDocumentStore(std::chrono::milliseconds patience = kBusyWait)
        : patience_(patience) {}

    [[nodiscard]] std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override;
    [[nodiscard]] std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override;
    [[nodiscard]] std::unique_ptr<FeedStart> beginFeedStart(const std::string& path) override;
    [[nodiscard]] bool hasUndo(const std::string& path) override;
    [[nodiscard]] bool hasFeed(const std::string& path) override;
    void createDocument(const std::string& path, std::string_view page) override;

private:
    std::chrono::milliseconds patience_;
};

}  // namespace tessaril

#pragma once

#include "briefs/DocumentStore.h"
#include "platform/DocumentReplacement.h"

namespace tessaril {

// Briefs documents on disk, each Add a DocumentReplacement.
class FileDocumentStore : public DocumentStore {
public:
    [[nodiscard]] std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override {
        return std::make_unique<DocumentReplacement>(path);
    }
};

}  // namespace tessaril

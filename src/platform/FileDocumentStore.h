#pragma once

#include "briefs/DocumentStore.h"

namespace tessaril {

// Briefs documents on disk: each Add locks the document, clears up after any
// Add that was killed, reads it and writes its new content to a temporary file
// that replaces it in one rename (or, where a rename would lose something, is
// copied over it with a backup kept meanwhile: see InPlaceRewrite).
class FileDocumentStore : public DocumentStore {
public:
    [[nodiscard]] std::unique_ptr<DocumentRewrite> openForAdd(const std::string& path,
                                                              std::string& reason) override;
};

}  // namespace tessaril

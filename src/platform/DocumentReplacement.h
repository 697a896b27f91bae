#pragma once

#include <sys/stat.h>

#include <string>

#include "briefs/DocumentStore.h"
#include "platform/ReplacementFile.h"
#include "platform/TextFile.h"

namespace tessaril {

// One Add's safe replacement of a briefs document on disk: lock the document,
// put right what a killed Add left, read the old document while the new one
// goes to a temporary file beside it, then sync that and rename it over the
// document, and sync the folder. Where a rename would lose something of the
// old file, the new content is copied into the file itself instead, with a
// backup kept meanwhile (see InPlaceRewrite).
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
    void commit() override;

private:
    void putRightAKilledAdd();
    void release() noexcept;

    std::string path_;   // the file at the end of any symbolic links
    TextFile document_;  // its descriptor holds the lock
    struct stat status_ {};
    bool createdEmpty_ = false;  // the document was missing; this Add made it
    ReplacementFile replacement_;
};

}  // namespace tessaril

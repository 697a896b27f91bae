#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// The files that an Add makes beside a document, all named
// ".<document>.tessaril-..." so that none can be taken for a user's file:
//   ".Briefs.htm.tessaril-XXXXXX"  a temporary file (six random letters or digits)
//   ".Briefs.htm.tessaril-new"     the checked new content of an in-place rewrite
//   ".Briefs.htm.tessaril-old"     the backup of the old content meanwhile
//   ".Briefs.htm.tessaril-log"     the record that proves those two (SideFileRecord)
//   ".Briefs.htm.tessaril-prev"    the document as it was before the last Add
//   ".Briefs.htm.tessaril-brief"   the brief of the last Add, as it was typed
//   ".Briefs.htm.tessaril-undo"    the record that proves those two, for Undo
// Every ending after "tessaril-" has at most six characters, and none but a
// temporary's is six letters or digits. So that every name fits in NAME_MAX,
// a document name longer than 238 bytes is cut to its first 221 bytes (whole
// UTF-8 characters), "~" and 16 hex digits of the checksum of the whole name.
class SideFiles {
public:
    explicit SideFiles(const std::string& document);

    [[nodiscard]] const std::string& document() const { return document_; }
    [[nodiscard]] const std::string& folder() const { return folder_; }
    // For mkostemp: the last six characters are replaced.
    [[nodiscard]] std::string temporaryTemplate() const { return prefix_ + "XXXXXX"; }
    [[nodiscard]] const std::string& temporaryPrefix() const { return prefix_; }
    [[nodiscard]] const std::string& newContent() const { return newContent_; }
    [[nodiscard]] const std::string& backup() const { return backup_; }
    [[nodiscard]] const std::string& record() const { return record_; }
    [[nodiscard]] const std::string& previous() const { return previous_; }
    [[nodiscard]] const std::string& lastBrief() const { return lastBrief_; }
    [[nodiscard]] const std::string& undoRecord() const { return undoRecord_; }

    // A name that only temporaryTemplate() can have produced for this document.
    [[nodiscard]] bool isTemporaryName(std::string_view fileName) const;

    // Removes the temporary files that a killed Add left: regular files only,
    // never what a link points to, a folder or a FIFO. Call with the document
    // locked, so that no Add at work on it can lose its own. Failures are
    // ignored: the next Add tries again.
    void removeLeftoverTemporaries() const;

private:
    std::string document_;
    std::string folder_;
    std::string prefix_;
    std::string newContent_;
    std::string backup_;
    std::string record_;
    std::string previous_;
    std::string lastBrief_;
    std::string undoRecord_;
};

}  // namespace tessaril

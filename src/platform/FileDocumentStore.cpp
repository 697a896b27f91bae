#include "platform/FileDocumentStore.h"

#include "platform/FilePaths.h"
#include "platform/InPlaceRewrite.h"
#include "platform/LockedDocument.h"
#include "platform/ReplacementFile.h"
#include "platform/SideFiles.h"
#include "platform/TextFile.h"

namespace tessaril {
namespace {

class FileDocumentRewrite : public DocumentRewrite {
public:
    explicit FileDocumentRewrite(LockedDocument document) : document_(std::move(document)) {
        original_.attach(document_.takeFile(), document_.path());
    }
    FileDocumentRewrite(const FileDocumentRewrite&) = delete;
    FileDocumentRewrite& operator=(const FileDocumentRewrite&) = delete;

    // Under the lock and before the document is read: clears up after Adds
    // that were killed, and makes the file for the new content.
    bool prepare(std::string& reason) {
        try {
            if (InPlaceRewrite(original_.descriptor(), document_.path()).recover()) {
                document_.keep();
            }
            original_.seekToBegin();
        } catch (const std::system_error& error) {
            reason = error.what();
            return false;
        }
        SideFiles(document_.path()).removeLeftoverTemporaries();
        std::error_code error;
        if (!replacement_.create(document_.path(), error)) {
            reason = "cannot make a temporary file in " + folderOf(document_.path()) + ": " +
                     error.message();
            return false;
        }
        return true;
    }

    bool readLine(std::string& line) override { return original_.readString(line); }
    bool readPiece(LinePiece& piece, std::string&) override {
        return original_.readLinePiece(piece.text, piece.endsLine);
    }
    void write(std::string_view text) override { replacement_.text().writeString(text); }

    // A rename is all or nothing; where it would lose something of the old
    // file, the rewrite goes into the file itself, with a backup beside it.
    void commit() override {
        const int fd = original_.descriptor();
        const struct stat& status = document_.status();
        if (InPlaceRewrite::isNeeded(fd, status) || !replacement_.copyAttributes(status)) {
            replacement_.commitAs(SideFiles(document_.path()).newContent());
            InPlaceRewrite(fd, document_.path()).run();
        } else {
            replacement_.commit();
        }
        document_.keep();
    }

private:
    // Destroyed in reverse: the temporary file goes, then a document that this
    // Add created and did not fill, and only then the original's descriptor,
    // which holds the lock.
    TextFile original_;
    LockedDocument document_;
    ReplacementFile replacement_;
};

}  // namespace

std::unique_ptr<DocumentRewrite> FileDocumentStore::openForAdd(const std::string& path,
                                                               std::string& reason) {
    std::optional<LockedDocument> document = LockedDocument::open(path, reason);
    if (!document) {
        return nullptr;
    }
    auto rewrite = std::make_unique<FileDocumentRewrite>(std::move(*document));
    if (!rewrite->prepare(reason)) {
        return nullptr;
    }
    return rewrite;
}

}  // namespace tessaril

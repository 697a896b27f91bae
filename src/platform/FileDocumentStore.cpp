#include "platform/FileDocumentStore.h"

#include "platform/LockedDocument.h"
#include "platform/ReplacementFile.h"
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

    bool createReplacement(std::string& reason) {
        std::error_code error;
        if (!replacement_.create(document_.path(), error)) {
            reason = error.message();
            return false;
        }
        return true;
    }

    bool readLine(std::string& line) override { return original_.readString(line); }
    bool readPiece(LinePiece& piece, std::string&) override {
        return original_.readLinePiece(piece.text, piece.endsLine);
    }
    void write(std::string_view text) override { replacement_.text().writeString(text); }

    void commit() override {
        replacement_.commit(document_.status());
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
    if (!rewrite->createReplacement(reason)) {
        return nullptr;
    }
    return rewrite;
}

}  // namespace tessaril

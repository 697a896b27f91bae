/*
 * Gives each operation on a document path its own object, which holds the document's lock until it
 * is destroyed, while the two has... queries answer without making one.
 */
#include "store/FileDocumentStore.h"

#include "store/DocumentAdd.h"
#include "store/DocumentRestore.h"
#include "store/DocumentSession.h"
#include "store/FeedFileOnDisk.h"
#include "store/OldDocument.h"
#include "store/UndoFiles.h"
#include "store/createDocument.h"

namespace tessaril {
namespace {

// Has no commit of its own: the page is only read here, and destroying the object ends the session
// and releases the lock.
class DocumentFeedStart final : public FeedStart {
public:
    DocumentFeedStart(const std::string& path, std::chrono::milliseconds patience)
        : session_(path, patience) {
        page_.rewind();
    }

    [[nodiscard]] FeedFile& feed() override { return session_.feed(); }
    [[nodiscard]] LineSource& page() override { return page_; }

private:
    DocumentSession session_;
    // Built from session_'s descriptor and path, so it must stay declared after session_.
    OldDocument page_{session_.document(), session_.path()};
};

}  // namespace

std::unique_ptr<DocumentEdit> FileDocumentStore::beginEdit(const std::string& path) {
    return std::make_unique<DocumentAdd>(path, patience_);
}

std::unique_ptr<DocumentUndo> FileDocumentStore::beginUndo(const std::string& path) {
    return std::make_unique<DocumentRestore>(path, patience_);
}

std::unique_ptr<FeedStart> FileDocumentStore::beginFeedStart(const std::string& path) {
    return std::make_unique<DocumentFeedStart>(path, patience_);
}

bool FileDocumentStore::hasUndo(const std::string& path) {
    return UndoFiles::isOfferedFor(path);
}

bool FileDocumentStore::hasFeed(const std::string& path) {
    return FeedFileOnDisk::isBeside(path);
}

void FileDocumentStore::createDocument(const std::string& path, std::string_view page) {
    // The qualified name is needed: a plain createDocument would find this member function and
    // call itself without end.
    tessaril::createDocument(path, page);
}

}  // namespace tessaril

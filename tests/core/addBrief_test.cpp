/*
 * Runs addBrief() against a store held in memory and checks the document that results and the
 * Outcome returned. The store hands out an edit with the old text to read and a sink for the new
 * one, and a commit puts the sink's text in the old one's place. A test picks the step that is to
 * fail, and the exception thrown there must come back as a kind and a reason.
 */
#include "core/addBrief.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <map>
#include <vector>

#include "support/MemoryDocument.h"
#include "support/MemoryFeedFile.h"

namespace tessaril {
namespace {

// Documents in memory; a document is replaced only by a commit.
class FakeStore : public DocumentStore {
public:
    std::map<std::string, std::string> documents;
    // Filled before a chosen failure is thrown, so refused attempts are listed too.
    std::vector<std::string> opened;
    MemoryFeedFile feed;
    std::string committedNumber;
    // Busy, Refused and Open strike in beginEdit(), Commit strikes in commit().
    enum class Failure { None, Busy, Refused, Open, Commit } failure = Failure::None;

    // The failures come before an Edit exists, so they leave no entry in `documents`. The Edit
    // keeps a reference to this store, which must outlive it.
    std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override {
        opened.push_back(path);
        if (failure == Failure::Busy) {
            throw DocumentBusy();
        }
        if (failure == Failure::Refused) {
            throw DocumentRefused(std::make_error_code(std::errc::is_a_directory));
        }
        if (failure == Failure::Open) {
            throw std::system_error(std::make_error_code(std::errc::permission_denied));
        }
        return std::make_unique<Edit>(*this, path);
    }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        throw NothingToUndo("There is no Add to undo in " + path);
    }
    // Adding a brief has no use for this, so a call is a mistake in the logic and not one of the
    // system errors that a store reports.
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& /*path*/) override {
        throw std::logic_error("no Start Feed here");
    }
    bool hasUndo(const std::string& /*path*/) override { return false; }
    bool hasFeed(const std::string& /*path*/) override { return feed.exists(); }
    void createDocument(const std::string& /*path*/, std::string_view /*page*/) override {
        throw std::logic_error("no New Page here");
    }

private:
    class Edit : public DocumentEdit {
    public:
        // Members are set up in the order of their declaration, which must stay as it is: path_
        // takes over the argument, old_ is looked up by path_, and source_ is built from old_.
        // Looking up an unknown path creates an empty document.
        Edit(FakeStore& store, std::string path)
            : store_(store), path_(std::move(path)), old_(store.documents[path_]), source_(old_) {}
        LineSource& oldDocument() override { return source_; }
        DocumentSink& newDocument() override { return sink_; }
        FeedFile& feed() override { return store_.feed; }
        // Keeps the number aside until commit() records it, so it has to be called first.
        void prepare(const Brief& /*added*/, const std::string& briefNumber) override {
            preparedNumber_ = briefNumber;
        }
        // Throws before it touches the store, so the old text and the last committed number
        // survive a failure.
        void commit() override {
            if (store_.failure == Failure::Commit) {
                throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                        "Cannot write " + path_);
            }
            store_.documents[path_] = sink_.text();
            store_.committedNumber = preparedNumber_;
        }

    private:
        FakeStore& store_;
        std::string path_;
        std::string old_;
        StringLineSource source_;
        StringSink sink_;
        std::string preparedNumber_;
    };
};

const Brief kBrief{"H1", "B1", "S1"};

// Nothing is stored at the path beforehand, so the merge starts from an empty document.
TEST(addBrief, mergesTheBriefIntoTheDocumentAtThePath) {
    FakeStore store;
    const Outcome outcome = addBrief(kBrief, "/docs/Briefs.htm", store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_EQ(store.opened, std::vector<std::string>{"/docs/Briefs.htm"});
    EXPECT_NE(store.documents["/docs/Briefs.htm"].find("<h1>H1</h1>\n<h3>B1</h3>"),
              std::string::npos);
}

TEST(addBrief, tellsABusyDocumentFromOneThatCannotBeOpened) {
    FakeStore store;
    store.failure = FakeStore::Failure::Busy;
    EXPECT_EQ(addBrief(kBrief, "Briefs.htm", store).kind, Outcome::Kind::Busy);

    store.failure = FakeStore::Failure::Open;
    const Outcome outcome = addBrief(kBrief, "Briefs.htm", store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::OpenFailed);
    EXPECT_EQ(outcome.reason, "Permission denied");
    // Still empty after both attempts, because neither got as far as looking the document up.
    EXPECT_TRUE(store.documents.empty());
}

TEST(addBrief, tellsARefusedDocumentFromOneThatCannotBeOpened) {
    FakeStore store;
    store.failure = FakeStore::Failure::Refused;
    const Outcome outcome = addBrief(kBrief, "Briefs.htm", store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(outcome.reason, "Is a directory");
    EXPECT_TRUE(store.documents.empty());
}

TEST(addBrief, aFailedCommitLeavesTheDocumentAndSaysWhatFailed) {
    FakeStore store;
    store.documents["Briefs.htm"] = "old";
    store.failure = FakeStore::Failure::Commit;
    const Outcome outcome = addBrief(kBrief, "Briefs.htm", store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::WriteFailed);
    // The message given at the throw and the text of its error code, joined by what(). It also
    // shows that the merge got as far as commit().
    EXPECT_EQ(outcome.reason, "Cannot write Briefs.htm: No space left on device");
    EXPECT_EQ(store.documents["Briefs.htm"], "old");
}

}  // namespace
}  // namespace tessaril

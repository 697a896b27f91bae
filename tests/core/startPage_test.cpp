// New Page over the store's port: the page that the store is given, and what
// each of the store's refusals and failures comes to.
#include "core/startPage.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/newPageText.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

// Documents in memory, made only where none is.
class PageStore : public DocumentStore {
public:
    // Path to page text. Public, so that a test can put a document there beforehand and look at
    // what is left afterwards.
    std::map<std::string, std::string> documents;
    enum class Failure { None, Write } failure = Failure::None;

    // Both throws come before the assignment, so a refused or failed call leaves the map as it
    // was. A document already there is refused before the scripted write failure is looked at.
    void createDocument(const std::string& path, std::string_view page) override {
        if (documents.contains(path)) {
            throw DocumentRefused("a file is there already");
        }
        if (failure == Failure::Write) {
            // system_error appends the error code's message to this text, which is how "No space
            // left on device" gets into the expected reason.
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                    "Cannot write " + path);
        }
        documents[path] = page;
    }
    // New Page has no business with the edit, undo and feed calls. They throw logic_error so that
    // a stray call shows up instead of passing quietly.
    std::unique_ptr<DocumentEdit> beginEdit(const std::string& /*path*/) override {
        throw std::logic_error("no Add here");
    }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& /*path*/) override {
        throw std::logic_error("no Undo here");
    }
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& /*path*/) override {
        throw std::logic_error("no Start Feed here");
    }
    bool hasUndo(const std::string& /*path*/) override { return false; }
    bool hasFeed(const std::string& /*path*/) override { return false; }
};

TEST(StartPage, givesTheStoreThePageOfTheTitleAndLanguage) {
    PageStore store;
    const Outcome outcome = startPage("Fish & chips", "de-DE", "/news/Briefs.htm", store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Done);
    EXPECT_EQ(outcome.reason, "");
    // Checked first because operator[] on a map would add an empty entry for a missing path.
    ASSERT_TRUE(store.documents.contains("/news/Briefs.htm"));
    // The text itself is tested with newPageText. What counts here is that title and language
    // reach it in the right order and the result is stored unchanged.
    EXPECT_EQ(store.documents["/news/Briefs.htm"], newPageText("Fish & chips", "de-DE"));
}

struct FailureCase {
    const char* name;
    bool documentThere;
    PageStore::Failure failure;
    Outcome::Kind kind;
    std::string reason;
};

class StoreFailures : public testing::TestWithParam<FailureCase> {};

// For a document that was there, the text "mine" must survive. For a failed write, no entry may
// appear.
TEST_P(StoreFailures, areToldAndLeaveTheDocumentAsItWas) {
    PageStore store;
    store.failure = GetParam().failure;
    if (GetParam().documentThere) {
        store.documents["Briefs.htm"] = "mine";
    }
    const Outcome outcome = startPage("News", "en", "Briefs.htm", store);
    EXPECT_EQ(outcome.kind, GetParam().kind);
    EXPECT_EQ(outcome.reason, GetParam().reason);
    // The size is compared before operator[] below, which could itself add an entry.
    EXPECT_EQ(store.documents.size(), GetParam().documentThere ? 1u : 0u);
    if (GetParam().documentThere) {
        EXPECT_EQ(store.documents["Briefs.htm"], "mine");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartPage, StoreFailures,
    testing::Values(FailureCase{"aFileAtTheName", true, PageStore::Failure::None,
                                Outcome::Kind::Refused, "a file is there already"},
                    FailureCase{"aFailedWrite", false, PageStore::Failure::Write,
                                Outcome::Kind::WriteFailed,
                                "Cannot write Briefs.htm: No space left on device"}),
    test::caseName);

}  // namespace
}  // namespace tessaril

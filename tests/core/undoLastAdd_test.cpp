/*
 * Runs undoLastAdd against a store that is scripted to succeed or to fail at one chosen step, and
 * checks the outcome that comes back. The store's failure value decides whether beginUndo throws
 * or gives out an Undo, and whether that Undo's commit then throws. The Undo writes back into the
 * store's flags, from which the tests read whether a commit happened and whether the brief had
 * been handed over by then. One group of cases calls without a hand-over function and finds the
 * brief in the outcome; the other passes one and expects the outcome's brief to be empty.
 */
#include "core/undoLastAdd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MemoryFeedFile.h"

namespace tessaril {
namespace {

// An Undo that ends as the store says: thrown where it takes the document, or
// where it puts the old one back.
class ScriptedStore : public DocumentStore {
public:
    // Busy, NothingKept, Refused and Open are thrown by beginUndo, and Commit by the Undo's
    // commit. It must be set before undoLastAdd is called.
    enum class Failure { None, Busy, NothingKept, Refused, Open, Commit } failure = Failure::None;
    bool committed = false;
    bool handedOver = false;
    // A copy of handedOver taken at the moment of the commit. The two flags alone could not tell
    // which came first.
    bool handedOverBeforeCommit = false;

    std::unique_ptr<DocumentEdit> beginEdit(const std::string& /*path*/) override {
        throw std::logic_error("no Add here");
    }
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& /*path*/) override {
        throw std::logic_error("no Start Feed here");
    }
    bool hasUndo(const std::string& /*path*/) override { return failure != Failure::NothingKept; }
    bool hasFeed(const std::string& /*path*/) override { return false; }
    void createDocument(const std::string& /*path*/, std::string_view /*page*/) override {
        throw std::logic_error("no New Page here");
    }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        switch (failure) {
            case Failure::Busy:
                throw DocumentBusy();
            case Failure::NothingKept:
                throw NothingToUndo("There is no Add to undo in " + path);
            case Failure::Refused:
                throw DocumentRefused("the document has changed since the last Add");
            case Failure::Open:
                // Given no text of its own, so the reason can only come from the error code's
                // message, where the test looks for "denied".
                throw std::system_error(std::make_error_code(std::errc::permission_denied));
            case Failure::None:
            // A failure at commit needs an Undo to fail in, so this case goes on like the
            // successful one.
            case Failure::Commit:
                break;
        }
        return std::make_unique<Undo>(*this);
    }

private:
    class Undo : public DocumentUndo {
    public:
        // Keeps a reference to the store, which therefore has to outlive the Undo.
        explicit Undo(ScriptedStore& store) : store_(store) {}
        BriefView undoneBrief() const override { return brief_; }
        const std::string& undoneBriefNumber() const override { return number_; }
        FeedFile& feed() override { return feed_; }
        void commit() override {
            // Throws before either flag is set, so committed stays false when the old document
            // could not be put back.
            if (store_.failure == Failure::Commit) {
                throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                        "Cannot replace /d/Briefs.htm");
            }
            store_.committed = true;
            store_.handedOverBeforeCommit = store_.handedOver;
        }

    private:
        ScriptedStore& store_;
        // The story holds a CR LF, so the tests also notice a line end changed on the way to the
        // caller.
        Brief brief_{"H", "B", "S1\r\nS2"};
        std::string number_ = "007";
        MemoryFeedFile feed_;
    };
};

struct UndoCase {
    const char* name;
    ScriptedStore::Failure failure;
    Outcome::Kind kind;
    // A part of the expected reason. An empty string is found in any reason, so those rows leave
    // the reason unchecked.
    std::string says;
};

class UndoLastAdd : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoLastAdd, tellsHowTheUndoEnded) {
    ScriptedStore store;
    store.failure = GetParam().failure;
    const Outcome outcome = undoLastAdd("/d/Briefs.htm", store);
    EXPECT_EQ(outcome.kind, GetParam().kind);
    EXPECT_NE(outcome.reason.find(GetParam().says), std::string::npos) << outcome.reason;
    // The document is put back exactly when the outcome says Done; any other ending with a commit,
    // or Done without one, fails here.
    EXPECT_EQ(store.committed, GetParam().kind == Outcome::Kind::Done);
    if (outcome.kind == Outcome::Kind::Done) {
        EXPECT_EQ(outcome.undoneBrief.headline, "H");
        EXPECT_EQ(outcome.undoneBrief.byline, "B");
        EXPECT_EQ(outcome.undoneBrief.story, "S1\r\nS2");
    } else {
        EXPECT_TRUE(outcome.undoneBrief.isEmpty());
    }
}

// Open and Commit both throw system_error. The step that threw, not the type, makes the one
// OpenFailed and the other WriteFailed.
INSTANTIATE_TEST_SUITE_P(
    Endings, UndoLastAdd,
    testing::Values(
        UndoCase{"undone", ScriptedStore::Failure::None, Outcome::Kind::Done, ""},
        UndoCase{"busy", ScriptedStore::Failure::Busy, Outcome::Kind::Busy, ""},
        UndoCase{"nothingKept", ScriptedStore::Failure::NothingKept, Outcome::Kind::NothingToUndo,
                 "no Add to undo in /d/Briefs.htm"},
        UndoCase{"refused", ScriptedStore::Failure::Refused, Outcome::Kind::Refused, "has changed"},
        UndoCase{"openFailed", ScriptedStore::Failure::Open, Outcome::Kind::OpenFailed, "denied"},
        UndoCase{"writeFailed", ScriptedStore::Failure::Commit, Outcome::Kind::WriteFailed,
                 "Cannot replace /d/Briefs.htm"}),
    [](const testing::TestParamInfo<UndoCase>& row) { return std::string(row.param.name); });

// The brief goes to the front end while the Undo can still let it go: a
// front end that cannot take it leaves the document as it is.
struct HandOverCase {
    const char* name;
    ScriptedStore::Failure failure;
    bool handOverFails;
    Outcome::Kind kind;
    std::string says;
    // Whether the function was called at all, which is also true where it then failed.
    bool handedOver;
};

// GoogleTest finds this by the argument's type and prints the row's name in its messages instead
// of the bytes of the struct.
void PrintTo(const HandOverCase& row, std::ostream* out) {
    *out << row.name;
}

class UndoHandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(UndoHandOver, givesTheBriefBeforeTheUndoLetsGoOfIt) {
    const HandOverCase& row = GetParam();
    ScriptedStore store;
    store.failure = row.failure;
    Brief given;
    const Outcome outcome = undoLastAdd("/d/Briefs.htm", store, [&](const BriefView& brief) {
        // Set before the possible throw, so a hand-over that fails still counts as tried.
        store.handedOver = true;
        // Copied out of the view because it is read after undoLastAdd has returned.
        given = brief.copied();
        if (row.handOverFails) {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                    "standard output");
        }
    });
    EXPECT_EQ(outcome.kind, row.kind);
    EXPECT_NE(outcome.reason.find(row.says), std::string::npos) << outcome.reason;
    EXPECT_EQ(store.handedOver, row.handedOver);
    EXPECT_EQ(store.committed, row.kind == Outcome::Kind::Done);
    // Only a commit records the order, so there is nothing to check where none was reached.
    if (store.committed) {
        EXPECT_TRUE(store.handedOverBeforeCommit);
    }
    if (row.handedOver) {
        EXPECT_EQ(given.headline, "H");
        EXPECT_EQ(given.byline, "B");
        EXPECT_EQ(given.story, "S1\r\nS2");
    }
    // Handed over, the brief is not held a second time.
    EXPECT_TRUE(outcome.undoneBrief.isEmpty());
}

// In "notHandedOver" the store would have succeeded, so the missing commit is due to the hand-over
// alone. In "writeFailedAfterTheHandOver" the front end already has the brief although the
// document was not put back. In "refusedBeforeIt" beginUndo throws, so the function is never
// called.
INSTANTIATE_TEST_SUITE_P(
    Endings, UndoHandOver,
    testing::Values(
        HandOverCase{"undone", ScriptedStore::Failure::None, false, Outcome::Kind::Done, "", true},
        HandOverCase{"notHandedOver", ScriptedStore::Failure::None, true,
                     Outcome::Kind::HandOverFailed, "standard output: No space left on device",
                     true},
        HandOverCase{"writeFailedAfterTheHandOver", ScriptedStore::Failure::Commit, false,
                     Outcome::Kind::WriteFailed, "Cannot replace /d/Briefs.htm", true},
        HandOverCase{"refusedBeforeIt", ScriptedStore::Failure::Refused, false,
                     Outcome::Kind::Refused, "has changed", false}),
    [](const testing::TestParamInfo<HandOverCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tessaril

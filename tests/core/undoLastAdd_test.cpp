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
    enum class Failure { None, Busy, NothingKept, Refused, Open, Commit } failure = Failure::None;
    bool committed = false;

    std::unique_ptr<DocumentEdit> beginEdit(const std::string& /*path*/) override {
        throw std::logic_error("no Add here");
    }
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& /*path*/) override {
        throw std::logic_error("no Start Feed here");
    }
    bool hasUndo(const std::string& /*path*/) override { return failure != Failure::NothingKept; }
    bool hasFeed(const std::string& /*path*/) override { return false; }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        switch (failure) {
            case Failure::Busy:
                throw DocumentBusy();
            case Failure::NothingKept:
                throw NothingToUndo("There is no Add to undo in " + path);
            case Failure::Refused:
                throw DocumentRefused("the document has changed since the last Add");
            case Failure::Open:
                throw std::system_error(std::make_error_code(std::errc::permission_denied));
            case Failure::None:
            case Failure::Commit:
                break;
        }
        return std::make_unique<Undo>(*this);
    }

private:
    class Undo : public DocumentUndo {
    public:
        explicit Undo(ScriptedStore& store) : store_(store) {}
        const Brief& undoneBrief() const override { return brief_; }
        const std::string& undoneBriefNumber() const override { return number_; }
        FeedFile& feed() override { return feed_; }
        void commit() override {
            if (store_.failure == Failure::Commit) {
                throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                        "Cannot replace /d/Briefs.htm");
            }
            store_.committed = true;
        }

    private:
        ScriptedStore& store_;
        Brief brief_{"H", "B", "S1\r\nS2"};
        std::string number_ = "007";
        MemoryFeedFile feed_;
    };
};

struct UndoCase {
    const char* name;
    ScriptedStore::Failure failure;
    Outcome::Kind kind;
    std::string says;
};

class UndoLastAdd : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoLastAdd, tellsHowTheUndoEnded) {
    ScriptedStore store;
    store.failure = GetParam().failure;
    const Outcome outcome = undoLastAdd("/d/Briefs.htm", store);
    EXPECT_EQ(outcome.kind, GetParam().kind);
    EXPECT_NE(outcome.reason.find(GetParam().says), std::string::npos) << outcome.reason;
    EXPECT_EQ(store.committed, GetParam().kind == Outcome::Kind::Done);
    if (outcome.kind == Outcome::Kind::Done) {
        EXPECT_EQ(outcome.undoneBrief.headline, "H");
        EXPECT_EQ(outcome.undoneBrief.byline, "B");
        EXPECT_EQ(outcome.undoneBrief.story, "S1\r\nS2");
    } else {
        EXPECT_TRUE(outcome.undoneBrief.isEmpty());
    }
}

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

}  // namespace
}  // namespace tessaril

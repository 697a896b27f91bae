/*
 * Runs the add command against a fake form and a store that keeps its documents in memory. A test
 * types into the form, makes the store refuse to open or fail to commit where needed, and then
 * checks the outcome along with the warnings, the opened paths, the documents and the text left in
 * the controls. The store's rewrite reads the old text, gathers the new one and puts it in place
 * on commit.
 */
#include "briefs/AddCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "briefs/MemoryText.h"
#include "support/FakeForm.h"

namespace tessaril {
namespace {

using test::FakeForm;

// Documents in memory; a document is replaced only by a commit.
class FakeStore : public DocumentStore {
public:
    std::map<std::string, std::string> documents;
    std::vector<std::string> opened;
    bool refuseOpen = false;
    bool failCommit = false;

    std::unique_ptr<DocumentRewrite> openForAdd(const std::string& path,
                                                std::string& reason) override {
        // Noted before the refusal, so refused attempts are listed too, and an empty list proves
        // that nothing was tried.
        opened.push_back(path);
        if (refuseOpen) {
            reason = "No such file or directory";
            return nullptr;
        }
        return std::make_unique<Rewrite>(*this, path);
    }

private:
    class Rewrite : public DocumentRewrite {
    public:
        // The members are initialised as declared: `path_` has taken over the path before the
        // lookup uses it, and `old_` holds its copy before `source_` reads from it. The lookup
        // adds an empty document for an unknown path, so a new file reads as empty.
        Rewrite(FakeStore& store, std::string path)
            : store_(store), path_(std::move(path)), old_(store.documents[path_]), source_(old_) {}
        bool readLine(std::string& line) override { return source_.readLine(line); }
        void write(std::string_view text) override { sink_.write(text); }
        void commit() override {
            // Throws before the document is touched, so the old text survives a failed commit.
            if (store_.failCommit) {
                throw std::runtime_error("Cannot write: No space left on device");
            }
            store_.documents[path_] = sink_.text();
        }

    private:
        FakeStore& store_;
        std::string path_;
        std::string old_;
        StringLineSource source_;
        StringSink sink_;
    };
};

class AddCommandTest : public testing::Test {
protected:
    FakeForm form;
    FakeStore store;

    void type(std::string headline, std::string byline, std::string story) {
        // The controls take the byline before the headline, the other way round from this
        // function's parameters.
        form.controls = {"Briefs.htm", std::move(byline), std::move(headline), std::move(story)};
    }
};

TEST_F(AddCommandTest, refusesAllEmptyBriefAndOpensNothing) {
    type("", "", "");
    EXPECT_EQ(runAddCommand(form, "Briefs.htm", store), AddOutcome::EmptyBriefRefused);
    ASSERT_EQ(form.warnings.size(), 1u);
    EXPECT_EQ(form.warnings[0].title, "Caught you!");
    EXPECT_TRUE(form.warnings[0].text.starts_with("Vattro, Vattro, Vattro."));
    EXPECT_TRUE(form.warnings[0].text.ends_with("beta tester or something!\n - Plenn"));
    EXPECT_TRUE(store.opened.empty());
    EXPECT_EQ(form.pushes, 0);
}

TEST_F(AddCommandTest, takesSpacesOrALineBreakForABrief) {
    // Both rounds share one store, so the second brief goes into the document that the first one
    // left.
    for (const auto& [headline, story] : {std::pair{" ", ""}, std::pair{"", "\r\n"}}) {
        type(headline, "", story);
        EXPECT_EQ(runAddCommand(form, "Briefs.htm", store), AddOutcome::Added);
    }
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(AddCommandTest, mergesIntoTheGivenPathAndEmptiesTheFields) {
    type("H1", "B1", "S1");
    EXPECT_EQ(runAddCommand(form, "/docs/Briefs.htm", store), AddOutcome::Added);
    // The path given to the command counts, not the "Briefs.htm" in the control, which stays as it
    // was.
    EXPECT_EQ(store.opened, std::vector<std::string>{"/docs/Briefs.htm"});
    EXPECT_EQ(store.documents["/docs/Briefs.htm"].size(), 200u);
    EXPECT_EQ(form.controls.headline, "");
    EXPECT_EQ(form.controls.byline, "");
    EXPECT_EQ(form.controls.story, "");
    EXPECT_EQ(form.controls.outputPath, "Briefs.htm");
}

TEST_F(AddCommandTest, warnsWhenTheDocumentCannotBeOpenedAndKeepsTheText) {
    store.refuseOpen = true;
    type("H", "B", "S");
    EXPECT_EQ(runAddCommand(form, "/missing/Briefs.htm", store), AddOutcome::OpenFailed);
    ASSERT_EQ(form.warnings.size(), 1u);
    EXPECT_EQ(form.warnings[0].title, "Open failed");
    EXPECT_EQ(form.warnings[0].text, "Failed to open output file for writing.");
    EXPECT_EQ(form.controls.headline, "H");
    EXPECT_EQ(form.fields().headline, "H");
    EXPECT_EQ(form.pushes, 0);
}

TEST_F(AddCommandTest, aFailedRewriteThrowsAndLeavesDocumentAndControls) {
    store.documents["Briefs.htm"] = "old";
    store.failCommit = true;
    type("H", "B", "S");
    // The failure comes only at commit, after the merge. The controls may be emptied only once
    // that has succeeded, or the typed text would be lost.
    EXPECT_THROW(runAddCommand(form, "Briefs.htm", store), std::runtime_error);
    EXPECT_EQ(store.documents["Briefs.htm"], "old");
    EXPECT_EQ(form.controls.headline, "H");
    EXPECT_EQ(form.pushes, 0);
}

}  // namespace
}  // namespace tessaril

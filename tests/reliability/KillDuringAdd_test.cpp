// kill -9 at random moments of an Add on a document of about 20 MB: after
// every kill the document holds exactly its old or exactly its new bytes (or,
// while a rewrite in place was cut short, its backup and new content are both
// whole beside it), and whatever the killed Add left is cleared by the next.
// TESSARIL_KILL_RUNS sets the number of kills (30 by default; the figures
// script runs 300).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

int killRuns() {
    return runsFromEnvironment("TESSARIL_KILL_RUNS", 30);
}

const DocumentVersions& largeDocument() {
    static const DocumentVersions made = largeDocumentVersions("Killed");
    return made;
}

class KillDuringAdd : public testing::TestWithParam<Layout> {};

TEST_P(KillDuringAdd, neverLeavesAHalfWrittenDocument) {
    const Layout layoutKind = GetParam();
    const DocumentVersions& versions = largeDocument();
    TemporaryFolder folder;
    const DocumentLayout layout(layoutKind, folder.path());
    const SideFiles sideFiles(layout.document());
    const std::vector<std::string> arguments = addArguments(layout.addPath(), "Killed");

    // How long an Add takes, so that the kills fall across the whole of one.
    layout.create(versions.old);
    const std::chrono::microseconds addTime = timedAdd(arguments);
    ASSERT_GT(addTime.count(), 0) << "the timing Add failed";

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, addTime.count() * 6 / 5);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int keptOld = 0;
    int keptNew = 0;
    int keptBackup = 0;
    int corrupted = 0;
    int leftSomething = 0;
    int cleanedByNext = 0;
    bool somethingLeft = false;
    const int runs = killRuns();
    layout.create(versions.old);
    std::optional<std::string> content = versions.old;
    for (int run = 0; run < runs; ++run) {
        // Back to the old bytes after an Add that got through (in place, so
        // that links and leftovers stay). A half-written document stays as it
        // is, for the next Add to put right from its backup.
        if (content == versions.added) {
            writeBytes(layout.document(), versions.old);
        }
        AddProcess::Options quiet;
        quiet.keepErrors = false;
        AddProcess add(arguments, quiet);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        add.kill();
        const AddResult result = add.finish();

        content = layout.content();
        if (content == versions.old) {
            ++keptOld;
        } else if (content == versions.added) {
            ++keptNew;
        } else if (fileExists(sideFiles.backup()) && fileExists(sideFiles.newContent()) &&
                   readFile(sideFiles.backup()) == versions.old &&
                   readFile(sideFiles.newContent()) == versions.added) {
            ++keptBackup;  // the next Add puts the old content back
        } else {
            ++corrupted;
            ADD_FAILURE() << "run " << run << ": the document is neither old nor new ("
                          << (content ? content->size() : 0) << " bytes)";
        }
        EXPECT_TRUE(layout.keptItsShape()) << "run " << run;
        if (result.status == 0 && somethingLeft) {
            ++cleanedByNext;
        }
        if (result.status == 0) {
            EXPECT_EQ(layout.withoutTheSpare(folder.listing()), layout.namesAfterAnAdd())
                << "run " << run << " left litter";
        }
        // What the last Add kept for Undo is no litter; anything else is.
        somethingLeft = layout.withoutTheSpare(folder.listing()) != layout.names() &&
                        layout.withoutTheSpare(folder.listing()) != layout.namesAfterAnAdd();
        leftSomething += somethingLeft ? 1 : 0;
    }

    // An Add that is not killed clears up whatever the last kill left, and
    // merges into the old bytes, whole or put back.
    if (content == versions.added) {
        writeBytes(layout.document(), versions.old);
    }
    const AddResult last = runAdd(arguments);
    EXPECT_EQ(last.status, 0) << last.errors;
    EXPECT_TRUE(layout.content() == versions.added)
        << "the last Add did not start from the old bytes";
    EXPECT_EQ(layout.withoutTheSpare(folder.listing()), layout.namesAfterAnAdd());
    EXPECT_TRUE(layout.keptItsShape());

    std::cout << "[figure] kill-9 layout=" << nameOf(layoutKind) << " runs=" << runs
              << " old=" << keptOld << " new=" << keptNew << " backup=" << keptBackup
              << " corrupted=" << corrupted << " left-files=" << leftSomething
              << " cleaned-by-next=" << cleanedByNext + (somethingLeft ? 1 : 0)
              << " add-ms=" << addTime.count() / 1000 << " document-bytes=" << versions.old.size()
              << " seed=" << seed << '\n';
}

INSTANTIATE_TEST_SUITE_P(OnA20MegabyteDocument, KillDuringAdd,
                         testing::Values(Layout::Plain, Layout::HardLinked),
                         [](const testing::TestParamInfo<Layout>& row) {
                             return std::string(nameOf(row.param));
                         });

}  // namespace
}  // namespace tessaril::test

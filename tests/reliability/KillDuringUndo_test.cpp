// kill -9 at random moments of an Undo, and of an Add followed by an Undo, on
// a document of about 20 MB: after every kill the document holds exactly one
// of its two versions (or, while a rewrite in place was cut short, its backup
// is whole beside it), the next Undo or Add never finds the document and its
// kept old version as two names of one file, and nothing is lost. SIGTERM at
// random moments of an Undo whose page has a feed: a page put back always
// comes with its brief printed. TESSARIL_KILL_RUNS sets the number of kills
// of each (30 by default).

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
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

// Moments at which to signal a run that took `took` when left alone:
// anywhere in it and a little past it, drawn from a seed that each failure
// tells, so that it can be run again.
class KillMoments {
public:
    explicit KillMoments(std::chrono::microseconds took)
        : seed_(std::random_device()()), random_(seed_), moment_(0, took.count() * 6 / 5) {}

    [[nodiscard]] unsigned seed() const { return seed_; }
    [[nodiscard]] std::chrono::microseconds next() {
        return std::chrono::microseconds(moment_(random_));
    }

private:
    unsigned seed_;
    std::mt19937 random_;
    std::uniform_int_distribution<long> moment_;
};

const DocumentVersions& largeDocument() {
    static const DocumentVersions made = largeDocumentVersions("Killed");
    return made;
}

bool oneFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

enum class Killed { Undo, Add };

struct KillCase {
    Killed killed;
    Layout layout;
};

std::string nameOf(const KillCase& row) {
    return std::string(row.killed == Killed::Undo ? "Undo_" : "Add_") +
           std::string(nameOf(row.layout));
}

void PrintTo(const KillCase& row, std::ostream* out) {
    *out << nameOf(row);
}

class KillDuringUndo : public testing::TestWithParam<KillCase> {};

TEST_P(KillDuringUndo, neverLosesTheDocumentNorLeavesItAndItsOldVersionOneFile) {
    const KillCase& row = GetParam();
    const DocumentVersions& versions = largeDocument();
    TemporaryFolder folder;
    const DocumentLayout layout(row.layout, folder.path());
    const SideFiles sideFiles(layout.document());
    const std::vector<std::string> add = addArguments(layout.addPath(), "Killed");
    const std::vector<std::string> undo = undoArguments(layout.addPath());

    layout.create(versions.old);
    if (row.killed == Killed::Undo) {
        ASSERT_EQ(runAdd(add).status, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runAdd(row.killed == Killed::Undo ? undo : add).status, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    KillMoments moments(took);
    SCOPED_TRACE("seed " + std::to_string(moments.seed()));

    const int runs = runsFromEnvironment("TESSARIL_KILL_RUNS", 30);
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        layout.create(versions.old);
        if (row.killed == Killed::Undo) {
            ASSERT_EQ(runAdd(add).status, 0);
        }
        AddProcess::Options quiet;
        quiet.keepErrors = false;
        quiet.standardOutput = "/dev/null";
        AddProcess process(row.killed == Killed::Undo ? undo : add, quiet);
        std::this_thread::sleep_for(moments.next());
        process.kill();
        (void)process.finish();

        const std::optional<std::string> content = layout.content();
        ASSERT_TRUE(content) << "the document is gone";
        if (*content != versions.old && *content != versions.added) {
            ASSERT_TRUE(fileExists(sideFiles.backup())) << "the document is neither version";
        }
        ASSERT_TRUE(layout.keptItsShape());

        // The next Undo parts any two names of one file before it acts, and
        // then puts back the old version or says there is nothing to undo.
        const AddResult next = runAdd(undo, quiet);
        ASSERT_TRUE(next.status == 0 || next.status == 4) << next.errors;
        ASSERT_FALSE(oneFile(layout.document(), sideFiles.previous()));
        ASSERT_TRUE(layout.keptItsShape());
        const std::optional<std::string> after = layout.content();
        ASSERT_TRUE(after && (*after == versions.old || *after == versions.added));
        if (next.status == 0) {
            ASSERT_TRUE(sameBytes(*after, versions.old));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnA20MegabyteDocument, KillDuringUndo,
                         testing::Values(KillCase{Killed::Undo, Layout::Plain},
                                         KillCase{Killed::Undo, Layout::HardLinked},
                                         KillCase{Killed::Add, Layout::Plain},
                                         KillCase{Killed::Add, Layout::HardLinked}),
                         [](const testing::TestParamInfo<KillCase>& row) {
                             return nameOf(row.param);
                         });

TEST(SignalDuringUndo, neverPutsThePageBackWithoutPrintingTheBrief) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const std::string feed = folder.file("Briefs.atom");
    writeBytes(document, largeDocument().old);
    ASSERT_EQ(runAdd({"--document", document, "--start-feed"}).status, 0);
    const std::string old = readFile(document);
    const std::string oldFeed = readFile(feed);
    const std::vector<std::string> add = addArguments(document, "Signalled");
    AddProcess::Options keeping;
    keeping.standardOutput = folder.file("output");

    ASSERT_EQ(runAdd(add).status, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runAdd(undoArguments(document), keeping).status, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    KillMoments moments(took);
    SCOPED_TRACE("seed " + std::to_string(moments.seed()));

    const int runs = runsFromEnvironment("TESSARIL_KILL_RUNS", 30);
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        writeBytes(document, old);
        writeBytes(feed, oldFeed);
        ASSERT_EQ(runAdd(add).status, 0);
        AddProcess process(undoArguments(document), keeping);
        std::this_thread::sleep_for(moments.next());
        process.signal(SIGTERM);
        const AddResult undo = process.finish();

        ASSERT_TRUE(undo.status == 0 || undo.status == 128 + SIGTERM) << undo.errors;
        EXPECT_EQ(undo.errors, "");
        if (readFile(document) == old) {
            ASSERT_EQ(undo.output, undonePrinted("Signalled"));
        } else {
            ASSERT_TRUE(undo.output.empty() || undo.output == undonePrinted("Signalled"));
        }
        (void)runAdd(undoArguments(document), keeping);
    }
}

}  // namespace
}  // namespace tessaril::test

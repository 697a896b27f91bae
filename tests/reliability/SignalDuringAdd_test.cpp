// SIGINT, SIGTERM and SIGHUP at random moments of an Add on a document of
// about 20 MB: the process ends by that signal (or has finished), leaves no
// temporary file, and the document holds exactly its old or its new bytes; a
// rewrite in place that the signal cut short leaves its side files, proven,
// for the next Add. TESSARIL_SIGNAL_RUNS sets the runs per signal and layout
// (10 by default; the figures script runs 100).

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

int signalRuns() {
    return runsFromEnvironment("TESSARIL_SIGNAL_RUNS", 10);
}

const DocumentVersions& largeDocument() {
    static const DocumentVersions made = largeDocumentVersions("Signalled");
    return made;
}

struct SignalCase {
    int signal;
    Layout layout;
};

std::string nameOf(const SignalCase& c) {
    return std::string(::sigabbrev_np(c.signal)) + "_" + std::string(nameOf(c.layout));
}

void PrintTo(const SignalCase& row, std::ostream* out) {
    *out << nameOf(row);
}

// The names in the folder that are temporary files of the document.
std::string temporariesIn(const TemporaryFolder& folder, const SideFiles& sideFiles) {
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (sideFiles.isTemporaryName(name)) {
            found +=
                name + " (" + std::to_string(std::filesystem::file_size(entry.path())) + " bytes) ";
        }
    }
    return found;
}

class SignalDuringAdd : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringAdd, removesItsTemporaryFileAndKeepsTheDocumentWhole) {
    const SignalCase& param = GetParam();
    const DocumentVersions& versions = largeDocument();
    TemporaryFolder folder;
    const DocumentLayout layout(param.layout, folder.path());
    const SideFiles sideFiles(layout.document());
    const std::vector<std::string> arguments = addArguments(layout.addPath(), "Signalled");

    layout.create(versions.old);
    const std::chrono::microseconds addTime = timedAdd(arguments);
    ASSERT_GT(addTime.count(), 0) << "the timing Add failed";

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, addTime.count() * 6 / 5);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int ended = 0;
    int finished = 0;
    int keptOld = 0;
    int keptNew = 0;
    int keptBackup = 0;
    const int runs = signalRuns();
    for (int run = 0; run < runs; ++run) {
        layout.create(versions.old);
        AddProcess::Options quiet;
        quiet.keepErrors = false;
        AddProcess add(arguments, quiet);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        add.signal(param.signal);
        const AddResult result = add.finish();

        if (result.status == 0) {
            ++finished;
        } else {
            EXPECT_EQ(result.status, 128 + param.signal) << "run " << run;
            ++ended;
        }
        EXPECT_EQ(temporariesIn(folder, sideFiles), "") << "run " << run;
        const std::optional<std::string> content = layout.content();
        if (content == versions.old) {
            ++keptOld;
        } else if (content == versions.added) {
            ++keptNew;
        } else if (fileExists(sideFiles.record()) && readFile(sideFiles.backup()) == versions.old) {
            ++keptBackup;
        } else {
            ADD_FAILURE() << "run " << run << ": the document is neither old nor new";
        }
        EXPECT_TRUE(layout.keptItsShape()) << "run " << run;
        // Signals wait while an Add makes what it keeps for Undo and renames:
        // those files are there exactly when the document is new.
        if (param.layout == Layout::Plain) {
            EXPECT_EQ(layout.withoutTheSpare(folder.listing()),
                      content == versions.added ? layout.namesAfterAnAdd() : layout.names())
                << "run " << run;
        }
        // Whatever a rewrite in place left, the next Add puts right.
        const AddResult next = runAdd(arguments);
        EXPECT_EQ(next.status, 0) << "run " << run << ": " << next.errors;
        EXPECT_EQ(layout.withoutTheSpare(folder.listing()), layout.namesAfterAnAdd())
            << "run " << run;
    }

    std::cout << "[figure] signal=" << ::sigabbrev_np(param.signal)
              << " layout=" << nameOf(param.layout) << " runs=" << runs << " ended=" << ended
              << " finished=" << finished << " old=" << keptOld << " new=" << keptNew
              << " backup=" << keptBackup << " add-ms=" << addTime.count() / 1000
              << " seed=" << seed << '\n';
}

std::vector<SignalCase> allCases() {
    std::vector<SignalCase> cases;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const Layout layout : {Layout::Plain, Layout::HardLinked}) {
            cases.push_back({signal, layout});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OnA20MegabyteDocument, SignalDuringAdd, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<SignalCase>& row) {
                             return nameOf(row.param);
                         });

}  // namespace
}  // namespace tessaril::test

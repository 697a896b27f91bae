// kill -9 while an Add rewrites a feed of some megabytes in its own file (it
// has a second hard link): after every kill the feed holds its old or its new
// feed whole, or, cut short, its backup and new content are whole beside it;
// the next Add leaves a whole feed with its own brief first, both names still
// one file, and nothing beside it. The kills fall across the rewrite, from
// the moment its record has its name (the first of its side files to get
// one) to the end of the Add. TESSARIL_KILL_RUNS sets the number of kills (12
// by default).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "AddProgram.h"
#include "core/feed/FeedXml.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

int killRuns() {
    return runsFromEnvironment("TESSARIL_KILL_RUNS", 12);
}

std::string longStory() {
    std::string story;
    for (int line = 0; story.size() < (8U << 20); ++line) {
        story += "Paragraph " + std::to_string(line) + " of a story that goes on and on.\n";
    }
    return story;
}

// The feed in the bytes, if they are a whole feed of ours.
std::optional<Feed> feedIn(const std::string& bytes) {
    try {
        return readFeed(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether the bytes are the feed `before` with one entry, `headline`, put
// first (and its oldest gone past the limit): each entry whole, down to the
// last byte of the long story, which a copy cut short in it would break.
bool isWithOneMore(const std::string& bytes, const Feed& before, const std::string& headline) {
    const std::optional<Feed> feed = feedIn(bytes);
    return feed && feed->entries.size() == std::min(before.entries.size() + 1, kFeedEntryLimit) &&
           feed->entries.front().title == headline &&
           std::equal(feed->entries.begin() + 1, feed->entries.end(), before.entries.begin());
}

bool isFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

class FeedRewrite {
public:
    FeedRewrite() {
        std::vector<std::string> arguments = addArguments(document_, "Long");
        arguments.back() = longStory();
        if (addInProcess({"--document", document_, "--start-feed"}).status != 0 ||
            addInProcess(arguments).status != 0) {
            throw std::runtime_error("cannot make the feed");
        }
        std::filesystem::create_hard_link(feed_, secondName_);
    }

    // Runs an Add of `headline` and, once the record of the feed's rewrite
    // has its name, waits `delay` and kills it. Returns whether the record was
    // seen, and how long after that the Add ended or was killed.
    std::pair<bool, std::chrono::microseconds> addKilledAfter(const std::string& headline,
                                                              std::chrono::microseconds delay) {
        AddProcess::Options quiet;
        quiet.keepErrors = false;
        AddProcess add(addArguments(document_, headline), quiet);
        for (;;) {
            if (add.ended()) {
                return {false, {}};
            }
            if (isFile(sideFiles_.record())) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        const auto seen = std::chrono::steady_clock::now();
        const auto killAt = seen + delay;
        while (std::chrono::steady_clock::now() < killAt) {
            if (add.ended()) {
                return {true, std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - seen)};
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        add.kill();
        (void)add.finish();
        return {true, std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - seen)};
    }

    [[nodiscard]] testing::AssertionResult stillOneFile() const {
        struct stat feed {};
        struct stat second {};
        if (::lstat(feed_.c_str(), &feed) != 0 || ::lstat(secondName_.c_str(), &second) != 0 ||
            !S_ISREG(feed.st_mode) || feed.st_ino != second.st_ino || feed.st_nlink != 2) {
            return testing::AssertionFailure() << "Copy.atom is no longer the feed's file";
        }
        return testing::AssertionSuccess();
    }

    // The names of the feed's side files and temporaries left in the folder.
    [[nodiscard]] std::string leftBesideTheFeed() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".Briefs.atom")) {
                names += name + " ";
            }
        }
        return names;
    }

    TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
    std::string feed_ = folder_.file("Briefs.atom");
    std::string secondName_ = folder_.file("Copy.atom");
    SideFiles sideFiles_{feed_};
};

// Each run adds two entries; a feed is started anew before its long story
// would drop out past the limit.
constexpr int kRunsPerFeed = static_cast<int>(kFeedEntryLimit - 2) / 2;

TEST(KillDuringFeedRewrite, leavesAWholeFeedThatTheNextAddPutsRight) {
    auto made = std::make_unique<FeedRewrite>();
    // How long the rewrite takes once its record is there, so that the kills
    // fall across the whole of it.
    const auto [seen, rewriteTime] = made->addKilledAfter("Timing", std::chrono::seconds(60));
    ASSERT_TRUE(seen) << "the feed was not rewritten in its own file";
    ASSERT_EQ(made->leftBesideTheFeed(), "");

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, rewriteTime.count() * 6 / 5);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int keptOld = 0;
    int keptNew = 0;
    int keptBackup = 0;
    const int runs = killRuns();
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 0 && run % kRunsPerFeed == 0) {
            made = std::make_unique<FeedRewrite>();
        }
        FeedRewrite& rewrite = *made;
        const std::string before = readBytes(rewrite.feed_);
        const Feed feedBefore = readFeed(before);
        const std::string killed = "Killed " + std::to_string(run);
        (void)rewrite.addKilledAfter(killed, std::chrono::microseconds(moment(random)));

        const std::string now = readBytes(rewrite.feed_);
        const SideFiles& sideFiles = rewrite.sideFiles_;
        std::optional<Feed> kept;  // what the next Add is to start from
        if (now == before) {
            ++keptOld;
            kept = feedBefore;
        } else if (isWithOneMore(now, feedBefore, killed)) {
            ++keptNew;
            kept = readFeed(now);
        } else if (isFile(sideFiles.backup()) && isFile(sideFiles.newContent()) &&
                   readBytes(sideFiles.backup()) == before &&
                   isWithOneMore(readBytes(sideFiles.newContent()), feedBefore, killed)) {
            ++keptBackup;  // the next Add puts the old feed back
            kept = feedBefore;
        } else {
            ADD_FAILURE() << "the feed is neither old nor new (" << now.size() << " bytes)";
        }
        EXPECT_TRUE(rewrite.stillOneFile());

        const std::string next = "After " + std::to_string(run);
        const AddResult added = runAdd(addArguments(rewrite.document_, next));
        EXPECT_EQ(added.status, 0) << added.errors;
        EXPECT_EQ(added.errors, "");
        const std::string feed = readBytes(rewrite.feed_);
        if (kept) {
            EXPECT_TRUE(isWithOneMore(feed, *kept, next)) << "the next Add left no whole feed";
        }
        EXPECT_EQ(readBytes(rewrite.secondName_), feed);
        EXPECT_TRUE(rewrite.stillOneFile());
        EXPECT_EQ(rewrite.leftBesideTheFeed(), "");
    }
    std::cout << "[figure] kill-9 feed-rewrite runs=" << runs << " old=" << keptOld
              << " new=" << keptNew << " backup=" << keptBackup
              << " rewrite-ms=" << rewriteTime.count() / 1000
              << " feed-bytes=" << std::filesystem::file_size(made->feed_) << " seed=" << seed
              << '\n';
}

}  // namespace
}  // namespace tessaril::test

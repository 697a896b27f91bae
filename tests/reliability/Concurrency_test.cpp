// Copies of tessaril-add at work on one document at once: an Add waits for
// the others' Adds and then gets the document to itself, and its brief is in
// the document exactly once. Only a copy that holds the document for longer
// than an Add waits has it refused as busy, with exit 3 and nothing changed.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AddProgram.h"
#include "core/DocumentStore.h"
#include "store/DocumentLock.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr std::string_view kBusy = "in use by another copy of Tessaril";

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::string headline(int copy, int brief) {
    return "copy" + std::to_string(copy) + "-brief" + std::to_string(brief);
}

std::string threeDigits(std::size_t number) {
    std::string text = std::to_string(number);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// What copies of tessaril-add at work on one document together did: the
// briefs that each added and those refused, and the longest Add.
struct CopiesRun {
    std::vector<std::string> added;
    std::vector<std::string> refused;
    std::chrono::steady_clock::duration longestAdd{};
};

// `copies` copies, each starting its next Add as soon as its last one ends,
// so that all are at work all the time, `addsEach` Adds each; copy N adds to
// the Nth of `documents`, round and round.
CopiesRun runCopies(const std::vector<std::string>& documents, int copies, int addsEach) {
    struct Copy {
        std::unique_ptr<AddProcess> add;
        int started = 0;
        std::chrono::steady_clock::time_point startedAt;
    };
    std::vector<Copy> running(static_cast<std::size_t>(copies));
    const auto startNext = [&](int index) {
        Copy& copy = running[static_cast<std::size_t>(index)];
        copy.startedAt = std::chrono::steady_clock::now();
        const std::string& document = documents[static_cast<std::size_t>(index) % documents.size()];
        copy.add =
            std::make_unique<AddProcess>(addArguments(document, headline(index, copy.started)));
        ++copy.started;
    };
    for (int index = 0; index < copies; ++index) {
        startNext(index);
    }
    CopiesRun run;
    for (int busy = copies; busy > 0;) {
        bool anyEnded = false;
        for (int index = 0; index < copies; ++index) {
            Copy& copy = running[static_cast<std::size_t>(index)];
            if (!copy.add) {
                continue;
            }
            const std::optional<AddResult> result = copy.add->ended();
            if (!result) {
                continue;
            }
            anyEnded = true;
            run.longestAdd =
                std::max(run.longestAdd, std::chrono::steady_clock::now() - copy.startedAt);
            const std::string brief = headline(index, copy.started - 1);
            if (result->status == 0 && result->errors.empty()) {
                run.added.push_back(brief);
            } else {
                EXPECT_EQ(result->status, 0) << brief << ": " << result->errors;
                EXPECT_EQ(result->errors, "") << brief;
                run.refused.push_back(brief);
            }
            copy.add.reset();
            if (copy.started < addsEach) {
                startNext(index);
            } else {
                --busy;
            }
        }
        if (!anyEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return run;
}

TEST(Concurrency, eightCopiesAddingFiftyBriefsEachLoseNoneAndRepeatNone) {
    constexpr int kCopies = 8;
    constexpr int kAddsEach = 50;
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const auto [added, refused, longestAdd] = runCopies({document}, kCopies, kAddsEach);

    const std::string content = readBytes(document);
    EXPECT_EQ(added.size(), std::size_t{kCopies} * std::size_t{kAddsEach});
    EXPECT_EQ(refused, std::vector<std::string>{});
    ASSERT_FALSE(added.empty());
    for (const std::string& brief : added) {
        EXPECT_EQ(occurrences(content, "\">" + brief + "</a>"), 1u) << brief << "'s link";
        EXPECT_EQ(occurrences(content, "<h1>" + brief + "</h1>"), 1u) << brief << "'s body";
    }
    for (const std::string& brief : refused) {
        EXPECT_EQ(occurrences(content, brief + "<"), 0u) << brief << " was refused";
    }
    const std::string marker =
        "<!-- " + threeDigits(added.size() - 1) + " DO NOT EDIT THIS LINE! -->\r\n";
    EXPECT_EQ(occurrences(content, marker), 2u) << "numbering does not count the Adds";
    EXPECT_EQ(folder.listing(), undoFilesOf("Briefs.htm") + " Briefs.htm");
    const auto longestMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(longestAdd).count();
    std::cout << "[figure] concurrency adds=" << kCopies * kAddsEach << " added=" << added.size()
              << " refused=" << refused.size() << " longest-add-ms=" << longestMs
              << " failures=" << (HasFailure() ? 1 : 0) << '\n';
}

// The feed is the page's: an Add holds the page until its brief is in the
// feed too, and holds the feed as it holds its page, so copies that add at
// once leave every brief in both, once, also where two pages of one name
// but for their endings share the feed.
TEST(Concurrency, copiesAddingToPagesWithOneFeedLeaveEveryBriefInIt) {
    constexpr int kCopies = 8;
    constexpr int kAddsEach = 6;
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"Briefs.htm"}, {"Briefs.htm", "Briefs.html"}}) {
        SCOPED_TRACE(std::to_string(names.size()) + " pages");
        TemporaryFolder folder;
        std::vector<std::string> pages;
        pages.reserve(names.size());
        for (const std::string& name : names) {
            pages.push_back(folder.file(name));
        }
        ASSERT_EQ(runAdd({"--document", pages[0], "--start-feed"}).status, 0);
        const CopiesRun run = runCopies(pages, kCopies, kAddsEach);

        EXPECT_EQ(run.added.size(), std::size_t{kCopies} * std::size_t{kAddsEach});
        std::string allPages;
        for (const std::string& page : pages) {
            allPages += readBytes(page);
        }
        const std::string feed = readBytes(folder.file("Briefs.atom"));
        EXPECT_EQ(occurrences(feed, "<entry>"), run.added.size());
        for (const std::string& brief : run.added) {
            EXPECT_EQ(occurrences(allPages, "<h1>" + brief + "</h1>"), 1u) << brief << " on a page";
            EXPECT_EQ(occurrences(feed, ">" + brief + "</title>"), 1u) << brief << " in the feed";
        }
    }
}

// Adds, Undos and Start Feeds of many copies at once, each held from its
// first read to its last side file: the page and its feed agree at the end.
// Every brief is on the page at most once, each undone one on it no more, and
// the feed holds each brief once, only briefs that are on the page, and
// every brief added after it was started but for those pushed out by newer
// ones.
TEST(Concurrency, manyCopiesAddingUndoingAndStartingTheFeedLeaveThePageAndFeedInStep) {
    constexpr int kCopies = 16;
    constexpr int kOperationsEach = 50;
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    ASSERT_EQ(runAdd(addArguments(document, "before-the-feed")).status, 0);

    struct Copy {
        std::unique_ptr<AddProcess> process;
        int done = 0;
        enum class Operation { Add, Undo, StartFeed } operation = Operation::Add;
        std::string brief;  // of the Add under way
    };
    std::vector<Copy> copies(kCopies);
    std::mt19937 random(20261225);
    const auto startNext = [&](int index) {
        Copy& copy = copies[static_cast<std::size_t>(index)];
        const auto draw = random() % 10;
        if (draw < 6) {
            copy.operation = Copy::Operation::Add;
            copy.brief = headline(index, copy.done);
            copy.process = std::make_unique<AddProcess>(addArguments(document, copy.brief));
        } else if (draw < 9) {
            copy.operation = Copy::Operation::Undo;
            copy.process = std::make_unique<AddProcess>(undoArguments(document));
        } else {
            copy.operation = Copy::Operation::StartFeed;
            copy.process = std::make_unique<AddProcess>(
                std::vector<std::string>{"--document", document, "--start-feed"});
        }
        ++copy.done;
    };
    for (int index = 0; index < kCopies; ++index) {
        startNext(index);
    }
    int adds = 0;
    int undos = 0;
    int waitedTooLong = 0;
    for (int busy = kCopies; busy > 0;) {
        bool anyEnded = false;
        for (int index = 0; index < kCopies; ++index) {
            Copy& copy = copies[static_cast<std::size_t>(index)];
            const std::optional<AddResult> result =
                copy.process ? copy.process->ended() : std::nullopt;
            if (!result) {
                continue;
            }
            anyEnded = true;
            // Only a Start Feed that finds the feed started, and an Undo with
            // nothing to undo, are refused; nothing fails, though on a loaded
            // machine a copy may wait longer than it waits for the others, and
            // then changes nothing.
            if (result->status == 3 &&
                result->errors.find("in use by another copy of Tessaril") != std::string::npos) {
                ++waitedTooLong;
            } else {
                EXPECT_NE(result->status, 3) << result->errors;
            }
            EXPECT_EQ(result->errors.find("Feed not updated"), std::string::npos) << result->errors;
            if (result->status == 0 && copy.operation == Copy::Operation::Add) {
                ++adds;
            } else if (result->status == 0 && copy.operation == Copy::Operation::Undo) {
                ++undos;
            }
            copy.process.reset();
            if (copy.done < kOperationsEach) {
                startNext(index);
            } else {
                --busy;
            }
        }
        if (!anyEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const std::string page = readBytes(document);
    const std::string feed = fileExists(folder.file("Briefs.atom"))
                                 ? readBytes(folder.file("Briefs.atom"))
                                 : std::string();
    ASSERT_FALSE(feed.empty()) << "no Start Feed ran";
    EXPECT_LT(waitedTooLong, kCopies * kOperationsEach / 2)
        << "the copies hardly ever got the page";
    EXPECT_EQ(occurrences(page, "</h1>"), std::size_t(1 + adds - undos));
    const std::size_t entries = occurrences(feed, "<entry>");
    EXPECT_LE(entries, std::size_t{50});
    std::size_t inFeed = 0;
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int brief = 0; brief < kOperationsEach; ++brief) {
            const std::string name = headline(copy, brief);
            const std::size_t onPage = occurrences(page, "<h1>" + name + "</h1>");
            const std::size_t entry = occurrences(feed, ">" + name + "</title>");
            EXPECT_LE(onPage, 1u) << name;
            EXPECT_LE(entry, onPage) << name << " is in the feed but not on the page";
            inFeed += entry;
        }
    }
    EXPECT_EQ(inFeed, entries) << "entries of briefs no copy added";
    // The page holds its briefs in the order they were added: the feed's are
    // its newest, with none left out between them.
    std::vector<std::string> pageOrder;
    for (std::size_t at = page.find("<h1>"); at != std::string::npos; at = page.find("<h1>", at)) {
        at += 4;
        pageOrder.push_back(page.substr(at, page.find("</h1>", at) - at));
    }
    ASSERT_GE(pageOrder.size(), entries);
    for (std::size_t index = pageOrder.size() - entries; index < pageOrder.size(); ++index) {
        EXPECT_EQ(occurrences(feed, ">" + pageOrder[index] + "</title>"), 1u)
            << pageOrder[index] << " is among the page's newest but not in its feed";
    }
}

// Two phases, not a race: while one holder has the document for longer than
// an Add waits nobody else gets it, and once it lets go the next one does.
TEST(Concurrency, aDocumentHeldLongerThanAnAddWaitsIsRefusedUntilItsHolderLetsGo) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    const std::string before = readBytes(document);

    std::optional<LockedFile> held = lockDocument(document);

    EXPECT_THROW((void)lockDocument(document, std::chrono::milliseconds(0)), DocumentBusy);
    // Held until the Add has given up: longer than it waits, however long that is.
    const AddResult refused = runAdd(addArguments(document, "Second"));
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.errors.find("Open failed"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find(kBusy), std::string::npos) << refused.errors;
    EXPECT_TRUE(sameBytes(readBytes(document), before));

    held.reset();

    EXPECT_NO_THROW((void)lockDocument(document, std::chrono::milliseconds(0)));
    const AddResult accepted = runAdd(addArguments(document, "Second"));
    EXPECT_EQ(accepted.status, 0) << accepted.errors;
    EXPECT_EQ(occurrences(readBytes(document), "<h1>Second</h1>"), 1u);
}

// Whether process `pid` has the file at `path` open; false once it has ended.
bool hasOpen(pid_t pid, const std::string& path) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (std::filesystem::read_symlink(entry.path(), error) == path) {
            return true;
        }
    }
    return false;
}

// Whether process `pid` is asleep; an Add sleeps only between its tries of a
// held document's lock.
bool isAsleep(pid_t pid) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string where;
    std::getline(wchan, where);
    return where.find("nanosleep") != std::string::npos;
}

// The Add is seen asleep with the document open, so it found the document
// held; it then waits, and adds once the holder lets go.
TEST(Concurrency, anAddThatFindsTheDocumentHeldWaitsForItsHolder) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    std::optional<LockedFile> held = lockDocument(document);

    AddProcess add(addArguments(document, "Second"));
    std::optional<AddResult> early;
    while (!(early = add.ended()) && !(hasOpen(add.pid(), document) && isAsleep(add.pid()))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(early) << "ended while the document was held: " << early->errors;
    held.reset();

    const AddResult result = add.finish();
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(occurrences(readBytes(document), "<h1>Second</h1>"), 1u);
}

// A link put at the document's name while an Add waits for it is followed
// whole: the Add goes on with the file at the end of the link, which it
// locks, and the link stays a link.
TEST(Concurrency, aLinkPutInPlaceWhileAnAddWaitsIsFollowedWhole) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const std::string target = folder.file("Target.htm");
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    ASSERT_EQ(runAdd(addArguments(target, "Elsewhere")).status, 0);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const std::string targetBefore = readBytes(target);
    std::optional<LockedFile> held = lockDocument(document);

    AddProcess add(addArguments(document, "Second"));
    std::optional<AddResult> early;
    while (!(early = add.ended()) && !(hasOpen(add.pid(), document) && isAsleep(add.pid()))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(early) << "ended while the document was held: " << early->errors;
    ASSERT_EQ(std::rename(document.c_str(), folder.file("Moved.htm").c_str()), 0);
    ASSERT_EQ(::symlink("Target.htm", document.c_str()), 0);
    held.reset();

    const AddResult result = add.finish();
    EXPECT_EQ(result.status, 0) << result.errors;
    struct stat status {};
    ASSERT_EQ(::lstat(document.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced by a file";
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u) << "the link's target lost its permissions";
    const std::string added = readBytes(target);
    EXPECT_EQ(occurrences(added, "<h1>Second</h1>"), 1u);
    EXPECT_EQ(occurrences(added, "<h1>Elsewhere</h1>"), 1u);
    EXPECT_EQ(occurrences(readBytes(folder.file("Moved.htm")), "<h1>Second</h1>"), 0u);
    // And the next Add through the link works, its Undo files beside the target.
    EXPECT_EQ(runAdd(addArguments(document, "Third")).status, 0);
}

TEST(Concurrency, aLockOnAReplacedFileDoesNotHoldTheNewOne) {
    // A copy that opened the document just before another replaced it holds
    // a file that is no longer the document: it must not keep anyone out.
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    const LockedFile held = lockDocument(document);
    writeBytes(folder.file("replacement"), readBytes(document));
    ASSERT_EQ(std::rename(folder.file("replacement").c_str(), document.c_str()), 0);

    const AddResult result = runAdd(addArguments(document, "Second"));

    EXPECT_EQ(result.status, 0) << result.errors;
}

}  // namespace
}  // namespace tessaril::test

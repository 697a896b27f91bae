// Copies of tessaril-add at work on one document at once: an Add either gets
// the document to itself and its brief is in the document exactly once, or it
// finds the document busy, says so with exit 3 and changes nothing.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "briefs/DocumentStore.h"
#include "platform/DocumentLock.h"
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

TEST(Concurrency, eightCopiesAddingFiftyBriefsEachLoseNoneAndRepeatNone) {
    constexpr int kCopies = 8;
    constexpr int kAddsEach = 50;
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");

    struct Copy {
        std::unique_ptr<AddProcess> add;
        int started = 0;
    };
    std::vector<Copy> copies(kCopies);
    const auto startNext = [&](int index) {
        Copy& copy = copies[static_cast<std::size_t>(index)];
        copy.add =
            std::make_unique<AddProcess>(addArguments(document, headline(index, copy.started)));
        ++copy.started;
    };
    for (int index = 0; index < kCopies; ++index) {
        startNext(index);
    }

    std::vector<std::string> added;
    std::vector<std::string> refused;
    for (int round = 0; round < kAddsEach; ++round) {
        for (int index = 0; index < kCopies; ++index) {
            Copy& copy = copies[static_cast<std::size_t>(index)];
            const AddResult result = copy.add->finish();
            const std::string brief = headline(index, copy.started - 1);
            if (result.status == 0) {
                added.push_back(brief);
            } else {
                EXPECT_EQ(result.status, 3) << brief << ": " << result.errors;
                EXPECT_NE(result.errors.find(kBusy), std::string::npos)
                    << brief << ": " << result.errors;
                refused.push_back(brief);
            }
            if (copy.started < kAddsEach) {
                startNext(index);
            }
        }
    }

    const std::string content = readBytes(document);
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
    EXPECT_EQ(folder.listing(), "Briefs.htm");
    std::cout << "[figure] concurrency adds=" << kCopies * kAddsEach << " added=" << added.size()
              << " refused=" << refused.size() << " failures=" << (HasFailure() ? 1 : 0) << '\n';
}

// Two phases, not a race: while one holder has the document nobody else gets
// it, and once it lets go the next one does.
TEST(Concurrency, aHeldDocumentIsRefusedUntilItsHolderLetsGo) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    const std::string before = readBytes(document);

    std::optional<LockedFile> held = lockDocument(document);

    EXPECT_THROW((void)lockDocument(document), DocumentBusy);
    const AddResult refused = runAdd(addArguments(document, "Second"));
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.errors.find("Open failed"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find(kBusy), std::string::npos) << refused.errors;
    EXPECT_TRUE(sameBytes(readBytes(document), before));

    held.reset();

    EXPECT_NO_THROW((void)lockDocument(document));
    const AddResult accepted = runAdd(addArguments(document, "Second"));
    EXPECT_EQ(accepted.status, 0) << accepted.errors;
    EXPECT_EQ(occurrences(readBytes(document), "<h1>Second</h1>"), 1u);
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

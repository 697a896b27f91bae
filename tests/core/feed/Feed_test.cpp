/*
 * Tests addEntry and removeEntry on feeds held in memory. addEntry puts an entry first, drops an
 * older one with the same link, keeps at most fifty and gives the feed the entry's date.
 * removeEntry looks for a whole link, dates the feed with the time it is given and returns whether
 * it found one. The tests build their feeds with emptyFeed and entryFor, and read the resulting
 * order from the ids.
 */
#include "core/feed/Feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaril {
namespace {

// Entry `number` (below 1000) links to brief `number` on the page.
FeedEntry entryFor(int number, const std::string& updated = "2026-12-23T10:00:00Z") {
    // The zeros pad to three digits, so 7 links to Briefs.htm#B007. With four digits the unsigned
    // 3 - digits.size() would wrap round to a huge count, hence the limit of 1000.
    const std::string digits = std::to_string(number);
    return {"urn:uuid:entry-" + digits, "Headline " + digits, updated,
            "Briefs.htm#B" + std::string(3 - digits.size(), '0') + digits, "<h3>By Ann</h3>"};
}

Feed emptyFeed() {
    Feed feed;
    feed.id = "urn:uuid:feed";
    feed.updated = "2026-12-01T00:00:00Z";
    return feed;
}

std::vector<std::string> idsOf(const Feed& feed) {
    std::vector<std::string> ids;
    for (const FeedEntry& entry : feed.entries) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(addEntry, putsTheFirstEntryIntoAnEmptyFeedAndDatesIt) {
    Feed feed = emptyFeed();
    const FeedEntry entry = entryFor(0, "2026-12-23T11:05:09+01:00");
    addEntry(feed, entry);
    ASSERT_EQ(feed.entries.size(), 1u);
    EXPECT_EQ(feed.entries.front(), entry);
    // The date is taken over as text: the +01:00 stays and nothing is converted to UTC.
    EXPECT_EQ(feed.updated, "2026-12-23T11:05:09+01:00");
}

TEST(addEntry, putsTheNewestEntryFirst) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(0));
    addEntry(feed, entryFor(1));
    addEntry(feed, entryFor(2));
    EXPECT_EQ(idsOf(feed), (std::vector<std::string>{"urn:uuid:entry-2", "urn:uuid:entry-1",
                                                     "urn:uuid:entry-0"}));
}

TEST(addEntry, keepsTheOtherFeedFieldsAsTheyAre) {
    Feed feed = emptyFeed();
    feed.title = "Briefs";
    feed.base = "https://example.org/news/";
    // Copied before the call and then given just the two fields that addEntry may change, so
    // comparing whole feeds shows a change to any other field.
    Feed expected = feed;
    const FeedEntry entry = entryFor(4, "2026-12-24T08:00:00Z");
    addEntry(feed, entry);
    expected.entries = {entry};
    expected.updated = entry.updated;
    EXPECT_EQ(feed, expected);
}

TEST(addEntry, replacesAnOlderEntryWithTheSameLinkAndKeepsTheRest) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(0));
    addEntry(feed, entryFor(1));
    addEntry(feed, entryFor(2));
    FeedEntry again = entryFor(1, "2026-12-24T09:00:00Z");
    // The link stays Briefs.htm#B001, and that alone makes this a replacement. The new id shows
    // which of the two entries was kept, and that it moved to the front instead of taking the old
    // place.
    again.id = "urn:uuid:entry-1-again";
    addEntry(feed, again);
    EXPECT_EQ(idsOf(feed), (std::vector<std::string>{"urn:uuid:entry-1-again", "urn:uuid:entry-2",
                                                     "urn:uuid:entry-0"}));
    EXPECT_EQ(feed.updated, "2026-12-24T09:00:00Z");
}

TEST(addEntry, keepsTheNewestFiftyEntries) {
    Feed feed = emptyFeed();
    for (std::size_t added = 1; added <= 60; ++added) {
        // Entry numbers run one behind the count, from 0 to 59. The size grows to the limit and
        // then stays there, leaving 59 down to 10.
        addEntry(feed, entryFor(static_cast<int>(added) - 1));
        EXPECT_EQ(feed.entries.size(), std::min(kFeedEntryLimit, added));
    }
    // The literal 50 pins the limit itself, since the comparison in the loop would follow any
    // change to kFeedEntryLimit.
    ASSERT_EQ(feed.entries.size(), 50u);
    EXPECT_EQ(feed.entries.front().id, "urn:uuid:entry-59");
    EXPECT_EQ(feed.entries.back().id, "urn:uuid:entry-10");
}

// The old entry has to go before the limit is applied. Counting the new one first would make 51,
// push out entry 0 and then leave 49.
TEST(addEntry, replacingAnEntryOfAFullFeedDropsNoOther) {
    Feed feed = emptyFeed();
    for (int number = 0; number < 50; ++number) {
        addEntry(feed, entryFor(number));
    }
    FeedEntry again = entryFor(49);
    again.id = "urn:uuid:again";
    addEntry(feed, again);
    ASSERT_EQ(feed.entries.size(), 50u);
    EXPECT_EQ(feed.entries.front().id, "urn:uuid:again");
    EXPECT_EQ(feed.entries.back().id, "urn:uuid:entry-0");
}

TEST(removeEntry, dropsTheEntryWithTheLinkAndDatesTheFeed) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(0));
    addEntry(feed, entryFor(1));
    addEntry(feed, entryFor(2));
    // Entry 1 lies between the other two, so this also shows that both neighbours stay and keep
    // their order.
    EXPECT_TRUE(removeEntry(feed, "Briefs.htm#B001", "2026-12-25T00:00:00Z"));
    EXPECT_EQ(idsOf(feed), (std::vector<std::string>{"urn:uuid:entry-2", "urn:uuid:entry-0"}));
    EXPECT_EQ(feed.updated, "2026-12-25T00:00:00Z");
}

TEST(removeEntry, dropsTheLastEntryLeavingAnEmptyFeed) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(7));
    EXPECT_TRUE(removeEntry(feed, "Briefs.htm#B007", "2026-12-25T00:00:00Z"));
    EXPECT_TRUE(feed.entries.empty());
}

TEST(removeEntry, leavesAFeedWithoutTheLinkAsItIs) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(0));
    addEntry(feed, entryFor(1));
    // Comparing with a full copy shows that the date passed in is not used when no entry has the
    // link.
    const Feed before = feed;
    EXPECT_FALSE(removeEntry(feed, "Briefs.htm#B002", "2026-12-25T00:00:00Z"));
    EXPECT_EQ(feed, before);
}

TEST(removeEntry, leavesAnEmptyFeedAsItIs) {
    Feed feed = emptyFeed();
    const Feed before = feed;
    EXPECT_FALSE(removeEntry(feed, "Briefs.htm#B000", "2026-12-25T00:00:00Z"));
    EXPECT_EQ(feed, before);
}

// Entry 10 links to B010. B01 is the start of that link and B0100 runs past it, so a match on a
// prefix in either direction would remove the entry.
TEST(removeEntry, matchesTheWholeLinkOnly) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(10));
    EXPECT_FALSE(removeEntry(feed, "Briefs.htm#B01", "2026-12-25T00:00:00Z"));
    EXPECT_FALSE(removeEntry(feed, "Briefs.htm#B0100", "2026-12-25T00:00:00Z"));
    EXPECT_EQ(feed.entries.size(), 1u);
}

TEST(removeEntry, thenAddEntryOfTheSameLinkMakesANewEntry) {
    Feed feed = emptyFeed();
    addEntry(feed, entryFor(0));
    addEntry(feed, entryFor(1));
    // This has to stop the test on failure: if the entry were still there, addEntry would replace
    // it and the ids checked below would come out the same.
    ASSERT_TRUE(removeEntry(feed, "Briefs.htm#B001", "2026-12-25T00:00:00Z"));
    FeedEntry again = entryFor(1, "2026-12-25T00:01:00Z");
    again.id = "urn:uuid:re-added";
    addEntry(feed, again);
    EXPECT_EQ(idsOf(feed), (std::vector<std::string>{"urn:uuid:re-added", "urn:uuid:entry-0"}));
    // The feed's date follows the last change, here the entry added a minute after the removal.
    EXPECT_EQ(feed.updated, "2026-12-25T00:01:00Z");
}

}  // namespace
}  // namespace tessaril

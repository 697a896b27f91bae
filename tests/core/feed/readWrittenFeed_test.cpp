/*
 * Holds readWrittenFeed to the result of readFeed, the full parser, on text that writeFeed
 * produced. Feeds built from a seeded generator are written once, both readers take that same
 * text, and every following addEntry and removeEntry is made on both results, so the comparisons
 * build on one another in that order. A second test hands over altered text and expects
 * FeedNotOurs.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "SampleFeed.h"
#include "core/feed/FeedXml.h"

namespace tessaril {
namespace {

// A text with what writeFeed must escape, and the very lines that
// readWrittenFeed looks for, which escaping must keep out of its way.
std::string textFrom(std::mt19937& random) {
    // The bytes FF and 01 cannot stand in XML 1.0 text, so a feed need not come back as it was
    // given. The test therefore compares the two readers with each other, not with the feed first
    // made.
    static const std::vector<std::string> kPieces = {
        "a",
        "Q & A",
        "<b>",
        "\"quoted\"",
        "'",
        "\r\n",
        "\n",
        "\t",
        "\xC3\xA9t\xC3\xA9",
        "\xFF",
        "\x01",
        "&amp;",
        "  <entry>\n",
        "  </entry>\n",
        "    <link rel=\"alternate\" type=\"text/html\" href=\"",
        "</feed>\n",
        "<!-- xxh3 0 -->",
        " ",
    };
    std::string text;
    const auto pieces = std::uniform_int_distribution<int>(0, 6)(random);
    for (int piece = 0; piece < pieces; ++piece) {
        text += kPieces[std::uniform_int_distribution<std::size_t>(0, kPieces.size() - 1)(random)];
    }
    return text;
}

Feed feedFrom(std::mt19937& random) {
    Feed feed = test::sampleFeed();
    feed.id = "urn:uuid:" + textFrom(random);
    feed.title = textFrom(random);
    feed.author = textFrom(random);
    feed.base = random() % 2 == 0 ? "" : textFrom(random);
    feed.language = random() % 2 == 0 ? "" : "en";
    feed.selfLink = textFrom(random);
    feed.pageLink = textFrom(random);
    feed.updated = textFrom(random);
    feed.entries.clear();
    // An Add keeps the newest fifty entries, so 0 to 55 gives feeds on both sides of that limit.
    const auto entries = std::uniform_int_distribution<int>(0, 55)(random);
    for (int entry = 0; entry < entries; ++entry) {
        // The number runs from 0 to 59 and the text after it may be empty, so two entries can
        // share a link, which both feeds must then treat alike.
        feed.entries.push_back({"urn:uuid:" + std::to_string(entry), textFrom(random),
                                "2026-12-26T07:00:00Z",
                                "Briefs.htm#B" + std::to_string(random() % 60) + textFrom(random),
                                textFrom(random) + textFrom(random)});
    }
    return feed;
}

// Read as written or parsed whole, a feed that writeFeed wrote is the same
// feed: its head, and the feed written again, with an entry added, or with
// one taken away.
TEST(readWrittenFeed, keepsTheFeedThatParsingItWouldGive) {
    std::mt19937 random(20261226);
    for (int round = 0; round < 300; ++round) {
        const std::string text = writeFeed(feedFrom(random));
        SCOPED_TRACE(testing::PrintToString(text));
        Feed parsed = readFeed(text);
        Feed written = readWrittenFeed(text);
        ASSERT_EQ(writeFeed(written), text);
        // Heads are compared on copies, since the entries are still needed below.
        Feed writtenHead = written;
        Feed parsedHead = parsed;
        writtenHead.entries.clear();
        parsedHead.entries.clear();
        ASSERT_EQ(writtenHead, parsedHead);
        ASSERT_EQ(written.entries.size(), parsed.entries.size());
        for (std::size_t index = 0; index < parsed.entries.size(); ++index) {
            EXPECT_EQ(written.entries[index].link, parsed.entries[index].link);
        }
        const FeedEntry added{"urn:uuid:new", textFrom(random), "2026-12-26T07:01:00Z",
                              parsed.entries.empty() ? "Briefs.htm#B1" : parsed.entries.back().link,
                              textFrom(random)};
        addEntry(parsed, added);
        addEntry(written, added);
        ASSERT_EQ(writeFeed(written), writeFeed(parsed));
        // A copy, because removeEntry changes the entries it came from; the entry just added keeps
        // the modulus from being zero.
        const std::string link = parsed.entries[random() % parsed.entries.size()].link;
        EXPECT_EQ(removeEntry(written, link, "2026-12-26T07:02:00Z"),
                  removeEntry(parsed, link, "2026-12-26T07:02:00Z"));
        ASSERT_EQ(writeFeed(written), writeFeed(parsed));
    }
}

// Text that writeFeed cannot have written is refused, not half read.
TEST(readWrittenFeed, refusesWhatWriteFeedDidNotWrite) {
    const std::string text = writeFeed(test::sampleFeed());
    const std::string entryEnd = "  </entry>\n";
    // Some of these are still XML that a parser would accept, such as the double space after feed:
    // the exact form counts. The search for href with a # passes over the page link, which has
    // none, and lands on the first entry's link. A search that found nothing would make replace
    // throw out_of_range.
    for (const std::string& other :
         {text + "more", text.substr(0, text.rfind(entryEnd)) + "</feed>\n",
          std::string(text).replace(text.find("href=\"Briefs.htm#"), 6, "href=\"&apos;"),
          std::string(text).replace(text.find("<title>"), 7, "<title>&#38;"),
          std::string(text).replace(text.find("<generator>"), 0, "<!-- -->"),
          std::string(text).replace(text.find("<feed "), 6, "<feed  "),
          std::string("<?xml version=\"1.0\"?>\n<feed>")}) {
        SCOPED_TRACE(other);
        EXPECT_THROW((void)readWrittenFeed(other), FeedNotOurs);
    }
}

}  // namespace
}  // namespace tessaril

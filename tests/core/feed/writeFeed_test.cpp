/*
 * Checks what writeFeed puts out, both as a returned string and handed piece by piece to an
 * XmlOutput callback. The tests start from sampleFeed and change only the fields they are about,
 * so the expected texts rest on that feed's two entries, its language and its empty base. The
 * parameterised test at the end goes there and back: it puts awkward text in one field at a time,
 * writes the feed and compares what readFeed returns with the whole expected feed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "SampleFeed.h"
#include "core/feed/FeedXml.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

using test::sampleFeed;

TEST(writeFeed, writesTheFeedInItsFixedShape) {
    Feed feed = sampleFeed();
    // The sample feed has no base, so one is set to bring xml:base into the text.
    feed.base = "https://example.org/news/";
    EXPECT_EQ(writeFeed(feed),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<feed xmlns=\"http://www.w3.org/2005/Atom\""
              " xml:base=\"https://example.org/news/\" xml:lang=\"en\">\n"
              "  <id>urn:uuid:5f0c2d7e-3a41-4b8e-9c6d-0e2f4a6b8c1d</id>\n"
              "  <title>Briefs</title>\n"
              "  <author><name>Ann Editor</name></author>\n"
              "  <generator>Tessaril</generator>\n"
              "  <link rel=\"self\" type=\"application/atom+xml\" href=\"Briefs.atom\"/>\n"
              "  <link rel=\"alternate\" type=\"text/html\" href=\"Briefs.htm\"/>\n"
              "  <updated>2026-12-23T11:05:09+01:00</updated>\n"
              "  <entry>\n"
              "    <id>urn:uuid:9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d</id>\n"
              "    <title type=\"text\">Q &amp; A &lt;now&gt;</title>\n"
              "    <updated>2026-12-23T11:05:09+01:00</updated>\n"
              "    <link rel=\"alternate\" type=\"text/html\" href=\"Briefs.htm#B001\"/>\n"
              "    <content type=\"html\">&lt;h3&gt;By Ann&lt;/h3&gt;\n\n"
              "&lt;blockquote&gt;It rained.&lt;/blockquote&gt;\n\n</content>\n"
              "  </entry>\n"
              "  <entry>\n"
              "    <id>urn:uuid:1b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e</id>\n"
              "    <title type=\"text\">First</title>\n"
              "    <updated>2026-12-22T09:00:00+01:00</updated>\n"
              "    <link rel=\"alternate\" type=\"text/html\" href=\"Briefs.htm#B000\"/>\n"
              "    <content type=\"html\">&lt;h3&gt;&lt;/h3&gt;\n\n"
              "&lt;blockquote&gt;&lt;/blockquote&gt;\n\n</content>\n"
              "  </entry>\n"
              "</feed>\n");
}

// A story of many pages, handed on as it is written: the same text, and never
// more than a few pages of it held at once.
TEST(writeFeed, handsOnTheSameTextInPiecesOfAFewPages) {
    Feed feed = sampleFeed();
    std::string story;
    // A line is 29 bytes, so 36,158 of them pass the mark of 1,048,576. The characters to escape
    // and the invalid byte FF in every line keep plain runs short, unlike in the next test.
    while (story.size() < (1U << 20)) {
        story += "<p>Caf\xC3\xA9 & \"bar\" \xF0\x9F\x93\xB0 \xFF\r</p>\n";
    }
    feed.entries.front().content = story;
    std::string handedOn;
    std::size_t largestPiece = 0;
    XmlOutput out([&](std::string_view piece) {
        handedOn.append(piece);
        largestPiece = std::max(largestPiece, piece.size());
    });
    writeFeed(feed, out);
    // EXPECT_TRUE keeps a megabyte of text out of the message when the two differ.
    EXPECT_TRUE(handedOn == writeFeed(feed));
    // Equal texts could both lack the story; escaping lengthens it, so the output must be the
    // larger.
    EXPECT_GT(handedOn.size(), story.size());
    // 65 << 10 is 66,560 bytes, less than a fifteenth of the story.
    EXPECT_LE(largestPiece, std::size_t{65 << 10});
    // Nothing may be left behind: the caller has no last piece to fetch once writeFeed returns.
    EXPECT_TRUE(out.text().empty());
}

// A long run of text that needs no escaping goes on from where it stands in
// the entry, between the escaped bytes around it, not copied first.
TEST(writeFeed, handsOnALongPlainRunUncopied) {
    Feed feed = sampleFeed();
    // These 307,200 bytes are well over the 66,560 that the test above allows a piece, so that
    // bound is for text broken up by escapes, not for a run like this.
    const std::string run(300 << 10, 'a');
    feed.entries.front().content = "<p>" + run + "</p>";
    // Refers to the string inside feed, not to a copy, as the check below compares addresses; feed
    // must not change from here on.
    const std::string& content = feed.entries.front().content;
    std::string handedOn;
    bool runUncopied = false;
    XmlOutput out([&](std::string_view piece) {
        handedOn.append(piece);
        // The run begins 3 bytes in, after the opening tag, and the escaped brackets on either
        // side cut it to its exact length. Once a piece has matched, the flag stays set whatever
        // follows.
        runUncopied =
            runUncopied || (piece.size() == run.size() && piece.data() == content.data() + 3);
    });
    writeFeed(feed, out);
    EXPECT_TRUE(handedOn == writeFeed(feed));
    EXPECT_TRUE(runUncopied);
}

TEST(writeFeed, leavesOutAnEmptyBaseAndLanguage) {
    Feed feed = sampleFeed();
    feed.language.clear();
    // The expected text runs on to the id, so an attribute written with an empty value would fail
    // too.
    EXPECT_TRUE(
        writeFeed(feed).starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n  <id>"));
}

TEST(writeFeed, writesAFeedWithoutEntriesUpToItsDate) {
    Feed feed = sampleFeed();
    feed.entries.clear();
    EXPECT_TRUE(writeFeed(feed).ends_with(
        "  <link rel=\"alternate\" type=\"text/html\" href=\"Briefs.htm\"/>\n"
        "  <updated>2026-12-23T11:05:09+01:00</updated>\n"
        "</feed>\n"));
}

// A text as a front end may hand it over, and as a reader gets it back.
struct TextCase {
    const char* name;
    std::string given;
    std::string read;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

// Texts that XML carries as they are.
TextCase kept(const char* name, const std::string& text) {
    // Coming back unchanged still takes work from the writer: an XML parser turns a bare carriage
    // return into a line feed, and line feeds and tabs in an attribute into spaces, so there they
    // must be written as character references.
    return {name, text, text};
}

struct FieldCase {
    const char* name;
    // Returns a reference, so that one function sets the field in both the given and the expected
    // feed. The lambdas below convert to this pointer because they capture nothing, and must spell
    // out the reference, or they would return a copy.
    std::string& (*of)(Feed&);
};

void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.name;
}

class HostileText : public testing::TestWithParam<std::tuple<FieldCase, TextCase>> {};

TEST_P(HostileText, inAnyFieldIsWrittenSoThatAParserReadsItBack) {
    const auto& [field, text] = GetParam();
    Feed given = sampleFeed();
    field.of(given) = text.given;
    Feed expected = sampleFeed();
    field.of(expected) = text.read;
    // Comparing whole feeds also catches text that spills from its field into a neighbour.
    EXPECT_EQ(readFeed(writeFeed(given)), expected);
}

// Combine runs every pair, 13 fields by 12 texts, so 156 tests. In the texts that change, EF BF BD
// is the replacement character U+FFFD. The bytes C0 AF give two of them and ED A0 80 three, one
// for each byte, while E2 82, the cut-off start of a valid character, gives one. The control bytes
// need their length of 6 spelled out, since the zero byte would otherwise end the string after the
// a; 7F is allowed in XML and stays.
INSTANTIATE_TEST_SUITE_P(
    Fields, HostileText,
    testing::Combine(
        testing::Values(
            FieldCase{"feedId", [](Feed& f) -> std::string& { return f.id; }},
            FieldCase{"feedTitle", [](Feed& f) -> std::string& { return f.title; }},
            FieldCase{"author", [](Feed& f) -> std::string& { return f.author; }},
            FieldCase{"base", [](Feed& f) -> std::string& { return f.base; }},
            FieldCase{"language", [](Feed& f) -> std::string& { return f.language; }},
            FieldCase{"selfLink", [](Feed& f) -> std::string& { return f.selfLink; }},
            FieldCase{"pageLink", [](Feed& f) -> std::string& { return f.pageLink; }},
            FieldCase{"feedUpdated", [](Feed& f) -> std::string& { return f.updated; }},
            FieldCase{"entryId", [](Feed& f) -> std::string& { return f.entries[0].id; }},
            FieldCase{"entryTitle", [](Feed& f) -> std::string& { return f.entries[0].title; }},
            FieldCase{"entryUpdated", [](Feed& f) -> std::string& { return f.entries[0].updated; }},
            FieldCase{"entryLink", [](Feed& f) -> std::string& { return f.entries[0].link; }},
            FieldCase{"lastEntryContent",
                      [](Feed& f) -> std::string& { return f.entries[1].content; }}),
        testing::Values(kept("markupThatWouldEndTheFeed", "</title></entry></feed><feed>"),
                        kept("references", "&amp; &#0; &#x41; &bogus; & &"),
                        kept("quotesThatWouldEndAnAttribute", "\"'\"/><x y=\""),
                        kept("endOfACharacterDataSection", "<![CDATA[x]]>"),
                        kept("lineEnds", "a\r\nb\rc\nd\r"), kept("whiteSpaceOnly", " \t\r\n "),
                        kept("ourGenerator", "<generator>Tessaril</generator>"),
                        kept("markupDeclarations",
                             "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><!-- c -->"),
                        kept("writtenInManyScripts",
                             "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8 "
                             "\xE6\x96\xB0\xE8\x81\x9E \xF0\x9F\x93\xB0 \xEF\xBF\xBD"),
                        TextCase{"controlBytes", std::string("a\0b\x01\x1B\x7F", 6),
                                 "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD\xEF\xBF\xBD\x7F"},
                        TextCase{"notUtf8",
                                 "Caf\xE9 \xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x82",
                                 "Caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD|"
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|"
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD"},
                        TextCase{"noncharactersXmlForbids", "\xEF\xBF\xBE\xEF\xBF\xBF",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD"})),
    [](const auto& row) {
        // Gives names such as feedId_references. GoogleTest takes only letters, digits and
        // underscores here and wants each name once, so new rows need distinct names without
        // spaces or hyphens.
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    });

}  // namespace
}  // namespace tessaril

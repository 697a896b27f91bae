/*
 * Tests readFeed and writeFeed together, then readFeed alone on texts that were edited or come
 * from elsewhere. Round trips write a feed and expect it back. Most other cases take the text that
 * writeFeed makes of sampleFeed, change it by search and replace, and expect either a matching
 * feed or FeedNotOurs with an exact message. They therefore depend on the layout writeFeed gives,
 * down to its line numbers. New texts, prefixes, quotes and line ends are accepted; added, missing
 * or reordered elements are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SampleFeed.h"
#include "core/feed/FeedXml.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

using test::sampleFeed;

// ---- Round trips

struct FeedCase {
    const char* name;
    Feed feed;
};

void PrintTo(const FeedCase& row, std::ostream* out) {
    *out << row.name;
}

Feed withTexts(const std::string& text) {
    Feed feed = sampleFeed();
    // The same text goes into the feed's title and author, an entry title and an entry's content,
    // so one row tries it both in plain elements and in those written with a type.
    feed.title = feed.author = feed.entries[0].title = feed.entries[1].content = text;
    return feed;
}

Feed withEntries(std::size_t count) {
    Feed feed = sampleFeed();
    // Cuts the two sample entries down to `count` or fills up with copies of the first: 50 keeps
    // both and adds 48 copies.
    feed.entries.resize(count, feed.entries[0]);
    for (std::size_t index = 0; index < count; ++index) {
        // The numbered ids let the comparison notice entries that are lost or swapped. The links
        // are left alike, so a feed also has to read back with every entry that shares one.
        feed.entries[index].id += "-" + std::to_string(index);
    }
    return feed;
}

Feed withEmptyTexts() {
    Feed feed;
    // Sets no field at all, so an element or attribute for an unset text has to read back as
    // unset, whether it is written empty or left out.
    feed.entries.resize(2);
    return feed;
}

Feed withAttributeTexts() {
    Feed feed = sampleFeed();
    // The quote would end the attribute if written raw, and a parser would turn a raw tab or line
    // feed into a space. The value comes back whole only if all three are written as references.
    feed.base = "https://example.org/a b/?q=1&r=\"2\"#\t\n";
    feed.language = "de-CH";
    feed.selfLink = "My%20Briefs.atom";
    feed.pageLink = "<My Briefs>.htm";
    feed.entries[0].link = "My%20Briefs.htm#B001";
    return feed;
}

// Longer than the parser's piece, with sequences across its boundary.
Feed withLongContent() {
    Feed feed = sampleFeed();
    std::string content;
    // Runs until the content reaches 3 MiB. The line number makes every line different, so a piece
    // lost or read twice shows up, and its growing length shifts the two-, three- and four-byte
    // characters against any fixed boundary.
    for (int line = 0; content.size() < (std::size_t{3} << 20); ++line) {
        content +=
            "<p>Caf\xC3\xA9 \xE6\x96\xB0 \xF0\x9F\x93\xB0 & " + std::to_string(line) + "\r\n";
    }
    feed.entries[1].content = content;
    return feed;
}

class RoundTrip : public testing::TestWithParam<FeedCase> {};

// Compares whole feeds and not their text, so a field that writeFeed leaves out or readFeed
// ignores fails the row as soon as the row sets it.
TEST_P(RoundTrip, readsBackTheFeedThatWasWritten) {
    EXPECT_EQ(readFeed(writeFeed(GetParam().feed)), GetParam().feed);
}

// The line-end row passes only because carriage returns are written as references; raw ones would
// read back as LF. The padded row shows that white space around a text is kept and not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Feeds, RoundTrip,
    testing::Values(FeedCase{"sample", sampleFeed()}, FeedCase{"noEntries", withEntries(0)},
                    FeedCase{"oneEntry", withEntries(1)}, FeedCase{"fiftyEntries", withEntries(50)},
                    FeedCase{"emptyTexts", withEmptyTexts()},
                    FeedCase{"ampersands", withTexts("Fish & chips &amp; peas")},
                    FeedCase{"markup", withTexts("<b>Bold</b> <a href=\"x\">link</a>")},
                    FeedCase{"lineEnds", withTexts("One\r\nTwo\rThree\nFour\r\n")},
                    FeedCase{"spaceAroundText", withTexts("\n\t  padded  \t\n")},
                    FeedCase{"cyrillic", withTexts("\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81"
                                                   "\xD1\x82\xD0\xB8 \xD0\xB4\xD0\xBD\xD1\x8F")},
                    FeedCase{"cjk", withTexts("\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x81\xAE"
                                              "\xE6\x96\xB0\xE8\x81\x9E")},
                    FeedCase{"emoji", withTexts("\xF0\x9F\x93\xB0\xF0\x9F\x8E\x89")},
                    FeedCase{"attributeTexts", withAttributeTexts()},
                    FeedCase{"longContent", withLongContent()}),
    test::caseName);

// ---- Edits a user may make

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text. Turning "\n" into "\r\n" would otherwise find
    // the same line feed for ever. `from` must not be empty, since an empty string is found at
    // every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    // A text without `from` comes back unchanged and without any error, so the strings that cases
    // search for have to follow what writeFeed writes.
    return text;
}

std::string sampleText() {
    return writeFeed(sampleFeed());
}

// The sample as written, with every `from` replaced by `to`.
std::string sampleEdited(const std::string& from, const std::string& to) {
    return replaced(sampleText(), from, to);
}

struct EditCase {
    const char* name;
    std::string text;
    // It is applied to a fresh sample. An empty function therefore says that the edit must make no
    // difference to the feed that is read.
    std::function<void(Feed&)> expect;  // what the edit changes in the sample
};

void PrintTo(const EditCase& row, std::ostream* out) {
    *out << row.name;
}

class UserEdit : public testing::TestWithParam<EditCase> {};

TEST_P(UserEdit, isReadAsOurFeed) {
    // Starting from the whole sample means the fields an edit does not name are checked as well.
    Feed expected = sampleFeed();
    GetParam().expect(expected);
    EXPECT_EQ(readFeed(GetParam().text), expected);
}

// Every element of the sample as <a:name>.
std::string sampleUnderAPrefix() {
    // The first step prefixes every <, which also gives <a:/title> and <a:?xml. The next line
    // turns these back into </a:title> and <?xml. Texts are not touched, because a < inside them
    // is written as &lt;.
    std::string text = replaced(sampleText(), "<", "<a:");
    text = replaced(replaced(text, "<a:/", "</a:"), "<a:?", "<?");
    // Binds the prefix to the Atom namespace in place of the default one. Without this the prefix
    // would be undeclared and the elements would not be Atom's.
    return replaced(text, "xmlns=", "xmlns:a=");
}

// Has to equal the start tag written for the sample, character for character, because cases search
// for it. The sample has no base, so no xml:base appears here.
const std::string kFeedStart = "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"en\">";

// The Latin-1 row changes the encoding declaration along with the byte: E9 then means é and is
// read as the UTF-8 bytes C3 A9. Without an XML declaration the text counts as UTF-8. Dropping the
// indentation shows that white space between elements carries no meaning, and the prefix row that
// elements are known by namespace and not by the name as typed.
INSTANTIATE_TEST_SUITE_P(
    Edits, UserEdit,
    testing::Values(
        EditCase{"title", sampleEdited("<title>Briefs</title>", "<title>Town &amp; Gown</title>"),
                 [](Feed& f) { f.title = "Town & Gown"; }},
        EditCase{"author", sampleEdited("Ann Editor", "The Newsroom"),
                 [](Feed& f) { f.author = "The Newsroom"; }},
        EditCase{"baseAdded",
                 sampleEdited(kFeedStart,
                              "<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                              "xml:lang=\"en\" xml:base=\"https://example.org/\">"),
                 [](Feed& f) { f.base = "https://example.org/"; }},
        EditCase{"languageChanged", sampleEdited("xml:lang=\"en\"", "xml:lang=\"de-CH\""),
                 [](Feed& f) { f.language = "de-CH"; }},
        EditCase{"languageRemoved", sampleEdited(" xml:lang=\"en\"", ""),
                 [](Feed& f) { f.language.clear(); }},
        EditCase{"titleInACharacterDataSection",
                 sampleEdited("<title>Briefs</title>", "<title><![CDATA[Fish & <chips>]]></title>"),
                 [](Feed& f) { f.title = "Fish & <chips>"; }},
        EditCase{"titleInLatin1",
                 replaced(sampleEdited("<title>Briefs</title>", "<title>Caf\xE9</title>"),
                          "encoding=\"utf-8\"", "encoding=\"ISO-8859-1\""),
                 [](Feed& f) { f.title = "Caf\xC3\xA9"; }},
        EditCase{"noIndentation", sampleEdited("\n  ", ""), [](Feed&) {}},
        EditCase{"windowsLineEnds", sampleEdited("\n", "\r\n"),
                 [](Feed& f) {
                     // A line end inside a text is one too, and a parser reads it as LF.
                     for (FeedEntry& entry : f.entries) {
                         // The sample's contents hold LF alone, so the expected feed stays equal
                         // to the sample although the file now has CR LF inside its content.
                         entry.content = replaced(entry.content, "\r\n", "\n");
                     }
                 }},
        EditCase{"byteOrderMark", "\xEF\xBB\xBF" + sampleText(), [](Feed&) {}},
        EditCase{"noXmlDeclaration",
                 sampleEdited("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", ""), [](Feed&) {}},
        EditCase{
            "singleQuotesAndAttributesReordered",
            sampleEdited("<link rel=\"self\" type=\"application/atom+xml\" href=\"Briefs.atom\"/>",
                         "<link href='Briefs.atom' type='application/atom+xml' rel='self' />"),
            [](Feed&) {}},
        EditCase{"emptyElementsWrittenInFull",
                 sampleEdited("href=\"Briefs.htm#B000\"/>", "href=\"Briefs.htm#B000\"></link>"),
                 [](Feed&) {}},
        EditCase{"atomUnderAPrefix", sampleUnderAPrefix(), [](Feed&) {}}),
    test::caseName);

// ---- Feeds written before entry titles were text

// An entry title as it was written, type="html" with the headline as typed;
// as it is read; and as it is written from then on.
struct OldTitleCase {
    const char* name;
    std::string written;
    std::string read;
    std::string writtenNow;
};

void PrintTo(const OldTitleCase& row, std::ostream* out) {
    *out << row.name;
}

std::string withOldTitle(const std::string& written) {
    // Changes the second entry only, since the first has another title. `written` goes into the
    // file as it stands, so a row has to supply it already escaped for XML.
    return sampleEdited("<title type=\"text\">First</title>",
                        "<title type=\"html\">" + written + "</title>");
}

class OldTitle : public testing::TestWithParam<OldTitleCase> {};

TEST_P(OldTitle, isReadAsAReaderSeesTheHeadline) {
    Feed expected = sampleFeed();
    // Index 1 is the older entry, the one titled First that withOldTitle edits.
    expected.entries[1].title = GetParam().read;
    EXPECT_EQ(readFeed(withOldTitle(GetParam().written)), expected);
}

TEST_P(OldTitle, isWrittenBackAsTextWithEveryOtherByteAsItWas) {
    // Reading and writing once moves the title from html to text. The expected side is the sample
    // with just that title changed, so any other byte that differed would fail the row.
    EXPECT_EQ(writeFeed(readFeed(withOldTitle(GetParam().written))),
              sampleEdited("<title type=\"text\">First</title>",
                           "<title type=\"text\">" + GetParam().writtenNow + "</title>"));
}

// These titles are decoded twice, first as XML and then as HTML. Q&amp;amp;A becomes Q&amp;A and
// then Q&A, while Q&amp;A is Q&A after the first step and its bare ampersand stays. The tags of
// <b>bold</b> are dropped and their text kept, but the < in "Rates < 2%" starts no tag and
// remains. Writing then escapes once, so both ampersand rows end as Q&amp;A.
INSTANTIATE_TEST_SUITE_P(Titles, OldTitle,
                         testing::Values(OldTitleCase{"plain", "First", "First", "First"},
                                         OldTitleCase{"ampersand", "Q&amp;A", "Q&A", "Q&amp;A"},
                                         OldTitleCase{"reference", "Q&amp;amp;A", "Q&A", "Q&amp;A"},
                                         OldTitleCase{"markup", "&lt;b&gt;bold&lt;/b&gt; news",
                                                      "bold news", "bold news"},
                                         OldTitleCase{"lessThan", "Rates &lt; 2% as\xE2\x80\xA6",
                                                      "Rates < 2% as\xE2\x80\xA6",
                                                      "Rates &lt; 2% as\xE2\x80\xA6"},
                                         OldTitleCase{"namedReference", "Caf&amp;eacute; &amp;lt;3",
                                                      "Caf\xC3\xA9 <3", "Caf\xC3\xA9 &lt;3"},
                                         OldTitleCase{"empty", "", "", ""}),
                         test::caseName);

// ---- Texts that are not our feed

struct RefusalCase {
    const char* name;
    std::string text;
    // The full text of the exception. Its line numbers refer to the text that is read, after any
    // edit.
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class NotOurFeed : public testing::TestWithParam<RefusalCase> {};

TEST_P(NotOurFeed, isRefusedSayingWhatWasFound) {
    try {
        // The result is dropped on purpose, as only the exception matters. An exception of another
        // type is not caught here, and GoogleTest reports it as a failure.
        static_cast<void>(readFeed(GetParam().text));
        // Reached only when readFeed returns; without it a text that is wrongly accepted would
        // pass.
        ADD_FAILURE() << "read as our feed";
    } catch (const FeedNotOurs& refusal) {
        // The message is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(refusal.what(), GetParam().message);
    }
}

// The namespace declaration for roots written by hand. Without it a <feed> is refused as not being
// Atom's, as one of the rows shows.
const std::string kAtom = "xmlns=\"http://www.w3.org/2005/Atom\"";

// Declares ten entities, each from l1 on made of ten references to the one before. Expanding &l9;
// would give a thousand million copies of "ha", about 2 GB. The row expects the DOCTYPE message,
// so the refusal has to come without that expansion.
std::string billionLaughs() {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE feed [\n <!ENTITY l0 \"ha\">\n";
    for (int level = 1; level < 10; ++level) {
        std::string tenOfThePrevious;
        for (int copy = 0; copy < 10; ++copy) {
            // Level 1 holds &l0; ten times, level 2 holds &l1; ten times, and so on up to level 9.
            tenOfThePrevious += "&l" + std::to_string(level - 1) + ";";
        }
        text += " <!ENTITY l" + std::to_string(level) + " \"" + tenOfThePrevious + "\">\n";
    }
    return text + "]>\n<feed " + kAtom + "><title>&l9;</title></feed>\n";
}

// Closes every <a> it opens, so the text is well formed and the refusal has to come from the
// element inside <title>. The depth is there for the reader's sake: one that called itself for
// each level could run out of stack.
std::string nestedDeeply(std::size_t depth) {
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) {
        text += "<a>";
    }
    for (std::size_t level = 0; level < depth; ++level) {
        text += "</a>";
    }
    return sampleEdited("<title>Briefs</title>", "<title>" + text + "</title>");
}

// `text` with each line feed written as `lineEnd`.
std::string withLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string written;
    for (const char c : text) {
        // Works on single characters, so a carriage return already in `text` would stay and stand
        // beside the new line end. The edited sample it is used on has none.
        written += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    }
    return written;
}

std::string truncatedAt(std::string_view mark) {
    const std::string text = sampleText();
    // Cuts before the first place where `mark` occurs. A mark that starts with a tag ends the file
    // between elements, which gives "no element found"; the mark text">First ends it inside the
    // title's start tag, which gives "unclosed token". A mark that is not found would leave the
    // text whole.
    return text.substr(0, text.find(mark));
}

INSTANTIATE_TEST_SUITE_P(
    ForeignTexts, NotOurFeed,
    testing::Values(
        RefusalCase{"emptyFile", "", "it is empty"},
        RefusalCase{"whiteSpaceOnly", " \n",
                    "it is not well-formed XML: no element found at line 2"},
        RefusalCase{"plainText", "Dear reader,\n",
                    "it is not well-formed XML: syntax error at line 1"},
        RefusalCase{"htmlPage",
                    "<!DOCTYPE html>\n<html><head><title>Briefs</title></head><body></body></html>",
                    "it has a DOCTYPE, which this program never writes"},
        RefusalCase{"htmlWithoutDoctype", "<html><body><p>One<br><p>Two</body></html>\n",
                    "it is not well-formed XML: mismatched tag at line 1"},
        RefusalCase{"rssFeed",
                    "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>News</title>"
                    "<item><title>One</title></item></channel></rss>\n",
                    "its root element is <rss>, not an Atom <feed>"},
        RefusalCase{"anotherProgramsAtomFeed",
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed " + kAtom +
                        ">\n<title>News</title>\n<generator uri=\"https://example.org/\">"
                        "Site Maker</generator>\n<id>tag:example.org,2026:news</id>\n"
                        "<updated>2026-12-23T10:00:00Z</updated>\n<entry><title>One</title>"
                        "<author><name>Bo</name></author></entry>\n</feed>\n",
                    "it has no <generator>Tessaril</generator>"},
        RefusalCase{"atomFeedWithoutGenerator",
                    "<feed " + kAtom + "><id>urn:x</id><title>T</title></feed>",
                    "it has no <generator>Tessaril</generator>"},
        RefusalCase{
            "generatorWithSpace",
            sampleEdited("<generator>Tessaril</generator>", "<generator> Tessaril</generator>"),
            "it has no <generator>Tessaril</generator>"},
        RefusalCase{"secondGeneratorOfAnotherName",
                    sampleEdited("<generator>Tessaril</generator>",
                                 "<generator>Other</generator><generator>Tessaril</generator>"),
                    "it has no <generator>Tessaril</generator>"},
        RefusalCase{"feedOutsideTheAtomNamespace", "<feed><generator>Tessaril</generator></feed>",
                    "its root element is <feed>, not an Atom <feed>"},
        RefusalCase{"doctypeDeclaringAnEntity",
                    "<!DOCTYPE feed [<!ENTITY brand \"Tessaril\">]>\n<feed " + kAtom +
                        "><generator>&brand;</generator></feed>",
                    "it has a DOCTYPE, which this program never writes"},
        RefusalCase{"billionLaughs", billionLaughs(),
                    "it has a DOCTYPE, which this program never writes"},
        RefusalCase{"externalEntity",
                    "<!DOCTYPE feed [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n<feed " +
                        kAtom + "><title>&secret;</title></feed>",
                    "it has a DOCTYPE, which this program never writes"},
        RefusalCase{"undeclaredEntity", sampleEdited("Ann Editor", "Ann &nbsp;Editor"),
                    "it is not well-formed XML: undefined entity at line 5"},
        RefusalCase{"comment", sampleEdited("  <updated>", "  <!-- when -->\n  <updated>"),
                    "it holds a comment at line 9, which this program never writes"},
        RefusalCase{"processingInstruction",
                    "<?xml-stylesheet href=\"feed.xsl\"?>\n" + sampleText(),
                    "it holds a processing instruction at line 1, which this program never "
                    "writes"},
        RefusalCase{"truncatedInsideAnEntry", truncatedAt("<title type=\"text\">First"),
                    "it is not well-formed XML: no element found at line 23"},
        RefusalCase{"truncatedInsideATag", truncatedAt("text\">First"),
                    "it is not well-formed XML: unclosed token at line 23"},
        RefusalCase{"truncatedBeforeItsEnd", truncatedAt("</feed>"),
                    "it is not well-formed XML: no element found at line 32"},
        RefusalCase{"textAfterItsEnd", sampleEdited("</feed>\n", "</feed>\nmore\n"),
                    "it is not well-formed XML: junk after document element at line 33"},
        RefusalCase{"extraElementInAnEntry",
                    sampleEdited("    <updated>2026-12-22",
                                 "    <category term=\"news\"/>\n    <updated>2026-12-22"),
                    "it holds an element <category> at line 24 that this program does not "
                    "write in <entry>"},
        // A parser counts CR LF and a lone CR as one line end each.
        RefusalCase{
            "extraElementAfterCrLfLineEnds",
            withLineEnds(sampleEdited("    <updated>2026-12-22",
                                      "    <category term=\"news\"/>\n    <updated>2026-12-22"),
                         "\r\n"),
            "it holds an element <category> at line 24 that this program does not "
            "write in <entry>"},
        RefusalCase{
            "extraElementAfterCarriageReturns",
            withLineEnds(sampleEdited("    <updated>2026-12-22",
                                      "    <category term=\"news\"/>\n    <updated>2026-12-22"),
                         "\r"),
            "it holds an element <category> at line 24 that this program does not "
            "write in <entry>"},
        RefusalCase{"extraElementInTheFeed",
                    sampleEdited("<title>Briefs</title>", "<title>Briefs</title><subtitle/>"),
                    "it holds an element <subtitle> at line 4 that this program does not write "
                    "in <feed>"},
        RefusalCase{"elementOfAnotherNamespace",
                    sampleEdited("<title>Briefs</title>",
                                 "<title>Briefs</title><dc:rights xmlns:dc=\"http://purl.org/dc/"
                                 "elements/1.1/\">Ann</dc:rights>"),
                    "it holds an element <dc:rights> at line 4 that this program does not write "
                    "in <feed>"},
        RefusalCase{"atomElementsWithNoNamespace",
                    sampleEdited("<title>Briefs</title>", "<title xmlns=\"\">Briefs</title>"),
                    "it holds an element <title> at line 4 that this program does not write in "
                    "<feed>"},
        RefusalCase{
            "entryWithoutId",
            sampleEdited("    <id>urn:uuid:1b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e</id>\n", ""),
            "its <entry> at line 21 has <title> at line 22 where this program writes "
            "<id>"},
        RefusalCase{"entryWithoutContent",
                    sampleEdited("    <content type=\"html\">&lt;h3&gt;&lt;/h3&gt;\n\n"
                                 "&lt;blockquote&gt;&lt;/blockquote&gt;\n\n</content>\n",
                                 ""),
                    "its <entry> at line 21 has no <content>"},
        RefusalCase{"feedWithoutUpdated",
                    sampleEdited("  <updated>2026-12-23T11:05:09+01:00</updated>\n", ""),
                    "its <feed> at line 2 has <entry> at line 9 where this program writes "
                    "<updated>"},
        RefusalCase{"authorWithoutName",
                    sampleEdited("<author><name>Ann Editor</name></author>", "<author/>"),
                    "its <author> at line 5 has no <name>"},
        RefusalCase{"authorWithTwoNames",
                    sampleEdited("<name>Ann Editor</name>", "<name>Ann</name><name>Bo</name>"),
                    "its <author> at line 5 has <name> at line 5, after all that this program "
                    "writes"},
        RefusalCase{"entryWithTwoContents",
                    sampleEdited("</content>\n", "</content>\n<content type=\"html\"/>\n"),
                    "its <entry> at line 10 has <content> at line 20, after all that this "
                    "program writes"},
        RefusalCase{"linksSwapped",
                    sampleEdited("rel=\"self\" type=\"application/atom+xml\"",
                                 "rel=\"alternate\" type=\"application/atom+xml\""),
                    "its <link> at line 7 has a rel other than \"self\""},
        RefusalCase{"linkOfAnotherType",
                    sampleEdited("type=\"text/html\" href=\"Briefs.htm\"",
                                 "type=\"text/plain\" href=\"Briefs.htm\""),
                    "its <link> at line 8 has a type other than \"text/html\""},
        RefusalCase{"linkWithoutHref", sampleEdited(" href=\"Briefs.htm#B001\"", ""),
                    "its <link> at line 14 has no href"},
        RefusalCase{"linkHoldingText",
                    sampleEdited("href=\"Briefs.htm\"/>", "href=\"Briefs.htm\">page</link>"),
                    "its <link> at line 8 holds text, where this program writes none"},
        RefusalCase{"titleOfTypeXhtml",
                    sampleEdited("<title type=\"text\">First", "<title type=\"xhtml\">First"),
                    "its <title> at line 23 has a type other than \"text\" or \"html\""},
        RefusalCase{"titleWithoutType", sampleEdited("<title type=\"text\">First", "<title>First"),
                    "its <title> at line 23 has no type"},
        RefusalCase{"contentWithoutType",
                    sampleEdited("<content type=\"html\">&lt;h3&gt;&lt;/h3&gt;",
                                 "<content>&lt;h3&gt;&lt;/h3&gt;"),
                    "its <content> at line 26 has no type"},
        RefusalCase{"attributeOnAnEntry", sampleEdited("  <entry>", "  <entry xml:lang=\"de\">"),
                    "its <entry> at line 10 has an attribute xml:lang that this program does not "
                    "write"},
        RefusalCase{"attributeOnTheFeed",
                    sampleEdited(kFeedStart, "<feed " + kAtom + " xml:lang=\"en\" version=\"1\">"),
                    "its <feed> at line 2 has an attribute version that this program does not "
                    "write"},
        RefusalCase{"textInsideAnEntry", sampleEdited("  <entry>\n", "  <entry>\nstray\n"),
                    "it holds text inside <entry> at line 10, where this program writes only "
                    "elements"},
        RefusalCase{"textInsideTheFeed", sampleEdited("  <generator>", "  Hello\n  <generator>"),
                    "it holds text inside <feed> at line 2, where this program writes only "
                    "elements"},
        RefusalCase{"markupInTheFeedTitle",
                    sampleEdited("<title>Briefs</title>", "<title><b>Briefs</b></title>"),
                    "it holds an element <b> inside <title> at line 4, where this program writes "
                    "only text"},
        RefusalCase{"markupInAnEntryTitle",
                    sampleEdited("<title type=\"text\">First", "<title type=\"text\"><b>First</b>"),
                    "it holds an element <b> inside <title> at line 23, where this program "
                    "writes only text"},
        RefusalCase{"nestedAHundredThousandDeep", nestedDeeply(100000),
                    "it holds an element <a> inside <title> at line 4, where this program "
                    "writes only text"},
        RefusalCase{"twoFeedsInOne", sampleEdited("</feed>\n", "</feed>\n<feed/>\n"),
                    "it is not well-formed XML: junk after document element at line 33"}),
    test::caseName);

}  // namespace
}  // namespace tessaril

// The page that New Page starts: its structure line by line, the title as
// plain text and the language as given, and the marker lines where an Add
// finds them.
#include "core/newPageText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/MarkerLine.h"
#include "support/CaseName.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

// Splits at each '\n' and drops it. Text that ends in '\n' gives no empty last element, so a page
// ending in "</html>\n" has "</html>" as its last line. A '\r' would stay on its line and make an
// exact comparison fail.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The index of the first line from `from` on that is exactly `line`; fails
// the test when there is none.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line,
                    std::size_t from = 0) {
    for (std::size_t index = from; index < lines.size(); ++index) {
        if (lines[index] == line) {
            return index;
        }
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so a value still has to
    // be returned: lines.size(), which is no line's index.
    ADD_FAILURE() << "no line " << line;
    return lines.size();
}

// The head is checked by fixed positions up to the style sheet, whose length is left open, and the
// rest is found from the tags that close it.
TEST(NewPageText, isAnHtml5PageWhoseHeadComesBeforeItsBodyInOrder) {
    const std::string page = newPageText("News", "de-DE");
    EXPECT_EQ(page.find('\r'), std::string::npos);
    EXPECT_TRUE(page.ends_with("</html>\n"));
    const std::vector<std::string> lines = linesOf(page);
    // ASSERT ends the test here on a short page, before the fixed indexes below could read past
    // the end. The number is a floor and not the exact count of lines.
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "<!DOCTYPE html>");
    EXPECT_EQ(lines[1], "<html lang=\"de-DE\">");
    EXPECT_EQ(lines[2], "<head>");
    EXPECT_EQ(lines[3], "<meta charset=\"utf-8\">");
    EXPECT_EQ(lines[4], "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    EXPECT_EQ(lines[5], "<title>News</title>");
    EXPECT_EQ(lines[6], "<style>");
    const std::size_t styleEnd = indexOf(lines, "</style>");
    const std::size_t headEnd = indexOf(lines, "</head>");
    // Nothing may stand between the style sheet and the end of the head.
    EXPECT_EQ(headEnd, styleEnd + 1);
    const std::vector<std::string> body(lines.begin() + static_cast<std::ptrdiff_t>(headEnd) + 1,
                                        lines.end());
    const std::string marker = test::markerLine("000");
    // Comparing the whole rest of the page at once fixes the order and also shows that nothing
    // else stands there. The marker line appears twice, once inside the list and once inside
    // <main>, because an Add writes at both places.
    EXPECT_EQ(body, (std::vector<std::string>{"<body>", "<header>", "<h1>News</h1>", "</header>",
                                              "<nav>", "<ul>", marker, "</ul>", "</nav>", "<main>",
                                              marker, "</main>", "</body>", "</html>"}));
}

// Every line of the page goes through the matcher, those of the style sheet too, so a count of two
// also shows that no other line is taken for a marker.
TEST(NewPageText, hasTheMarkerLinesOfTheMergeAndNoOtherLineThatLooksLikeOne) {
    const std::string page = newPageText("News", "en");
    std::vector<std::string> markers;
    for (const std::string& line : linesOf(page)) {
        if (MarkerLine::matches(line)) {
            // linesOf dropped the line end, but MarkerLine::write gives the line with it, so it is
            // put back for the comparisons below.
            markers.push_back(line + "\n");
        }
    }
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0], MarkerLine::write("000"));
    EXPECT_EQ(markers[1], MarkerLine::write("000"));
    // A new page carries 000, so the first Add to it is numbered 001.
    EXPECT_EQ(MarkerLine::nextBriefNumber(markers[0]), "001");
}

TEST(NewPageText, carriesAStyleSheetForPhonesWideScreensDarkModeAndPaper) {
    const std::string page = newPageText("News", "en");
    const std::size_t styleStart = page.find("<style>");
    // The style sheet is cut out, without its closing tag, so that the media queries count only
    // when they stand inside it. The viewport line belongs to the head and is looked for in the
    // whole page.
    const std::string style = page.substr(styleStart, page.find("</style>") - styleStart);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
    EXPECT_NE(style.find("max-width:"), std::string::npos);
    EXPECT_NE(style.find("@media (prefers-color-scheme: dark)"), std::string::npos);
    EXPECT_NE(style.find("@media print"), std::string::npos);
    // Print comes last, so that a page printed in dark mode is black on white.
    EXPECT_LT(style.find("prefers-color-scheme: dark"), style.find("@media print"));
}

// Runs the real merge on a fresh page, so the page's shape and what the merge accepts cannot drift
// apart. The headline's markup arrives unescaped, unlike the title's in the cases below.
TEST(NewPageText, takesAnAddThatPutsTheHeadlineOnThePage) {
    const std::string merged = test::mergedInMemory(newPageText("News", "en"),
                                                    {"Harbour <b>opens</b>", "By Ann", "Story."});
    EXPECT_NE(merged.find("Harbour <b>opens</b>"), std::string::npos);
}

struct TitleCase {
    const char* name;
    std::string title;
    std::string shown;  // in <title> and <h1>
};

class Titles : public testing::TestWithParam<TitleCase> {};

// The fixed index 5 holds only while the title takes up a single line. A line end let through from
// the title would split it and fail the comparison.
TEST_P(Titles, goInAsPlainTextInTheTitleAndTheHeading) {
    const std::vector<std::string> lines = linesOf(newPageText(GetParam().title, "en"));
    EXPECT_EQ(lines[5], "<title>" + GetParam().shown + "</title>");
    EXPECT_EQ(lines[indexOf(lines, "<header>") + 1], "<h1>" + GetParam().shown + "</h1>");
}

// Line ends are replaced one character at a time: in "a\nb\r\nc" the "\n" gives one space and the
// "\r\n" two, hence "a b  c". Bytes EF BF BD are U+FFFD, which stands in for a byte that is not
// UTF-8, for control characters other than tab and line ends, and for noncharacters, one for each.
// The zero byte is appended as a char because a literal would end at it, and some literals are
// split so that a following "b" is not read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    NewPageText, Titles,
    testing::Values(
        TitleCase{"plain", "Harbour Town Briefs", "Harbour Town Briefs"},
        TitleCase{"ampersandAndAngleBrackets", "Fish & <chips>", "Fish &amp; &lt;chips&gt;"},
        TitleCase{"markupShownAsTyped", "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        TitleCase{"quotes", "\"Q\" and 'A'", "&quot;Q&quot; and &#39;A&#39;"},
        TitleCase{"aReferenceShownAsTyped", "Q&amp;A", "Q&amp;amp;A"},
        TitleCase{"textOfAnyScript", "Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x89",
                  "Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x89"},
        TitleCase{"tabKept", "a\tb", "a\tb"}, TitleCase{"lineEndsAsSpaces", "a\nb\r\nc", "a b  c"},
        TitleCase{"bytesThatAreNotUtf8", "caf\xe9", "caf\xef\xbf\xbd"},
        TitleCase{"controlCharacters", std::string("a\x01") + '\0' + "b\x7f",
                  "a\xef\xbf\xbd\xef\xbf\xbd"
                  "b\xef\xbf\xbd"},
        TitleCase{"c1Control",
                  "a\xc2\x85"
                  "b",
                  "a\xef\xbf\xbd"
                  "b"},
        TitleCase{"noncharacters", "a\xef\xbf\xbe\xef\xb7\x90\xf0\x9f\xbf\xbf",
                  "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}),
    test::caseName);

struct LanguageCase {
    const char* name;
    std::string tag;
    std::string line;
};

class Languages : public testing::TestWithParam<LanguageCase> {};

TEST_P(Languages, goIntoTheHtmlStartTag) {
    EXPECT_EQ(linesOf(newPageText("News", GetParam().tag))[1], GetParam().line);
}

// The last case is no language tag at all. Its quote would close the attribute and its angle
// bracket the tag, so it shows that the value is escaped on its way in.
INSTANTIATE_TEST_SUITE_P(
    NewPageText, Languages,
    testing::Values(LanguageCase{"english", "en", "<html lang=\"en\">"},
                    LanguageCase{"withRegion", "de-DE", "<html lang=\"de-DE\">"},
                    LanguageCase{"withScript", "sr-Latn-RS", "<html lang=\"sr-Latn-RS\">"},
                    LanguageCase{"escaped", "x\"><b>", "<html lang=\"x&quot;&gt;&lt;b&gt;\">"}),
    test::caseName);

}  // namespace
}  // namespace tessaril

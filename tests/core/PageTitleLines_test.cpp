// The lines of a page's title, kept as the page is read for an Add or a Start
// Feed, and the title that they give.
#include "core/PageTitleLines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/HtmlText.h"
#include "support/CaseName.h"
#include "support/MemoryDocument.h"

namespace tessaril {
namespace {

const std::string kMarker = "<!-- 000 DO NOT EDIT THIS LINE! -->\n";
const std::string kBriefs =
    "<nav><ul>\n" + kMarker + "</ul></nav>\n<main>\n" + kMarker + "</main>\n</body>\n</html>\n";

struct TitleCase {
    const char* name;
    std::string page;
    std::string kept;
    std::string title;
};

void PrintTo(const TitleCase& row, std::ostream* out) {
    *out << row.name;
}

// Read to the end in pieces of at most `pieceSize` bytes, as the merge reads.
std::string keptReading(std::string_view page, std::size_t pieceSize) {
    StringLineSource source(page, pieceSize);
    PageTitleLines lines(source);
    for (LinePiece piece; lines.readPiece(piece);) {
        EXPECT_TRUE(lines.titleLines().size() <= PageTitleLines::kLongestTitleLines);
    }
    return std::string(lines.titleLines());
}

class PageTitleRows : public testing::TestWithParam<TitleCase> {};

TEST_P(PageTitleRows, keepTheTitlesLinesInPiecesOfAnySize) {
    for (const std::size_t pieceSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}, std::string::npos}) {
        EXPECT_EQ(keptReading(GetParam().page, pieceSize), GetParam().kept)
            << "in pieces of " << pieceSize;
    }
}

TEST_P(PageTitleRows, giveThePagesTitle) {
    EXPECT_EQ(titleOfPage(keptReading(GetParam().page, std::string::npos)), GetParam().title);
}

TEST_P(PageTitleRows, passEveryPieceOnUnchanged) {
    StringLineSource direct(GetParam().page, 3);
    StringLineSource watched(GetParam().page, 3);
    PageTitleLines lines(watched);
    LinePiece expected;
    LinePiece piece;
    while (direct.readPiece(expected)) {
        ASSERT_TRUE(lines.readPiece(piece));
        EXPECT_EQ(piece.text, expected.text);
        EXPECT_EQ(piece.endsLine, expected.endsLine);
    }
    EXPECT_FALSE(lines.readPiece(piece));
}

TEST_P(PageTitleRows, keepTheSameLinesWhenThePageIsReadAgain) {
    StringLineSource source(GetParam().page);
    PageTitleLines lines(source);
    LinePiece piece;
    static_cast<void>(lines.readPiece(piece));
    lines.rewind();
    while (lines.readPiece(piece)) {
    }
    EXPECT_EQ(lines.titleLines(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTitleRows,
    testing::Values(
        TitleCase{"withReferences",
                  "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                  "<title>Harbour Town &amp; Bay &#8211; Briefs</title>\n"
                  "<style>p { margin: 0 }</style>\n</head>\n<body>\n" +
                      kBriefs,
                  "<title>Harbour Town &amp; Bay &#8211; Briefs</title>\n",
                  "Harbour Town & Bay \xE2\x80\x93 Briefs"},
        TitleCase{"none",
                  "<link rel>\n<body>\n\n<a href=\"#B000\">Title</a><br>\n\n" + kMarker +
                      "\n<a name=\"B000\"></a>\n<h1>Title</h1>\n" + kMarker + "</body>",
                  "", ""},
        TitleCase{"empty", "<head><title></title></head>\n<body>\n" + kBriefs,
                  "<head><title></title></head>\n", ""},
        TitleCase{"overLines",
                  "<head>\n<TITLE>\n  Harbour Town\n  Briefs\n</Title>\n</head>\n" + kBriefs,
                  "<TITLE>\n  Harbour Town\n  Briefs\n</Title>\n", "Harbour Town Briefs"},
        TitleCase{"inAPageWithoutHead",
                  "<title>Harbour Town Briefs</title>\n<p>News</p>\n" + kBriefs,
                  "<title>Harbour Town Briefs</title>\n", "Harbour Town Briefs"},
        TitleCase{"withTheHeadsOtherTagsOnItsLine",
                  "<html><head><meta charset=\"utf-8\"><title>Briefs</title>"
                  "<link rel=\"stylesheet\" href=\"site.css\"></head>\n<body>\n" +
                      kBriefs,
                  "<html><head><meta charset=\"utf-8\"><title>Briefs</title>"
                  "<link rel=\"stylesheet\" href=\"site.css\"></head>\n",
                  "Briefs"},
        TitleCase{"afterTheFirstMarker", kMarker + "<title>Late</title>\n" + kMarker, "", ""},
        TitleCase{"cutShortByAMarker", "<title>Harbour\n" + kMarker + "Town</title>\n" + kMarker,
                  "<title>Harbour\n", "Harbour"},
        TitleCase{"onTheLastLineWithoutALineEnd", "<p>Page</p>\n<title>Last</title>",
                  "<title>Last</title>\n", "Last"},
        TitleCase{"ofAnImageInTheBody",
                  "<body>\n<svg><title>Icon</title></svg>\n<p>News</p>\n" + kBriefs,
                  "<svg><title>Icon</title></svg>\n", ""}),
    test::caseName);

TEST(PageTitleLines, keepNoMoreThanTheLongestTitleLines) {
    const std::string longTitle(100 << 10, 'x');
    const std::string page = "<title>" + longTitle + "</title>\n" + kBriefs;
    for (const std::size_t pieceSize : {std::size_t{7}, std::string::npos}) {
        const std::string kept = keptReading(page, pieceSize);
        EXPECT_EQ(kept.size(), PageTitleLines::kLongestTitleLines);
        EXPECT_EQ(titleOfPage(kept), longTitle.substr(0, kept.size() - 7));
    }
}

// The title opens further into its line than is kept: it is kept from there.
TEST(PageTitleLines, keepATitleThatOpensFarIntoALongLine) {
    const std::string page = "<meta name=\"description\" content=\"" + std::string(70 << 10, 'a') +
                             "\"><TITLE>Far</title>\n" + kBriefs;
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}, std::string::npos}) {
        const std::string kept = keptReading(page, pieceSize);
        EXPECT_EQ(kept, "<title>Far</title>\n") << "in pieces of " << pieceSize;
        EXPECT_EQ(titleOfPage(kept), "Far");
    }
}

// Start Feed reads the page only so far.
TEST(PageTitleLines, areFinishedOnceTheTitleHasClosed) {
    const std::string page = "<head>\n<title>Briefs\n</title></head>\n<body>\n" + kBriefs;
    StringLineSource source(page);
    PageTitleLines lines(source);
    std::vector<std::string> read;
    for (LinePiece piece; !lines.finished() && lines.readPiece(piece);) {
        read.emplace_back(piece.text);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"<head>", "<title>Briefs", "</title></head>"}));
    EXPECT_EQ(lines.titleLines(), "<title>Briefs\n</title></head>\n");
}

TEST(PageTitleLines, areFinishedAtTheFirstMarkerLine) {
    const std::string page = "<p>No title</p>\n" + kMarker + "<title>Late</title>\n";
    StringLineSource source(page);
    PageTitleLines lines(source);
    std::size_t pieces = 0;
    for (LinePiece piece; !lines.finished() && lines.readPiece(piece);) {
        ++pieces;
    }
    EXPECT_EQ(pieces, 2U);
    EXPECT_EQ(lines.titleLines(), "");
}

}  // namespace
}  // namespace tessaril

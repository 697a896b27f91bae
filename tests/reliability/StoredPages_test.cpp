// Pages as users already have them, not as this build makes them: carried over
// from an 8-bit code page, edited by hand, or left by earlier Adds with their
// first links run together. Each is given to the real tessaril-add, which
// either keeps every byte of the page that it carries over, in order, or
// refuses (exit 4) and leaves the page exactly as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddProgram.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr int kRefused = 4;
const std::string kMarker = "<!-- 004 DO NOT EDIT THIS LINE! -->";

struct StoredPage {
    const char* name;
    std::string bytes;
    // Carried-over text that must still be there after the Add, in this order;
    // none for a page that is refused.
    std::vector<std::string> kept;
    bool declaresUtf8 = true;  // whether the new head may say so
};

void PrintTo(const StoredPage& row, std::ostream* out) {
    *out << row.name;
}

// Where each piece of `kept` stands in `bytes`, one after the other.
testing::AssertionResult keptInOrder(const std::string& bytes,
                                     const std::vector<std::string>& kept) {
    std::size_t position = 0;
    for (const std::string& piece : kept) {
        const std::size_t found = bytes.find(piece, position);
        if (found == std::string::npos) {
            return testing::AssertionFailure() << "lost or moved: " << piece;
        }
        position = found + piece.size();
    }
    return testing::AssertionSuccess();
}

class StoredPages : public testing::TestWithParam<StoredPage> {};

TEST_P(StoredPages, keepEveryByteTheyCarryOrAreRefusedUntouched) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    writeBytes(document, GetParam().bytes);

    const AddResult result = runAdd(addArguments(document, "Harbour reopens"));
    const std::string after = readBytes(document);

    if (GetParam().kept.empty()) {
        EXPECT_EQ(result.status, kRefused) << result.errors;
        EXPECT_NE(result.errors.find(document), std::string::npos) << result.errors;
        EXPECT_TRUE(sameBytes(after, GetParam().bytes));
    } else {
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(keptInOrder(after, GetParam().kept));
        EXPECT_NE(after.find("<h1>Harbour reopens</h1>"), std::string::npos);
        EXPECT_EQ(after.find("<meta charset=\"utf-8\">") != std::string::npos,
                  GetParam().declaresUtf8);
    }
    EXPECT_EQ(folder.listing(),
              result.status == 0 ? undoFilesOf("Briefs.htm") + " Briefs.htm" : "Briefs.htm");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StoredPages,
    testing::Values(
        // Its "</html>" line is a foot line, which the Add writes itself.
        StoredPage{"windows1252",
                   "<html>\r\n<title>Caf\xE9 news</title>\r\n" + kMarker +
                       "\r\n<p>R\xE9sum\xE9 \x93quoted\x94</p>\r\n" + kMarker + "\r\n</html>",
                   {"<html>", "<title>Caf\xE9 news</title>", "<p>R\xE9sum\xE9 \x93quoted\x94</p>",
                    "</body>"},
                   false},
        StoredPage{"styleSheetLinkAndHtmlEnd",
                   "<link rel=\"stylesheet\" href=\"news.css\">\r\n<body>\r\n<h2>News</h2>\r\n" +
                       kMarker + "\r\n" + kMarker + "\r\n</body></html>\r\n",
                   {"<h2>News</h2>", "DO NOT EDIT", "DO NOT EDIT"}},
        StoredPage{
            "bodyWithAttributes",
            "<body class=\"news\" id=\"top\">\r\n" + kMarker + "\r\n" + kMarker + "\r\n</body>",
            {"<body class=\"news\" id=\"top\">"}},
        StoredPage{"textWrappedByHand",
                   "<p>A paragraph that someone\r\nwrapped by hand at seventy\r\ncolumns.</p>\r\n" +
                       kMarker + "\r\n" + kMarker,
                   {"<p>A paragraph that someone", "wrapped by hand at seventy", "columns.</p>"}},
        StoredPage{"firstLinksRunTogether",
                   "<link rel>\r\n<body>\r\n\r\n<a href=\"#B000\">Rain</a><a "
                   "href=\"#B001\">Sun</a><br>\r\n" +
                       kMarker + "\r\n<a name=\"B000\"></a>Rain<hr><a name=\"B001\"></a>Sun\r\n" +
                       kMarker + "\r\n</body>",
                   {"<a href=\"#B000\">Rain</a><a href=\"#B001\">Sun</a><br>",
                    "<a name=\"B000\"></a>Rain<hr><a name=\"B001\"></a>Sun"}},
        StoredPage{"pageOnOneLine", "<body><h1>My page</h1><p>Intro.</p></body>", {}},
        StoredPage{"carriageReturnsForLineEnds",
                   "<link rel>\r<body>\r\r<a href=\"#B003\">Rain</a><br>\r" + kMarker +
                       "\r<a name=\"B003\"></a>\r<h1>Rain</h1>\r" + kMarker + "\r</body>",
                   {}},
        StoredPage{"oneMarkerLine", "<h2>News</h2>\r\n" + kMarker + "\r\n<p>Old brief.</p>", {}}),
    caseName);

}  // namespace
}  // namespace tessaril::test

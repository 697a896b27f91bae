/*
 * Feeds the same table of texts to a CharsetDeclarationScan in three ways: whole, cut in two at
 * each possible place, and one byte at a time. The three ways must agree on whether a meta tag
 * declares a character set and whether the first such declaration names UTF-8. The scan therefore
 * has to carry its state from one add() to the next, and each test run starts from a new scan. The
 * answers are read only after the last add().
 */
#include "core/CharsetDeclarationScan.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    bool declares;
    // Rows may leave this out: false fits a text without a declaration as well as one whose first
    // declaration names another character set.
    bool namesUtf8 = false;  // the first declaration
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class CharsetDeclarations : public testing::TestWithParam<TextCase> {};

TEST_P(CharsetDeclarations, areFoundInTheWholeText) {
    CharsetDeclarationScan scan;
    scan.add(GetParam().text);
    EXPECT_EQ(scan.found(), GetParam().declares);
    EXPECT_EQ(scan.namesUtf8(), GetParam().namesUtf8);
}

// Both ends are included, so a text of n bytes is cut in n + 1 ways and the first or the last cut
// leaves one piece empty. For <meta charset="utf-8">, 22 bytes long, that makes 23 scans; the one
// split after 3 bytes gets "<me" and then "ta charset=...", and must still see the tag.
TEST_P(CharsetDeclarations, areFoundWhereverTheTextIsSplit) {
    const std::string& text = GetParam().text;
    for (std::size_t split = 0; split <= text.size(); ++split) {
        CharsetDeclarationScan scan;
        scan.add(std::string_view(text).substr(0, split));
        scan.add(std::string_view(text).substr(split));
        EXPECT_EQ(scan.found(), GetParam().declares) << "split after " << split << " bytes";
        EXPECT_EQ(scan.namesUtf8(), GetParam().namesUtf8) << "split after " << split << " bytes";
    }
}

// Each view points at the loop's own copy of the byte, which is gone after that turn, so the scan
// must keep for itself what it needs of earlier bytes. The empty text leads to no add() at all
// here, which checks the answers of a scan that was given nothing.
TEST_P(CharsetDeclarations, areFoundByteByByte) {
    CharsetDeclarationScan scan;
    for (const char byte : GetParam().text) {
        scan.add(std::string_view(&byte, 1));
    }
    EXPECT_EQ(scan.found(), GetParam().declares);
    EXPECT_EQ(scan.namesUtf8(), GetParam().namesUtf8);
}

// In a meta tag the word charset is enough for found(), even as the value of another attribute,
// whereas content-type counts only together with http-equiv in the same tag. The runs of 60 bytes
// check that length alone misleads nothing: white space around the name is passed over, but
// "utf-8", 60 spaces and an "x" is a different name, as is "utf-8" followed by 60 hyphens.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharsetDeclarations,
    testing::Values(
        TextCase{"empty", "", false}, TextCase{"plainText", "charset=utf-8", false},
        TextCase{"otherTags", "<p>Text</p><a href=\"#B000\">H</a><br>", false},
        TextCase{"metaCharset", "<meta charset=\"utf-8\">", true, true},
        TextCase{"metaCharsetInCapitals", "<META CHARSET=ISO-8859-1>", true},
        TextCase{"metaCharsetAfterOtherAttributes", "<p><meta name=x charset=windows-1252>", true},
        TextCase{"httpEquivContentType",
                 "<META HTTP-EQUIV=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
                 true},
        TextCase{"httpEquivContentTypeWithoutCharset",
                 "<meta content=\"text/html\" http-equiv=\"content-type\">", true},
        TextCase{"otherHttpEquiv", "<meta http-equiv=\"refresh\" content=\"5\">", false},
        TextCase{"contentTypeWithoutHttpEquiv", "<meta name=\"content-type\">", false},
        TextCase{"metaWithoutCharset", "<meta name=\"author\" content=\"Ann\">", false},
        TextCase{"metaTagAcrossLines", "<meta\nname=x\ncharset=utf-8>", true, true},
        TextCase{"selfClosingMeta", "<meta/charset=utf-8/>", true, true},
        TextCase{"charsetInAnotherTag", "<div charset=utf-8>", false},
        TextCase{"charsetAfterTheMetaTagEnds", "<meta name=x>charset=utf-8>", false},
        TextCase{"wordsOfTwoMetaTags", "<meta http-equiv=x><meta name=content-type>", false},
        TextCase{"longerTagName", "<metadata charset=utf-8>", false},
        TextCase{"closingTag", "</meta charset=utf-8>", false},
        TextCase{"metaInsideAnotherTag", "<a <meta charset=utf-8>", false},
        TextCase{"metaAfterAStrayLessThan", "1 << 2 <<meta charset=utf-8>", true, true},
        TextCase{"metaWithinATagName", "<me<meta charset=utf-8>", false},
        TextCase{"declarationAfterLongText",
                 std::string(300, 'x') + "<h1>" + std::string(300, 'y') + "<meta charset=x>", true},
        // The name of the first declaration's character set.
        TextCase{"utf8InCapitalsWithoutQuotes", "<META CHARSET=UTF8>", true, true},
        TextCase{"utf8WithSpaces", "<meta charset = ' UTF-8 ' >", true, true},
        TextCase{"utf8InAContentType",
                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true,
                 true},
        TextCase{"utf8QuotedInAContentTypeBeforeHttpEquiv",
                 "<meta content=\"text/html;charset='UTF-8'\" http-equiv=content-type>", true,
                 true},
        TextCase{"firstDeclarationCounts", "<meta charset=windows-1252><meta charset=utf-8>", true,
                 false},
        TextCase{"laterDeclarationsDoNot", "<meta charset=utf-8><p><meta charset=latin1>", true,
                 true},
        TextCase{"charsetWordWithoutAName", "<meta name=\"charset\" content=\"utf-8\">", true,
                 false},
        TextCase{"nameOfAnotherWord", "<meta name=charsets charset=utf-8>", true, true},
        TextCase{"longerName", "<meta charset=utf-8x>", true, false},
        TextCase{"whiteSpaceInsideTheName", "<meta charset=\"utf-8" + std::string(60, ' ') + "x\">",
                 true, false},
        TextCase{
            "muchWhiteSpaceAroundTheName",
            "<meta charset=\"" + std::string(60, '\n') + "utf-8" + std::string(60, '\n') + "\">",
            true, true},
        TextCase{"nameLongerThanAny", "<meta charset=utf-8" + std::string(60, '-') + ">", true,
                 false},
        TextCase{"nameCutShortByTheTagsEnd", "<meta charset=\"utf-8>", true, false}),
    test::caseName);

}  // namespace
}  // namespace tessaril

/*
 * Runs a table of texts through withCharacterReferences() and compares the result with the text
 * expected in the page. Well-formed UTF-8 sequences outside ASCII become decimal references, while
 * ASCII and malformed bytes come out unchanged. The same rows check hasCharacterToReference(),
 * whose expected answer is not stored but follows from whether a row's two texts differ.
 */
#include "core/CharacterReferences.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string inPage;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is shown by its name and
// not as a dump of the struct's bytes.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class CharacterReferences : public testing::TestWithParam<TextCase> {};

TEST_P(CharacterReferences, nameEveryCharacterOutsideAscii) {
    EXPECT_EQ(withCharacterReferences(GetParam().text), GetParam().inPage);
    // Told without the copy, whether the copy differs.
    EXPECT_EQ(hasCharacterToReference(GetParam().text), GetParam().inPage != GetParam().text);
}

// The numbers are code points: C3 A9 carries the bits 3 and 0x29, so 3 * 64 + 41 = 233 and the
// text becomes "&#233;".
INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterReferences,
    testing::Values(
        TextCase{"empty", "", ""},
        TextCase{"asciiAsItIs", "Q&A <b>x</b> &amp; \r\n\t", "Q&A <b>x</b> &amp; \r\n\t"},
        TextCase{"twoBytes", "caf\xC3\xA9", "caf&#233;"},
        TextCase{"threeBytes",
                 "\xE2\x80\x93 \xE2\x82\xAC"
                 "2 \xE6\x9D\xB1",
                 "&#8211; &#8364;2 &#26481;"},
        TextCase{"fourBytes", "\xF0\x9F\x98\x80", "&#128512;"},
        TextCase{"replacementCharacterTyped", "\xEF\xBF\xBD", "&#65533;"},
        // Not UTF-8: left as it is, it may be the page's own encoding.
        TextCase{"latin1Byte", "caf\xE9!", "caf\xE9!"},
        TextCase{"sequenceCutShort", "\xE2\x82x\xC3", "\xE2\x82x\xC3"},
        TextCase{"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        TextCase{"overlong", "\xC0\xAF\xC3\xA9", "\xC0\xAF&#233;"},
        // Runs longer than the scan's words, on either side.
        TextCase{"longRunsAroundACharacter",
                 std::string(40, 'a') + "\xC3\xA9" + std::string(40, 'b'),
                 std::string(40, 'a') + "&#233;" + std::string(40, 'b')},
        TextCase{"longRunsAroundALatin1Byte", std::string(40, 'a') + "\xE9" + std::string(40, 'b'),
                 std::string(40, 'a') + "\xE9" + std::string(40, 'b')}),
    test::caseName);

}  // namespace
}  // namespace tessaril

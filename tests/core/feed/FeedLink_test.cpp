/*
 * Tests relativeLink, which turns a file name into a link by percent-encoding its bytes. One
 * parameterised test compares each name with the exact link expected, from plain names through URL
 * marks and control bytes to UTF-8.
 */
#include "core/feed/FeedLink.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct LinkCase {
    const char* name;
    std::string fileName;
    std::string link;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row shows its name instead of a
// dump of its bytes.
void PrintTo(const LinkCase& row, std::ostream* out) {
    *out << row.name;
}

class RelativeLink : public testing::TestWithParam<LinkCase> {};

TEST_P(RelativeLink, encodesEveryByteButLettersDigitsAndFourMarks) {
    EXPECT_EQ(relativeLink(GetParam().fileName), GetParam().link);
}

// The control-byte row passes a length of 5 because its first byte is NUL, where a C string would
// end. Encoding goes byte by byte and needs no valid UTF-8: C3 A9 becomes %C3%A9, and a lone E9
// becomes %E9.
INSTANTIATE_TEST_SUITE_P(
    FileNames, RelativeLink,
    testing::Values(
        LinkCase{"plainName", "Briefs.htm", "Briefs.htm"},
        LinkCase{"unreservedMarksKept", "a-b.c_d~e", "a-b.c_d~e"},
        LinkCase{"everyLetterAndDigitKept",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
        LinkCase{"space", "My Briefs.atom", "My%20Briefs.atom"},
        LinkCase{"colonThatWouldReadAsAScheme", "javascript:x.htm", "javascript%3Ax.htm"},
        LinkCase{"hashThatWouldStartAFragment", "a#b.htm", "a%23b.htm"},
        LinkCase{"questionMarkThatWouldStartAQuery", "a?b.htm", "a%3Fb.htm"},
        LinkCase{"percentItself", "100%.htm", "100%25.htm"},
        LinkCase{"markup", "\"<a>&'.htm", "%22%3Ca%3E%26%27.htm"},
        LinkCase{"slashesAndBackslashes", "a/b\\c", "a%2Fb%5Cc"},
        LinkCase{"plusAndEquals", "a+b=c", "a%2Bb%3Dc"},
        LinkCase{"controlBytes", std::string("\0\t\n\r\x7F", 5), "%00%09%0A%0D%7F"},
        LinkCase{"utf8InUppercaseHex", "Caf\xC3\xA9 \xE6\x9D\xB1.htm", "Caf%C3%A9%20%E6%9D%B1.htm"},
        LinkCase{"bytesThatAreNotUtf8", "\xE9\xFF", "%E9%FF"}, LinkCase{"empty", "", ""}),
    test::caseName);

}  // namespace
}  // namespace tessaril

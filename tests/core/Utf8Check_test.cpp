/*
 * Checks that Utf8Check accepts well-formed UTF-8 and rejects the rest, however the bytes are
 * handed over. The same rows go through three tests: in one piece, in two pieces cut at each
 * place, and byte by byte. A check gathers state over its add() calls, so each text needs a new
 * one, and isValid() is asked after the last piece.
 */
#include "core/Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct BytesCase {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const BytesCase& row, std::ostream* out) {
    *out << row.name;
}

bool checkedWhole(std::string_view bytes) {
    Utf8Check check;
    check.add(bytes);
    return check.isValid();
}

class Utf8Bytes : public testing::TestWithParam<BytesCase> {};

TEST_P(Utf8Bytes, areJudgedAsAWhole) {
    EXPECT_EQ(checkedWhole(GetParam().bytes), GetParam().valid);
}

TEST_P(Utf8Bytes, areJudgedTheSameWhereverTheyAreSplit) {
    const std::string& bytes = GetParam().bytes;
    // Cutting "\xE2\x82\xAC" after 1 byte leaves a lead byte whose two continuation bytes come
    // with the next add(). The first and last turns add an empty piece.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        Utf8Check check;
        check.add(std::string_view(bytes).substr(0, split));
        check.add(std::string_view(bytes).substr(split));
        EXPECT_EQ(check.isValid(), GetParam().valid) << "split after " << split << " bytes";
    }
}

TEST_P(Utf8Bytes, areJudgedTheSameByteByByte) {
    Utf8Check check;
    for (const char byte : GetParam().bytes) {
        // The view points at the loop variable and is good for this turn alone, so what a sequence
        // still needs has to live in the check.
        check.add(std::string_view(&byte, 1));
    }
    EXPECT_EQ(check.isValid(), GetParam().valid);
}

// The length given with "a\0b" keeps the bytes after the NUL. Runs of 'b' are joined on as
// separate strings because a 'b' written right after \xE9 would be read as another hex digit. The
// false rows sit just past the limits: E0 9F BF would be 0x7FF, which fits two bytes, and F4 90 80
// 80 would be 0x110000.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Bytes,
    testing::Values(
        BytesCase{"empty", "", true}, BytesCase{"ascii", "plain text", true},
        BytesCase{"nulIsACharacter", std::string("a\0b", 3), true},
        BytesCase{"twoBytes", "Caf\xC3\xA9", true}, BytesCase{"threeBytes", "\xE2\x82\xAC 5", true},
        BytesCase{"fourBytes", "\xF0\x9F\x8E\x89", true},
        BytesCase{"mixedNewsCopy",
                  "Caf\xC3\xA9 owner\xE2\x80\x99s \xE2\x80\x9Cquotes\xE2\x80\x9D \xE6\x9D\xB1",
                  true},
        BytesCase{"lowestOfEachLength", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", true},
        BytesCase{"highestCodePoint", "\xF4\x8F\xBF\xBF", true},
        BytesCase{"aroundTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", true},
        BytesCase{"multiByteAfterALongAsciiRun",
                  std::string(15, 'a') + "\xC3\xA9" + std::string(9, 'b'), true},
        BytesCase{"overlongTwoBytesC0", "\xC0\xAF", false},
        BytesCase{"overlongTwoBytesC1", "\xC1\xBF", false},
        BytesCase{"overlongThreeBytes", "\xE0\x9F\xBF", false},
        BytesCase{"overlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        BytesCase{"firstSurrogate", "\xED\xA0\x80", false},
        BytesCase{"lastSurrogate", "\xED\xBF\xBF", false},
        BytesCase{"pastHighestCodePoint", "\xF4\x90\x80\x80", false},
        BytesCase{"leadByteF5", "\xF5\x80\x80\x80", false}, BytesCase{"byteFF", "\xFF", false},
        BytesCase{"strayContinuation", "a\x80z", false},
        BytesCase{"continuationPastTheSequence", "\xC3\xA9\xA9", false},
        BytesCase{"unfinishedAtTheEnd", "\xE2\x82", false},
        BytesCase{"unfinishedBeforeAscii", "\xE2\x82z", false},
        BytesCase{"latin1AfterALongAsciiRun",
                  std::string(20, 'a') + "Caf\xE9" + std::string(20, 'b'), false}),
    test::caseName);

}  // namespace
}  // namespace tessaril

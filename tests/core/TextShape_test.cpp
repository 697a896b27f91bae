/*
 * Checks the scans that look through a text for bytes outside ASCII and for places where a tag may
 * start. Named rows state their answers outright, while the exhaustive test at the end compares
 * the scans with plain loops that look at one byte at a time. Those loops are the reference, so
 * they must stay simple and share no code with the scans.
 */
#include "core/TextShape.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaril {
namespace {

// The shape byte by byte, as the vector scan must find it.
TextShape shapeByteByByte(std::string_view text) {
    // The loop can only clear ascii and only set mayHoldAMetaTag, so it needs a fresh shape to
    // start with true and false.
    TextShape shape;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Where char is signed, '\xA9' is negative and would pass as below 0x80 without the cast.
        shape.ascii = shape.ascii && static_cast<unsigned char>(text[index]) < 0x80;
        // A '<' as the last byte counts too, because the letter after it is not known yet: "a<"
        // may hold a meta tag, "<p>" may not.
        shape.mayHoldAMetaTag =
            shape.mayHoldAMetaTag ||
            (text[index] == '<' &&
             (index + 1 == text.size() || text[index + 1] == 'm' || text[index + 1] == 'M'));
    }
    return shape;
}

struct ShapeCase {
    const char* name;
    std::string text;
    bool ascii;
    bool mayHoldAMetaTag;
};

void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

class TextShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(TextShapes, tellWhatTheScansMustReadCloser) {
    const TextShape shape = shapeOf(GetParam().text);
    EXPECT_EQ(shape.ascii, GetParam().ascii);
    EXPECT_EQ(shape.mayHoldAMetaTag, GetParam().mayHoldAMetaTag);
    EXPECT_EQ(mayHoldAMetaTag(GetParam().text), GetParam().mayHoldAMetaTag);
}

// Long enough to put the byte that matters far from the start or the end of a row's text.
const std::string kLong(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Shapes, TextShapes,
    testing::Values(
        ShapeCase{"empty", "", true, false},
        ShapeCase{"plainText", "<p>Plain text.</p>", true, false},
        ShapeCase{"metaTag", "<p><meta charset=utf-8>", true, true},
        ShapeCase{"upperCaseMeta", kLong + "<META>", true, true},
        ShapeCase{"lessThanAtTheEnd", kLong + "<", true, true},
        ShapeCase{"lessThanBeforeOtherLetter", kLong + "<p>" + kLong, true, false},
        ShapeCase{"highByteAtTheStart", "\xC3\xA9" + kLong, false, false},
        ShapeCase{"highByteAtTheEnd", kLong + "\xC3\xA9", false, false},
        ShapeCase{"highByteAfterAMetaTag", "<meta>" + kLong + "\xE2\x82\xAC" + kLong, false, true},
        ShapeCase{"metaTagAfterAHighByte", "\xE2\x82\xAC" + kLong + "<meta>" + kLong, false, true}),
    [](const testing::TestParamInfo<ShapeCase>& row) { return row.param.name; });

// Where a tag with `letter` may start, byte by byte, as findTagStart() must
// find it.
std::size_t tagStartByteByByte(std::string_view text, char letter) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Setting bit 0x20 turns 'T' (0x54) into 't' (0x74), so `letter` must be given in lower
        // case.
        if (text[index] == '<' &&
            (index + 1 == text.size() || (text[index + 1] | 0x20) == letter)) {
            return index;
        }
    }
    return std::string_view::npos;
}

// A "<m", a "<T" and a byte outside ASCII at every place in texts from one
// byte to past a group of four blocks, where the whole blocks and groups end
// and the overlapping last block starts.
TEST(TextShape, findsEachByteWhereverItIs) {
    // Sizes 1 to 168 with each position in them make 14196 pairs, and three texts for each.
    for (std::size_t size = 1; size <= 168; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            std::string meta(size, 'a');
            meta[at] = '<';
            std::string title = meta;
            // With '<' in the last place there is no room for a letter, so both texts end in a
            // bare '<', which still counts as a possible start.
            if (at + 1 < size) {
                meta[at + 1] = 'm';
                title[at + 1] = 'T';
            }
            std::string high(size, 'a');
            high[at] = '\xA9';
            for (const std::string& text : {meta, title, high}) {
                const TextShape expected = shapeByteByByte(text);
                const TextShape shape = shapeOf(text);
                EXPECT_EQ(shape.ascii, expected.ascii) << size << " " << at;
                EXPECT_EQ(shape.mayHoldAMetaTag, expected.mayHoldAMetaTag) << size << " " << at;
                EXPECT_EQ(mayHoldAMetaTag(text), expected.mayHoldAMetaTag) << size << " " << at;
                // For size 3 and place 1, "a<T" gives 1 and "a<m" gives npos. At place 2 both are
                // "aa<" and give 2.
                EXPECT_EQ(findTagStart(text, 't'), tagStartByteByByte(text, 't'))
                    << size << " " << at;
            }
        }
    }
}

}  // namespace
}  // namespace tessaril

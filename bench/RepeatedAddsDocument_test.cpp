/*
 * Checks the generated benchmark documents against the merge itself. One document is built twice,
 * by the direct writer and by merging brief after brief into the growing text, and the bytes must
 * be equal, so a change of layout on one side alone fails here. The other tests pin the size and
 * repeatability of the sample briefs and the shape of the page of short lines.
 */
#include "RepeatedAddsDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ManyShortLinesDocument.h"
#include "core/mergeBrief.h"
#include "support/Files.h"
#include "support/MemoryDocument.h"

namespace tessaril {
namespace {

std::string generated(std::size_t briefCount, const RepeatedAddsDocument::Briefs& briefs) {
    StringSink sink;
    RepeatedAddsDocument::write(briefCount, briefs, sink);
    return sink.text();
}

// Each pass reads the text the pass before left and replaces it only once the merge has returned;
// the first brief goes into an empty text.
std::string mergedOneByOne(std::size_t briefCount, const RepeatedAddsDocument::Briefs& briefs) {
    std::string document;
    for (std::size_t index = 0; index < briefCount; ++index) {
        StringLineSource source(document);
        StringSink sink;
        mergeBrief(source, sink, briefs(index));
        document = sink.text();
    }
    return document;
}

// Short briefs, so that numbers past 999 are reached quickly; the story keeps
// a blank line between paragraphs now and then, as the sample briefs do.
Brief tinyBrief(std::size_t index) {
    return {std::to_string(index), "B", index % 3 == 0 ? "S\r\n\r\nT" : "S\r\nT"};
}

struct DocumentCase {
    const char* name;
    std::size_t briefCount;
    RepeatedAddsDocument::Briefs briefs;
};

void PrintTo(const DocumentCase& row, std::ostream* out) {
    *out << row.name;
}

class GeneratedDocuments : public testing::TestWithParam<DocumentCase> {};

TEST_P(GeneratedDocuments, matchTheMergeRunOncePerBrief) {
    const DocumentCase& row = GetParam();
    EXPECT_TRUE(test::sameBytes(generated(row.briefCount, row.briefs),
                                mergedOneByOne(row.briefCount, row.briefs)));
}

// With 0 briefs both sides stay empty. The small counts cover line ends being used up: the first
// link still has two with 2 briefs, one with 3 and none with 4. 1003 briefs reach index 1002, past
// the step from three digits to four.
INSTANTIATE_TEST_SUITE_P(
    Counts, GeneratedDocuments,
    testing::Values(
        DocumentCase{"none", 0, SampleBriefs::typed}, DocumentCase{"one", 1, SampleBriefs::typed},
        DocumentCase{"two", 2, SampleBriefs::typed}, DocumentCase{"three", 3, SampleBriefs::typed},
        DocumentCase{"four", 4, SampleBriefs::typed}, DocumentCase{"five", 5, SampleBriefs::typed},
        DocumentCase{"six", 6, SampleBriefs::typed}, DocumentCase{"fifty", 50, SampleBriefs::typed},
        DocumentCase{"pastNineHundredNinetyNine", 1003, tinyBrief}),
    [](const testing::TestParamInfo<DocumentCase>& row) { return row.param.name; });

TEST(SampleBriefs, averageAboutSixHundredBytesOnDisk) {
    const std::size_t briefCount = RepeatedAddsDocument::briefCountForSize(60'000'000);
    // Between 80,000 and 120,000 briefs in 60,000,000 bytes means 750 down to 500 bytes each.
    EXPECT_GT(briefCount, 80'000u);
    EXPECT_LT(briefCount, 120'000u);
}

TEST(SampleBriefs, areTheSameOnEveryRunAndDifferFromEachOther) {
    EXPECT_EQ(SampleBriefs::typed(7).story, SampleBriefs::typed(7).story);
    EXPECT_NE(SampleBriefs::typed(7).story, SampleBriefs::typed(8).story);
    EXPECT_NE(SampleBriefs::typed(4).story.find("\r\n\r\n"), std::string::npos);
}

// The page made by hand: its size as asked, every line short, and one that an
// Add keeps whole, with the new brief placed by its marker lines.
TEST(ManyShortLinesDocument, isAPageOfShortLinesThatAnAddTakes) {
    StringSink page;
    ManyShortLinesDocument::write(200'000, page);
    const std::string& text = page.text();
    const auto onDisk =
        text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // The writer stops after the first section that reaches the size asked for, so it overshoots
    // by less than one section.
    EXPECT_GE(onDisk, 200'000U);
    EXPECT_LT(onDisk, 201'000U);
    std::size_t longest = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further line end, find gives npos; the clamp to the size then ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    EXPECT_LT(longest, 400U);
    StringLineSource source(text);
    StringSink merged;
    mergeBrief(source, merged, SampleBriefs::typed(1));
    EXPECT_NE(merged.text().find("<a href=\"#B001\">"), std::string::npos);
    EXPECT_NE(merged.text().find("<a name=\"B001\">"), std::string::npos);
}

}  // namespace
}  // namespace tessaril

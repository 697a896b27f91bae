#include "RepeatedAddsDocument.h"

#include <gtest/gtest.h>

#include "briefs/MemoryDocument.h"
#include "briefs/mergeBrief.h"
#include "support/Files.h"

namespace tessaril {
namespace {

std::string generated(std::size_t briefCount, const RepeatedAddsDocument::Briefs& briefs) {
    StringSink sink;
    RepeatedAddsDocument::write(briefCount, briefs, sink);
    return sink.text();
}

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
    EXPECT_GT(briefCount, 80'000u);
    EXPECT_LT(briefCount, 120'000u);
}

TEST(SampleBriefs, areTheSameOnEveryRunAndDifferFromEachOther) {
    EXPECT_EQ(SampleBriefs::typed(7).story, SampleBriefs::typed(7).story);
    EXPECT_NE(SampleBriefs::typed(7).story, SampleBriefs::typed(8).story);
    EXPECT_NE(SampleBriefs::typed(4).story.find("\r\n\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tessaril

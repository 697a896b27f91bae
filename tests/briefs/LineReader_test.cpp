#include "briefs/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "briefs/BriefsDocument.h"
#include "briefs/MemoryText.h"
#include "briefs/markUpBrief.h"
#include "support/Files.h"

namespace tessaril {
namespace {

// The lines of a text ("\n" line ends) in pieces of at most `pieceSize`
// bytes, as a file read through a small buffer gives them; with
// `emptyPieces`, an empty piece comes before every other one as well.
class PiecewiseSource : public LineSource {
public:
    PiecewiseSource(std::string_view text, std::size_t pieceSize, bool emptyPieces = false)
        : rest_(text), pieceSize_(pieceSize), emptyPieces_(emptyPieces) {}

    bool readLine(std::string&) override {
        ADD_FAILURE() << "the merge reads whole lines";
        return false;
    }

    bool readPiece(LinePiece& piece, std::string&) override {
        if (rest_.empty() && !insideLine_) {
            return false;
        }
        if (emptyPieces_ && (emptyNext_ = !emptyNext_)) {
            piece = {{}, false};
            insideLine_ = true;
            return true;
        }
        const std::size_t lineEnd = std::min(rest_.find('\n'), rest_.size());
        const std::size_t size = std::min(lineEnd, pieceSize_);
        piece = {rest_.substr(0, size), size == lineEnd};
        rest_.remove_prefix(size == lineEnd ? std::min(lineEnd + 1, rest_.size()) : size);
        insideLine_ = !piece.endsLine;
        return true;
    }

private:
    std::string_view rest_;
    const std::size_t pieceSize_;
    const bool emptyPieces_;
    bool emptyNext_ = false;
    bool insideLine_ = false;
};

// Keeps what it is given, and the longest single write.
class RecordingSink : public TextSink {
public:
    void write(std::string_view text) override {
        text_.append(text);
        longestWrite_ = std::max(longestWrite_, text.size());
    }
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] std::size_t longestWrite() const { return longestWrite_; }

private:
    std::string text_;
    std::size_t longestWrite_ = 0;
};

std::vector<std::string> linesRead(LineSource& source, std::size_t startLength) {
    std::vector<std::string> lines;
    LineReader reader(source, startLength);
    while (reader.nextLine()) {
        std::string line(reader.start());
        for (std::string_view piece; reader.readRest(piece);) {
            line.append(piece);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(LineReader, givesEveryLineWholeFromAnyPieces) {
    const std::string text = "first line\n\nx\nlonger than the start\nlast without end";
    const std::vector<std::string> expected = {"first line", "", "x", "longer than the start",
                                               "last without end"};
    for (const std::size_t pieceSize : {1, 2, 3, 7, 100}) {
        PiecewiseSource source(text, pieceSize);
        EXPECT_EQ(linesRead(source, 7), expected) << "pieces of " << pieceSize;
        PiecewiseSource withEmptyPieces(text, pieceSize, true);
        EXPECT_EQ(linesRead(withEmptyPieces, 7), expected) << "with empty pieces";
    }
}

TEST(LineReader, startsEachLineWithAtLeastTheStartLength) {
    PiecewiseSource source("abcdefghij\nabc\n", 2);
    LineReader reader(source, 5);
    ASSERT_TRUE(reader.nextLine());
    EXPECT_GE(reader.start().size(), 5u);
    EXPECT_TRUE(std::string_view("abcdefghij").starts_with(reader.start()));
    EXPECT_FALSE(reader.startIsWholeLine());
    ASSERT_TRUE(reader.nextLine());  // skips the rest of the first line
    EXPECT_EQ(reader.start(), "abc");
    EXPECT_TRUE(reader.startIsWholeLine());
    EXPECT_FALSE(reader.nextLine());
}

TEST(LineReader, extendsTheStartOnRequestAndGoesOnAfterIt) {
    PiecewiseSource source("0123456789abcdef\n", 3);
    LineReader reader(source, 2);
    ASSERT_TRUE(reader.nextLine());
    EXPECT_EQ(reader.extendStart(8).substr(0, 8), "01234567");
    std::string rest;
    for (std::string_view piece; reader.readRest(piece);) {
        rest.append(piece);
    }
    EXPECT_EQ(std::string(reader.start()) + rest, "0123456789abcdef");
    EXPECT_EQ(reader.extendStart(100), reader.start());
}

std::string marker(std::string_view number) {
    return "<!-- " + std::string(number) + " DO NOT EDIT THIS LINE! -->";
}

void mergeBrief(LineSource& source, TextSink& sink) {
    std::string headline = "H", byline = "B", story = "S\r\nT";
    markUpBrief(headline, byline, story);
    BriefsDocument::mergeBrief(source, sink, BriefFragments{headline, byline, story});
}

std::string mergedWhole(std::string_view document) {
    StringLineSource source(document);
    StringSink sink;
    mergeBrief(source, sink);
    return sink.text();
}

std::string mergedInPieces(std::string_view document, std::size_t pieceSize, bool emptyPieces) {
    PiecewiseSource source(document, pieceSize, emptyPieces);
    StringSink sink;
    mergeBrief(source, sink);
    return sink.text();
}

struct DocumentCase {
    const char* name;
    std::string document;
};

void PrintTo(const DocumentCase& row, std::ostream* out) {
    *out << row.name;
}

class MergeInPieces : public testing::TestWithParam<DocumentCase> {};

TEST_P(MergeInPieces, givesTheSameDocumentAsWholeLines) {
    const std::string expected = mergedWhole(GetParam().document);
    for (const std::size_t pieceSize : {1, 2, 5, 6, 7, 8, 40}) {
        for (const bool emptyPieces : {false, true}) {
            EXPECT_TRUE(test::sameBytes(mergedInPieces(GetParam().document, pieceSize, emptyPieces),
                                        expected))
                << "pieces of " << pieceSize << (emptyPieces ? ", with empty pieces" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, MergeInPieces,
    testing::Values(
        DocumentCase{"empty", ""},
        DocumentCase{"written", "<link rel>\n<body>\n\n\nold link<br>\n" + marker("004") +
                                    "\n\nold body\n" + marker("004") + "\n</body>"},
        DocumentCase{"textWithoutMarkers", "Hello\nWorld\n\n\n"},
        DocumentCase{"headAndFootLines",
                     "<link rel=\"x\">\n<body>\n</body></html>\n<BODY>\n</body\n<link"},
        DocumentCase{"shortComments", "<!--\n<!--5\n<!-- x1\n<!--x7"},
        DocumentCase{"markerNumbers", marker("1000") + "\n" + marker("099") + "\n" +
                                          marker("99999999999999999999") + "\n<!-- 7"},
        DocumentCase{"writtenFormThenMore",
                     marker("1000") + "x\n" + marker("1000") + " \n" + marker("0001")},
        DocumentCase{"longComments", "<!-- 2000 was a year " + std::string(300, 'y') +
                                         "\n<!-- 1000 years\n<!-- 12345678901234567890"},
        DocumentCase{"longCarriedLines", std::string(500, 'a') + "\n\n" + std::string(77, 'b') +
                                             "\n" + marker("001") + "\n" + std::string(300, 'c')}),
    [](const testing::TestParamInfo<DocumentCase>& row) { return row.param.name; });

TEST(MergeInPieces, passesALongLineOnPieceByPiece) {
    const std::string document = "<body>\n" + std::string(1'000'000, 'x') + "\n" + marker("005") +
                                 "\n" + marker("005") + "\n";
    PiecewiseSource source(document, 4096);
    RecordingSink sink;
    mergeBrief(source, sink);
    EXPECT_TRUE(test::sameBytes(sink.text(), mergedWhole(document)));
    EXPECT_LE(sink.longestWrite(), 4096u);
}

}  // namespace
}  // namespace tessaril

/*
 * Checks that lines come out whole however their source cuts them up, first from LineReader alone
 * and then through mergeBrief(), which takes its input from a LineSource. Test sources hand out a
 * text in pieces of a chosen size, if wanted with empty pieces in between, and a recording sink
 * gathers what the merge puts out. That output is compared with the result of
 * test::mergedInMemory() for the same document. The last tests also bound the longest run handed
 * on at once, so that a line of a million bytes is not held whole.
 */
#include "core/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "core/mergeBrief.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MemoryDocument.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

// Another source's pieces with an empty piece before each of them, which a
// reader must take as nothing more of the line.
class WithEmptyPieces : public LineSource {
public:
    // Only a reference is kept, so the source must outlive this wrapper.
    explicit WithEmptyPieces(LineSource& source) : source_(source) {}

    // Calls alternate: the first fetches a real piece, holds it back and gives an empty one, the
    // second gives the piece held. Pieces A and B thus come out as empty, A, empty, B, and then
    // the end. Fetching first means that the end is reported at once, without an empty piece
    // before it.
    bool readPiece(LinePiece& piece) override {
        if (pending_) {
            pending_ = false;
            piece = next_;
            return true;
        }
        if (!source_.readPiece(next_)) {
            return false;
        }
        pending_ = true;
        piece = {{}, false, {}};
        return true;
    }

    // A piece still held back must be forgotten, or it would come out first after the rewind,
    // ahead of the source's real first piece.
    void rewind() override {
        source_.rewind();
        pending_ = false;
    }

private:
    LineSource& source_;
    LinePiece next_;
    bool pending_ = false;
};

// Keeps what it is given and the longest single run carried over.
class RecordingSink : public DocumentSink {
public:
    // Inserted and carried-over text go into one string in the order they arrive, but only
    // carried-over runs count towards the longest.
    void insert(std::string_view text) override { text_.append(text); }
    void carryOver(std::string_view bytes) override {
        text_.append(bytes);
        longestRun_ = std::max(longestRun_, bytes.size());
    }
    // The longest run is kept, so the bound checked at the end also covers runs handed on before a
    // restart.
    void startOver() override { text_.clear(); }
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] std::size_t longestRun() const { return longestRun_; }

private:
    std::string text_;
    std::size_t longestRun_ = 0;
};

// Puts each line together from its start, which is copied before anything more is read, and the
// rest that readRest() gives until it returns false.
std::vector<std::string> linesRead(LineSource& source, std::size_t startLength) {
    std::vector<std::string> lines;
    LineReader reader(source, startLength);
    while (reader.nextLine()) {
        std::string line(reader.start());
        for (LinePiece piece; reader.readRest(piece);) {
            line.append(piece.text);
        }
        lines.push_back(line);
    }
    return lines;
}

// A start length of 7 lies between the short lines, which fit in the start, and the longer ones,
// which need readRest(). The text also has an empty line and a last line without a line feed, and
// both count as lines.
TEST(LineReader, givesEveryLineWholeFromAnyPieces) {
    const std::string text = "first line\n\nx\nlonger than the start\nlast without end";
    const std::vector<std::string> expected = {"first line", "", "x", "longer than the start",
                                               "last without end"};
    for (const std::size_t pieceSize : {1U, 2U, 3U, 7U, 100U}) {
        StringLineSource source(text, pieceSize);
        EXPECT_EQ(linesRead(source, 7), expected) << "pieces of " << pieceSize;
        StringLineSource again(text, pieceSize);
        WithEmptyPieces withEmptyPieces(again);
        EXPECT_EQ(linesRead(withEmptyPieces, 7), expected) << "with empty pieces";
    }
}

TEST(LineReader, startsEachLineWithAtLeastTheStartLength) {
    StringLineSource source("abcdefghij\nabc\n", 2);
    LineReader reader(source, 5);
    ASSERT_TRUE(reader.nextLine());
    // At least, not exactly: pieces of 2 bytes do not add up to 5, so the start may run over, to 6
    // for instance.
    EXPECT_GE(reader.start().size(), 5u);
    EXPECT_TRUE(std::string_view("abcdefghij").starts_with(reader.start()));
    EXPECT_FALSE(reader.startIsWholeLine());
    ASSERT_TRUE(reader.nextLine());  // skips the rest of the first line
    EXPECT_EQ(reader.start(), "abc");
    EXPECT_TRUE(reader.startIsWholeLine());
    EXPECT_FALSE(reader.nextLine());
}

TEST(LineReader, extendsTheStartOnRequestAndGoesOnAfterIt) {
    StringLineSource source("0123456789abcdef\n", 3);
    LineReader reader(source, 2);
    ASSERT_TRUE(reader.nextLine());
    // The start may grow past the 8 bytes asked for, so only its first 8 are compared.
    EXPECT_EQ(reader.extendStart(8).substr(0, 8), "01234567");
    std::string rest;
    for (LinePiece piece; reader.readRest(piece);) {
        rest.append(piece.text);
    }
    EXPECT_EQ(std::string(reader.start()) + rest, "0123456789abcdef");
    // With the line read to its end there is nothing to extend by, so the start comes back as it
    // was.
    EXPECT_EQ(reader.extendStart(100), reader.start());
}

using test::markerLine;

const Brief kBrief{"H", "B", "S\r\nT"};

std::string mergedInPieces(std::string_view document, std::size_t pieceSize, bool emptyPieces) {
    StringLineSource pieces(document, pieceSize);
    WithEmptyPieces withEmptyPieces(pieces);
    RecordingSink sink;
    // The cast gives both branches the type LineSource; the conditional operator finds no common
    // type for the two classes by itself.
    mergeBrief(emptyPieces ? static_cast<LineSource&>(withEmptyPieces) : pieces, sink, kBrief);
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
    // The expected document is computed, not written out, so these rows prove that the cutting
    // makes no difference, not that the merged document itself is right.
    const std::string expected = test::mergedInMemory(GetParam().document, kBrief);
    // Pieces of 1 byte put a cut at every place in a line, while pieces of 40 leave many short
    // lines whole.
    for (const std::size_t pieceSize : {1U, 2U, 5U, 6U, 7U, 8U, 40U}) {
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
        DocumentCase{"written", "<link rel>\n<body>\n\n\nold link<br>\n" + markerLine("004") +
                                    "\n\nold body\n" + markerLine("004") + "\n</body>"},
        DocumentCase{"textWithoutMarkers", "Hello\nWorld\n\n\n"},
        DocumentCase{"headAndFootLines",
                     "<link rel=\"x\">\n<body>\n</body></html>\n<BODY>\n</body\n</HTML>\n<link>"},
        DocumentCase{"shortComments", "<!--\n<!--5\n<!-- x1\n<!--x7\n<!--x7"},
        DocumentCase{"markerNumbers", markerLine("1000") + "\n" + markerLine("099") + "\n" +
                                          markerLine("99999999999999999999") + "\n<!-- 7"},
        DocumentCase{"writtenFormThenMore",
                     markerLine("1000") + "x\n" + markerLine("1000") + " \n" + markerLine("0001")},
        DocumentCase{"longComments", "<!-- 2000 was a year " + std::string(300, 'y') +
                                         "\n<!-- 1000 years\n<!-- 12345678901234567890"},
        DocumentCase{"longCarriedLines", std::string(500, 'a') + "\n\n" + std::string(77, 'b') +
                                             "\n" + markerLine("001") + "\n" +
                                             std::string(300, 'c') + "\n" + markerLine("001")},
        DocumentCase{"usersPage",
                     "\xEF\xBB\xBF\n  <!DOCTYPE html>\n<HEAD>\n<title>T</title></head>\n<ul>\n"
                     "<!-- x -->\n  " +
                         markerLine("041") + "  \n</ul>\n" + markerLine("041") + "\n</html>"},
        DocumentCase{"usersPageWithLongLines", "<!doctype html>\n<head>\n" + std::string(300, 'h') +
                                                   "</head>\n<ol>" + std::string(200, 'o') + "\n" +
                                                   markerLine("7") + "\n" + std::string(300, 'b') +
                                                   "\n" + markerLine("7")}),
    test::caseName);

// Before its first marker line, a line of a page of the user's own is looked
// at up to 64 KiB, and only so much of it is held.
TEST(MergeInPieces, passesALongLineOfAUsersPageOnPieceByPiece) {
    // One long line stands before the first marker line and one after it, so both ways of reading
    // a line are used.
    const std::string document = "<!DOCTYPE html>\n<head>\n" + std::string(1'000'000, 'x') +
                                 "</head>\n" + markerLine("005") + "\n" +
                                 std::string(1'000'000, 'y') + "\n" + markerLine("005") + "\n";
    StringLineSource source(document, 4096);
    RecordingSink sink;
    mergeBrief(source, sink, kBrief, "f.atom");
    EXPECT_TRUE(test::sameBytes(
        sink.text(),
        test::mergedInMemory(document, kBrief, std::numeric_limits<std::size_t>::max(), "f.atom")));
    // 65536 bytes that may be held while the line is looked at, plus one piece of 4096 that goes
    // over that limit, make 69632.
    EXPECT_LE(sink.longestRun(), (64u << 10) + 4096u);
}

TEST(MergeInPieces, passesALongLineOnPieceByPiece) {
    const std::string document = "<body>\n" + std::string(1'000'000, 'x') + "\n" +
                                 markerLine("005") + "\n" + markerLine("005") + "\n";
    StringLineSource source(document, 4096);
    RecordingSink sink;
    mergeBrief(source, sink, kBrief);
    EXPECT_TRUE(test::sameBytes(sink.text(), test::mergedInMemory(document, kBrief)));
    // Nothing is gathered up here, so no run is longer than one piece; a million bytes then need
    // at least 245 runs, as 244 * 4096 is only 999424.
    EXPECT_LE(sink.longestRun(), 4096u);
}

}  // namespace
}  // namespace tessaril

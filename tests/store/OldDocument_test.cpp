#include "store/OldDocument.h"

#include <gtest/gtest.h>

#include <vector>

#include "TextFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class OldDocumentTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string path = folder.file("text.txt");

    std::vector<std::string> linesOf(std::string_view bytes) {
        test::writeBytes(path, bytes);
        test::DocumentToRead file(path);
        std::vector<std::string> lines;
        std::string line = "not emptied";
        while (test::readLine(file.document, line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(line, "");
        return lines;
    }
};

using Lines = std::vector<std::string>;

TEST_F(OldDocumentTest, readsLinesWithoutTheirLineEnds) {
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("only"), Lines{"only"});
    EXPECT_EQ(linesOf("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\n\nb"), (Lines{"a", "", "b"}));
}

TEST_F(OldDocumentTest, keepsEveryByteButTheCarriageReturnOfALineEnd) {
    EXPECT_EQ(linesOf(std::string("a\0b\xFF\rc\r\r\nd\r", 11)),
              (Lines{std::string("a\0b\xFF\rc\r", 7), "d\r"}));
}

// A page of the user's own is kept with its line ends, whichever they are.
TEST_F(OldDocumentTest, tellsEachLineEndAsItWas) {
    const std::string firstLines = "crlf\r\nlf\n\r\nlo\rne\r\n";
    // Its carriage return is the last byte of the first 128 KiB read.
    const std::string longLine((1 << 17) - 1 - firstLines.size(), 'x');
    test::writeBytes(path, firstLines + longLine + "\r\nlast");
    test::DocumentToRead file(path);
    std::vector<std::string> lineEnds;
    for (LinePiece piece; file.document.readPiece(piece);) {
        if (piece.endsLine) {
            lineEnds.emplace_back(piece.lineEnd);
        } else {
            EXPECT_EQ(piece.lineEnd, "");
        }
    }
    EXPECT_EQ(lineEnds, (Lines{"\r\n", "\n", "\r\n", "\r\n", "\r\n", ""}));
}

TEST_F(OldDocumentTest, readsALineLongerThanItsBufferWhole) {
    // The carriage return falls at the end of the first buffer, its line feed
    // at the start of the next.
    const std::string longLine((1 << 20) - 1, 'x');
    EXPECT_EQ(linesOf(longLine + "\r\nnext"), (Lines{longLine, "next"}));
    EXPECT_EQ(linesOf(std::string(3 << 20, 'y')), Lines{std::string(3 << 20, 'y')});
}

TEST_F(OldDocumentTest, readsFromTheStartAgain) {
    test::writeBytes(path, "first line\r\nsecond line\r\n");
    test::DocumentToRead file(path);
    std::string line;
    ASSERT_TRUE(test::readLine(file.document, line));
    ASSERT_TRUE(test::readLine(file.document, line));
    file.document.rewind();
    LinePiece piece;
    ASSERT_TRUE(file.document.readPiece(piece));
    EXPECT_EQ(piece.text, "first line");
    ASSERT_TRUE(file.document.readPiece(piece));
    EXPECT_EQ(piece.text, "second line");
}

TEST_F(OldDocumentTest, reportsAFailedReadOfAFolder) {
    test::DocumentToRead file(folder.path());
    std::string line;
    try {
        (void)test::readLine(file.document, line);
        ADD_FAILURE() << "a folder read as text";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
    }
}

}  // namespace
}  // namespace tessaril

/*
 * Checks reading and writing of text files whose lines end in CR LF on disk and in a bare line
 * feed in memory. The read tests put exact bytes on disk and collect the lines; the write test
 * goes the other way and compares the bytes. The rest covers opening, rewinding and failures,
 * which arrive as std::system_error.
 */
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class TextFileTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    // Built from `folder`, so it has to be declared after it.
    std::string path = folder.file("text.txt");

    std::vector<std::string> linesOf(std::string_view bytes) {
        test::writeBytes(path, bytes);
        TextFile file;
        file.open(path, TextFile::Mode::Read);
        std::vector<std::string> lines;
        // Starts out filled so that the check after the loop proves the last, failing read emptied
        // it, even for an empty file, where no read succeeds.
        std::string line = "not emptied";
        while (file.readLine(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(line, "");
        return lines;
    }
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, readsLinesWithoutTheirLineEnds) {
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("only"), Lines{"only"});
    EXPECT_EQ(linesOf("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\n\nb"), (Lines{"a", "", "b"}));
}

TEST_F(TextFileTest, keepsEveryByteButTheCarriageReturnOfALineEnd) {
    // The length is given because the text holds a zero byte, where a plain literal would end. Of
    // the two carriage returns before the line feed only the second is dropped, and the one after
    // "d" stays since no line feed follows.
    EXPECT_EQ(linesOf(std::string("a\0b\xFF\rc\r\r\nd\r", 11)),
              (Lines{std::string("a\0b\xFF\rc\r", 7), "d\r"}));
}

TEST_F(TextFileTest, readsALineLongerThanItsBufferWhole) {
    // The carriage return falls at the end of the first buffer, its line feed
    // at the start of the next.
    const std::string longLine((1 << 20) - 1, 'x');
    EXPECT_EQ(linesOf(longLine + "\r\nnext"), (Lines{longLine, "next"}));
    EXPECT_EQ(linesOf(std::string(3 << 20, 'y')), Lines{std::string(3 << 20, 'y')});
}

TEST_F(TextFileTest, writesLineFeedsAsCarriageReturnLineFeed) {
    TextFile file;
    file.open(path, TextFile::Mode::CreateWrite);
    // Each line feed gains a carriage return whatever precedes it, so "two\r\n" lands on disk as
    // "two\r\r\n".
    file.writeText("one\ntwo\r\n");
    file.writeText(std::string_view("\0three\n", 7));
    file.close();
    EXPECT_TRUE(
        test::sameBytes(test::readBytes(path), std::string("one\r\ntwo\r\r\n\0three\r\n", 19)));
}

TEST_F(TextFileTest, opensAsEachModeSays) {
    TextFile reader;
    try {
        reader.open(path, TextFile::Mode::Read);
        ADD_FAILURE() << "a missing file opened for reading";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(std::string(error.what()), "Cannot open " + path + ": " + error.code().message());
    }
    // A failed open for reading must not leave an empty file behind.
    EXPECT_FALSE(test::fileExists(path));

    test::writeBytes(path, "old content");
    TextFile writer;
    writer.open(path, TextFile::Mode::CreateWrite);
    writer.close();
    EXPECT_EQ(test::readBytes(path), "");
}

TEST_F(TextFileTest, readsFromTheStartAgain) {
    test::writeBytes(path, "first line\r\nsecond line\r\n");
    TextFile file;
    file.open(path, TextFile::Mode::Read);
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    ASSERT_TRUE(file.readLine(line));
    // Both lines have been read by now, so the pieces below can only come from a fresh start.
    file.rewind();
    LinePiece piece;
    ASSERT_TRUE(file.readPiece(piece));
    EXPECT_EQ(piece.text, "first line");
    ASSERT_TRUE(file.readPiece(piece));
    EXPECT_EQ(piece.text, "second line");
}

TEST_F(TextFileTest, reportsAFailedReadOfAFolder) {
    TextFile file;
    // Opening a folder for reading succeeds; only the read fails. The open stays outside the try
    // so that an error there fails the test.
    file.open(folder.path(), TextFile::Mode::Read);
    std::string line;
    try {
        (void)file.readLine(line);
        ADD_FAILURE() << "a folder read as text";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
    }
}

}  // namespace
}  // namespace tessaril

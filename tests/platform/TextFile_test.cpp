/*
 * Checks how text passes between strings and disk: line ends are taken off on reading and written
 * as carriage return and line feed, and the open modes differ in what they create, keep or empty.
 * Reading tests write raw bytes and collect the lines; writing tests close the file and compare
 * its raw bytes.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class TextFileTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string path = folder.file("text.txt");

    std::vector<std::string> linesOf(std::string_view bytes) {
        test::writeBytes(path, bytes);
        TextFile file;
        EXPECT_TRUE(file.open(path, TextFile::Mode::Read));
        std::vector<std::string> lines;
        // Starts with text so that an empty file, which never enters the loop, still shows that
        // the failing read clears the string.
        std::string line = "not emptied";
        while (file.readString(line)) {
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
    // The length is given because of the zero byte. Of the 11 bytes, the first line keeps seven,
    // with a carriage return in its middle and one at its end; only the eighth byte goes with the
    // line feed. The last line has no line feed, so its carriage return stays.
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
    ASSERT_TRUE(file.open(path, TextFile::Mode::CreateWrite));
    // A line feed gets its carriage return even when one stands before it, so the second line ends
    // in two carriage returns and a line feed.
    file.writeString("one\ntwo\r\n");
    file.writeString(std::string_view("\0three\n", 7));
    file.close();
    EXPECT_TRUE(
        test::sameBytes(test::readBytes(path), std::string("one\r\ntwo\r\r\n\0three\r\n", 19)));
}

TEST_F(TextFileTest, opensAsEachModeSays) {
    TextFile reader;
    EXPECT_FALSE(reader.open(path, TextFile::Mode::Read));
    EXPECT_EQ(reader.openError(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(test::fileExists(path));

    TextFile keeper;
    ASSERT_TRUE(keeper.open(path, TextFile::Mode::ReadWriteCreate));
    keeper.close();
    EXPECT_EQ(test::readBytes(path), "");

    test::writeBytes(path, "old content");
    ASSERT_TRUE(keeper.open(path, TextFile::Mode::ReadWriteCreate));
    keeper.close();
    EXPECT_EQ(test::readBytes(path), "old content");

    TextFile writer;
    ASSERT_TRUE(writer.open(path, TextFile::Mode::CreateWrite));
    writer.close();
    EXPECT_EQ(test::readBytes(path), "");
}

TEST_F(TextFileTest, rewritesFromTheStartAndCutsWhereTheWritingEnds) {
    test::writeBytes(path, "first line\r\nsecond line\r\n");
    TextFile file;
    ASSERT_TRUE(file.open(path, TextFile::Mode::ReadWriteCreate));
    std::string line;
    ASSERT_TRUE(file.readString(line));
    file.seekToBegin();
    file.writeString("new\n");
    // The five new bytes cover only "first"; without the cut the other 20 of the 25 old bytes
    // would follow them.
    file.truncateHere();
    file.close();
    EXPECT_EQ(test::readBytes(path), "new\r\n");
}

TEST_F(TextFileTest, reportsAFailedOpenOfAFolder) {
    TextFile file;
    // The mode matters here: POSIX refuses a directory opened for writing, but lets one be opened
    // read-only.
    EXPECT_FALSE(file.open(folder.path(), TextFile::Mode::ReadWriteCreate));
    EXPECT_EQ(file.openError(), std::errc::is_a_directory);
}

}  // namespace
}  // namespace tessaril

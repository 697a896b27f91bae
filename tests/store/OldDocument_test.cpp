#include "store/OldDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TextFiles.h"
#include "posix/FileBytes.h"
#include "posix/SystemCalls.h"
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

// Counts the bytes that reads of the file bring in.
class CountedReads : public SystemCalls {
public:
    std::size_t bytes = 0;

    ssize_t read(int fd, void* buffer, size_t size) override {
        const ssize_t count = SystemCalls::read(fd, buffer, size);
        bytes += count > 0 ? static_cast<std::size_t>(count) : 0;
        return count;
    }
};

// Read again from the start, as an Add reads a page after its first lines,
// a document gives the same lines and the checksum of the whole file. While
// all it read is still in its buffer, it reads nothing twice from the disk,
// even with the file read elsewhere meanwhile.
TEST_F(OldDocumentTest, readsFromTheStartAgainAsItReadTheFirstTime) {
    struct Case {
        std::size_t size;
        int linesFirst;  // read before going back to the start
        bool heldWhole;  // what was read, when it goes back
    };
    for (const Case& row : {Case{200, 2, true}, Case{100 << 10, 2, true}, Case{300 << 10, 2, true},
                            Case{300 << 10, 20'000, false}}) {
        SCOPED_TRACE(testing::Message() << row.size << " bytes, " << row.linesFirst << " lines");
        std::string bytes;
        std::string lines;  // each with "\n"
        for (int index = 0; bytes.size() < row.size; ++index) {
            const std::string line = "line " + std::to_string(index);
            bytes += line + (index % 2 == 0 ? "\r\n" : "\n");
            lines += line + "\n";
        }
        test::writeBytes(path, bytes);
        const SizeAndChecksum whole = FileBytes::sizeAndChecksumOf(
            test::DocumentToRead(path).file.get(), path, ChecksumFunction::Xxh3);
        test::DocumentToRead file(path);
        CountedReads reads;
        const SystemCallsOverride counted(reads);
        std::string line;
        for (int index = 0; index < row.linesFirst; ++index) {
            ASSERT_TRUE(test::readLine(file.document, line));
        }
        (void)FileBytes::sizeAndChecksumOf(file.file.get(), path, ChecksumFunction::Xxh3);
        file.document.rewind();
        std::string again;
        while (test::readLine(file.document, line)) {
            again += line + "\n";
        }
        EXPECT_EQ(again, lines);
        EXPECT_EQ(file.document.readSizeAndChecksum(), std::optional(whole));
        if (row.heldWhole) {
            EXPECT_EQ(reads.bytes, 2 * bytes.size());
        } else {
            EXPECT_GT(reads.bytes, 2 * bytes.size());
        }
    }
}

// A line as the merge sees it: its text and its line end.
struct Line {
    std::string text;
    std::string lineEnd;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << testing::PrintToString(line.text) << " + " << testing::PrintToString(line.lineEnd);
}

std::optional<Line> nextLine(OldDocument& document) {
    Line line;
    for (LinePiece piece; document.readPiece(piece);) {
        line.text.append(piece.text);
        if (piece.endsLine) {
            line.lineEnd = piece.lineEnd;
            return line;
        }
    }
    return std::nullopt;
}

// Lines of every kind, long ones across the buffer's end, line ends on both
// sides of it.
std::string mixedLines() {
    std::string bytes;
    for (int index = 0; bytes.size() < (700 << 10); ++index) {
        const int length = index % 97 == 0 ? 150'000 : index * 7919 % 300;
        bytes.append(static_cast<std::size_t>(length), static_cast<char>('a' + index % 26));
        bytes.append(index % 3 == 0 ? "\n" : index % 11 == 0 ? "\r\r\n" : "\r\n");
        if (index % 13 == 0) {
            bytes.append("lone\rcarriage return\r\n\n");
        }
    }
    return bytes + "last";
}

// Taking the whole lines at hand and reading the rest piece by piece gives
// the lines of the file as reading every piece does.
TEST_F(OldDocumentTest, givesTheWholeLinesItHoldsAsReadingThemWould) {
    test::writeBytes(path, mixedLines());
    std::vector<Line> read;
    {
        test::DocumentToRead file(path);
        while (const std::optional<Line> line = nextLine(file.document)) {
            read.push_back(*line);
        }
    }
    test::DocumentToRead file(path);
    std::vector<Line> taken;
    std::size_t takenAhead = 0;
    for (;;) {
        const WholeLines ahead = file.document.wholeLinesAhead();
        ASSERT_TRUE(ahead.bytes.empty() || ahead.bytes.ends_with('\n'));
        EXPECT_TRUE(ahead.bytes.empty() || ahead.crLfEnds);
        for (std::string_view bytes = ahead.bytes; !bytes.empty();) {
            const std::size_t lineFeed = bytes.find('\n');
            const bool crLf = lineFeed > 0 && bytes[lineFeed - 1] == '\r';
            taken.push_back(
                {std::string(bytes.substr(0, lineFeed - (crLf ? 1 : 0))), crLf ? "\r\n" : "\n"});
            bytes.remove_prefix(lineFeed + 1);
            ++takenAhead;
        }
        file.document.skip(ahead.bytes.size());
        const std::optional<Line> line = nextLine(file.document);
        if (!line) {
            break;
        }
        taken.push_back(*line);
    }
    EXPECT_EQ(taken, read);
    // Only lines cut by the end of a buffer come one at a time.
    EXPECT_GT(takenAhead, read.size() * 9 / 10);
}

TEST_F(OldDocumentTest, holdsNoWholeLinesInsideALine) {
    const std::string longLine((1 << 17) + 10, 'x');
    test::writeBytes(path, "first\r\n" + longLine + "\r\nnext\r\n");
    test::DocumentToRead file(path);
    EXPECT_EQ(file.document.wholeLinesAhead().bytes, "");  // nothing read yet
    LinePiece piece;
    ASSERT_TRUE(file.document.readPiece(piece));
    EXPECT_EQ(piece.text, "first");
    // The rest of the first buffer is the long line's start.
    EXPECT_EQ(file.document.wholeLinesAhead().bytes, "");
    ASSERT_TRUE(file.document.readPiece(piece));
    ASSERT_FALSE(piece.endsLine);
    EXPECT_EQ(file.document.wholeLinesAhead().bytes, "");
    ASSERT_TRUE(file.document.readPiece(piece));
    EXPECT_EQ(piece.text, std::string(piece.text.size(), 'x'));
    ASSERT_TRUE(piece.endsLine);
    EXPECT_EQ(file.document.wholeLinesAhead().bytes, "next\r\n");
    file.document.rewind();
    EXPECT_EQ(file.document.wholeLinesAhead().bytes, "");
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

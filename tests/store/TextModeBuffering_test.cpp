#include <gtest/gtest.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "TextFiles.h"
#include "posix/SystemCalls.h"
#include "posix/Xxh3Checksum.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

// Reads come back at most `limit` bytes at a time, so that every line end and
// carriage return lands on a read boundary somewhere.
class ShortReads : public SystemCalls {
public:
    explicit ShortReads(std::size_t limit) : limit_(limit) {}
    ssize_t read(int fd, void* buffer, size_t size) override {
        return SystemCalls::read(fd, buffer, std::min(size, limit_));
    }

private:
    std::size_t limit_;
};

// Counts the head starts that a file written behind takes, and can make them
// fail: starting writeback or a background sync, or the sync's result.
class CountedWriteback : public SystemCalls {
public:
    int sync_file_range(int fd, off_t offset, off_t size, unsigned int flags) override {
        ++calls;
        return fail ? (errno = EIO, -1) : SystemCalls::sync_file_range(fd, offset, size, flags);
    }
    int aio_fsync(int operation, aiocb* request) override {
        ++dataSyncs;
        return fail ? (errno = EAGAIN, -1) : SystemCalls::aio_fsync(operation, request);
    }
    int aio_error(const aiocb* request) override {
        const int result = SystemCalls::aio_error(request);
        return result == 0 && failResult ? EIO : result;
    }
    int fstatfs(int fd, struct statfs* result) override {
        return failLookAtFileSystem ? (errno = EIO, -1) : SystemCalls::fstatfs(fd, result);
    }
    int calls = 0;
    int dataSyncs = 0;
    bool fail = false;
    bool failResult = false;
    bool failLookAtFileSystem = false;
};

std::vector<std::string> linesOf(const std::string& path) {
    test::DocumentToRead file(path);
    std::vector<std::string> lines;
    for (std::string line; test::readLine(file.document, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(TextModeBuffering, readsTheSameLinesWhereverAReadEnds) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("lines.txt");
    test::writeBytes(path, "one\r\n\r\ntwo\rthree\r\n\r\r\nlone LF\nend\r");
    const std::vector<std::string> expected = {"one", "", "two\rthree", "\r", "lone LF", "end\r"};
    EXPECT_EQ(linesOf(path), expected);
    for (const std::size_t limit : {1U, 2U, 3U, 4U, 5U}) {
        ShortReads shortReads(limit);
        SystemCallsOverride calls(shortReads);
        EXPECT_EQ(linesOf(path), expected) << "reads of " << limit;
    }
}

TEST(TextModeBuffering, endsAtTheEndOfTheFile) {
    test::TemporaryFolder folder;
    for (const std::string content : {"", "\r\n", "only\r\n", "only"}) {
        test::writeBytes(folder.file("end.txt"), content);
        test::DocumentToRead file(folder.file("end.txt"));
        LinePiece piece;
        std::string line;
        int lines = 0;
        while (file.document.readPiece(piece)) {
            line.append(piece.text);
            lines += piece.endsLine ? 1 : 0;
        }
        EXPECT_FALSE(file.document.readPiece(piece)) << "and the end stays the end";
        EXPECT_EQ(line, content.starts_with("only") ? "only" : "");
        EXPECT_EQ(lines, content.empty() ? 0 : 1);
    }
}

TEST(TextModeBuffering, givesALineLongerThanItsBufferInPieces) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("long.txt");
    std::string longLine(3'500'000, 'x');
    longLine[1 << 20] = '\r';  // where the first read ends
    test::writeBytes(path, longLine + "\r\nnext");
    test::DocumentToRead file(path);
    std::string line;
    std::size_t largestPiece = 0;
    LinePiece piece;
    while (file.document.readPiece(piece) && !piece.endsLine) {
        line.append(piece.text);
        largestPiece = std::max(largestPiece, piece.text.size());
    }
    line.append(piece.text);
    EXPECT_TRUE(line == longLine) << "a line of " << line.size() << " bytes";
    EXPECT_LE(largestPiece, std::size_t{1} << 20);
    ASSERT_TRUE(test::readLine(file.document, line));
    EXPECT_EQ(line, "next");
}

// The proof of what was read stands for the file's bytes, line ends and all,
// only once the file has been read to its end since the last rewind.
TEST(TextModeBuffering, provesTheFileOnceReadToItsEnd) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("proven.txt");
    std::string bytes = "one\r\n\r\ntwo\rthree\r\n" + std::string(300'000, 'x') + "\r\nend\r";
    test::writeBytes(path, bytes);
    const SizeAndChecksum expected{bytes.size(), Xxh3Checksum::of(bytes), ChecksumFunction::Xxh3};
    for (const std::size_t limit : {1U, 3U, 4096U, 1U << 20}) {
        ShortReads shortReads(limit);
        SystemCallsOverride calls(shortReads);
        test::DocumentToRead file(path);
        OldDocument& document = file.document;
        std::string line;
        ASSERT_TRUE(test::readLine(document, line));
        EXPECT_FALSE(document.readSizeAndChecksum()) << "reads of " << limit;
        while (test::readLine(document, line)) {
        }
        EXPECT_EQ(document.readSizeAndChecksum(), expected) << "reads of " << limit;
        document.rewind();
        ASSERT_TRUE(test::readLine(document, line));
        EXPECT_FALSE(document.readSizeAndChecksum()) << "after the rewind, reads of " << limit;
        while (test::readLine(document, line)) {
        }
        EXPECT_EQ(document.readSizeAndChecksum(), expected) << "read again, reads of " << limit;
    }
}

// Whatever the sizes of the writes, the proof of what was written is that of
// the file's bytes.
TEST(TextModeBuffering, provesWhatItWrote) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("written.txt");
    test::DocumentToWrite file(path);
    file.document.insert("head\n");
    for (std::size_t size = 1; size < 600'000; size = size * 3 + 1) {
        file.document.carryOver(std::string(size, static_cast<char>('a' + size % 26)));
        file.document.insert("\n");
    }
    file.close();
    const std::string bytes = test::readBytes(path);
    EXPECT_EQ(file.file.writtenSizeAndChecksum(),
              (SizeAndChecksum{bytes.size(), Xxh3Checksum::of(bytes), ChecksumFunction::Xxh3}));
}

// Started over after writes of any size, some sent to disk and some still
// buffered, a file holds and proves only what was written since.
TEST(TextModeBuffering, holdsAndProvesOnlyWhatWasWrittenSinceItStartedOver) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("written.txt");
    for (const std::size_t size : {std::size_t{10}, std::size_t{200'000}, std::size_t{5'000'000}}) {
        test::DocumentToWrite file(path);
        file.file.enableWriteBehind();
        file.document.insert("dropped\n");
        file.document.carryOver(std::string(size, 'd'));
        file.document.startOver();
        file.document.insert("kept\n");
        file.document.carryOver(std::string(size / 2, 'k'));
        file.close();
        const std::string bytes = test::readBytes(path);
        EXPECT_EQ(bytes, "kept\r\n" + std::string(size / 2, 'k')) << size;
        EXPECT_EQ(file.file.writtenSizeAndChecksum(),
                  (SizeAndChecksum{bytes.size(), Xxh3Checksum::of(bytes), ChecksumFunction::Xxh3}))
            << size;
    }
}

TEST(TextModeBuffering, writesLineFeedsAsCarriageReturnLineFeed) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("text.txt");
    test::DocumentToWrite file(path);
    file.document.insert("one\ntwo\r\n");
    file.document.insert(std::string_view("\0three\n", 7));
    file.close();
    EXPECT_TRUE(
        test::sameBytes(test::readBytes(path), std::string("one\r\ntwo\r\r\n\0three\r\n", 19)));
}

TEST(TextModeBuffering, writesLongTextsWithEveryLineEndAsCrLf) {
    test::TemporaryFolder folder;
    const std::string path = folder.file("written.txt");
    const std::string longRun(1'500'000, 'y');
    const std::vector<std::string> writes = {"a\nb",
                                             std::string(700'000, 'z'),
                                             longRun + "\n",
                                             "\n\n",
                                             longRun,
                                             "c\n" + longRun + "\nd",
                                             "",
                                             "e"};
    std::string text;
    {
        test::DocumentToWrite file(path);
        for (const std::string& write : writes) {
            file.document.insert(write);
            text += write;
        }
        file.close();
    }
    const std::string bytes = test::readBytes(path);
    EXPECT_TRUE(bytes == test::onDisk(text))
        << "first difference at byte "
        << std::mismatch(bytes.begin(), bytes.end(), test::onDisk(text).begin()).first -
               bytes.begin();
}

// A file written far past the write-behind size, its head starts counted, in
// a folder on a disk.
class WrittenBehind : public testing::Test {
protected:
    void SetUp() override {
        if (test::isOnTmpfs(folder.path())) {
            GTEST_SKIP() << folder.path() << " is on tmpfs, where nothing is written behind";
        }
    }

    test::TemporaryFolder folder;
    std::string path = folder.file("behind.txt");
    // NOLINTNEXTLINE(bugprone-string-constructor): far past the write-behind size, on purpose
    const std::string text = std::string(10'000'000, 'w');
    CountedWriteback counted;

    // Writes `text` to `path`, written behind or not; syncs it first or only
    // closes it.
    void write(bool behind, bool syncFirst = true) {
        const SystemCallsOverride calls(counted);
        test::DocumentToWrite file(path);
        if (behind) {
            file.file.enableWriteBehind();
        }
        file.document.insert(text);
        file.document.flush();
        if (syncFirst) {
            file.file.fsync();
        }
        file.file.close();
    }
};

TEST_F(WrittenBehind, startsWritebackAndSyncsAsItGoesOnlyWhenAsked) {
    for (const bool behind : {false, true}) {
        counted.calls = counted.dataSyncs = 0;
        write(behind);
        EXPECT_EQ(counted.calls > 0, behind);
        EXPECT_EQ(counted.dataSyncs > 0, behind);
        EXPECT_TRUE(test::readBytes(path) == text);
    }
}

// The same file on tmpfs.
class WrittenBehindInMemory : public WrittenBehind {
protected:
    void SetUp() override {
        if (!test::isOnTmpfs("/dev/shm")) {
            GTEST_SKIP() << "/dev/shm is not on tmpfs";
        }
        path = "/dev/shm/tessaril-behind-" + std::to_string(::getpid()) + ".txt";
    }
    void TearDown() override { std::remove(path.c_str()); }
};

// Where files are kept in memory alone a sync has nothing to do: no head start
// is taken, unless the file system cannot be told.
TEST_F(WrittenBehindInMemory, takesNoHeadStart) {
    for (const bool fileSystemUnknown : {false, true}) {
        counted.calls = counted.dataSyncs = 0;
        counted.failLookAtFileSystem = fileSystemUnknown;
        write(true);
        EXPECT_EQ(counted.calls > 0, fileSystemUnknown);
        EXPECT_EQ(counted.dataSyncs > 0, fileSystemUnknown);
        EXPECT_TRUE(test::readBytes(path) == text);
    }
}

TEST_F(WrittenBehind, writesOnWhenNoHeadStartCanBeTaken) {
    counted.fail = true;
    write(true);
    EXPECT_GT(counted.calls, 0);
    EXPECT_GT(counted.dataSyncs, 0);
    EXPECT_TRUE(test::readBytes(path) == text);
}

// The disk tells a failed write once: a background sync that saw it is the
// only one that can tell, however well the last sync goes.
TEST_F(WrittenBehind, failsWhenABackgroundSyncFailed) {
    counted.failResult = true;
    for (const bool syncFirst : {true, false}) {
        SCOPED_TRACE(syncFirst ? "sync" : "close");
        try {
            write(true, syncFirst);
            ADD_FAILURE() << "no failure told";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::error_code(EIO, std::generic_category()));
            EXPECT_EQ(std::string(error.what()), "Cannot save " + path + ": Input/output error");
        }
    }
}

}  // namespace
}  // namespace tessaril

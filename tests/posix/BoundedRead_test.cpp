#include "posix/BoundedRead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "posix/FileDescriptor.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

// Bytes that tell every position apart, so that a byte read twice or out of
// place shows.
std::string numbered(std::size_t size) {
    std::string bytes;
    for (std::size_t index = 0; index < size; ++index) {
        bytes += static_cast<char>('a' + (index * 7 + index / 26) % 26);
    }
    return bytes;
}

struct ReadCase {
    std::size_t size;      // of the file
    std::size_t most;      // read at most
    std::size_t expected;  // the size the file was said to have
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.size << " bytes, at most " << row.most << ", expected " << row.expected;
}

class ReadAtMost : public testing::TestWithParam<ReadCase> {};

// The file's first `most` bytes, in order, whatever size it was said to have:
// sizes around the first room and its doublings, expected sizes too small,
// exact and too large.
TEST_P(ReadAtMost, givesTheFilesFirstBytesUpToTheMost) {
    const test::TemporaryFolder folder;
    const std::string path = folder.file("file");
    const std::string bytes = numbered(GetParam().size);
    test::writeBytes(path, bytes);
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(readAtMost(file.get(), path, GetParam().most, GetParam().expected),
              bytes.substr(0, GetParam().most));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadAtMost,
    testing::Values(ReadCase{0, 100, 0}, ReadCase{0, 0, 0}, ReadCase{1, 100, 0},
                    ReadCase{4095, 1 << 20, 0}, ReadCase{4096, 1 << 20, 0},
                    ReadCase{4097, 1 << 20, 0}, ReadCase{8193, 1 << 20, 0},
                    ReadCase{100000, 1 << 20, 0}, ReadCase{100000, 1 << 20, 100000},
                    ReadCase{100000, 1 << 20, 99999}, ReadCase{100000, 1 << 20, 100001},
                    ReadCase{100000, 1 << 20, 10}, ReadCase{100000, 1 << 20, 500000},
                    ReadCase{100000, 4096, 0}, ReadCase{100000, 4097, 100000},
                    ReadCase{100000, 99999, 100000}, ReadCase{100000, 100000, 100000},
                    ReadCase{100000, 100001, 100000}, ReadCase{100000, 70000, 0}));

// A pipe says nothing of its size and may never end: no more than the most
// is read, and what came is given in order.
TEST(ReadAtMostFromAPipe, stopsAtTheMost) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor reading(ends[0]);
    // What is not read fits in the pipe, so that the writer can finish.
    const std::string bytes = numbered(201000);
    std::thread writer([&bytes, writing = FileDescriptor(ends[1])] {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t count = write(writing.get(), bytes.data() + done, bytes.size() - done);
            if (count <= 0) {
                return;
            }
            done += static_cast<std::size_t>(count);
        }
    });
    const std::string read = readAtMost(reading.get(), "pipe", 200000);
    writer.join();
    EXPECT_EQ(read, bytes.substr(0, 200000));
}

}  // namespace
}  // namespace tessaril

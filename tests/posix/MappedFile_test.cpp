#include "posix/MappedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "posix/FileDescriptor.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class MappedFileTest : public testing::Test {
protected:
    // A file of `bytes`, open for reading.
    FileDescriptor fileOf(const std::string& bytes) {
        test::writeBytes(path_, bytes);
        FileDescriptor file(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_TRUE(file.isOpen());
        return file;
    }

    const test::TemporaryFolder folder_;
    const std::string path_ = folder_.file("kept");
};

// Across pages, and part of a last page; a mapping handed on keeps its bytes
// where they are, and the one it left holds none.
TEST_F(MappedFileTest, givesTheFilesBytesAndKeepsThemWhenMoved) {
    std::string bytes;
    for (int line = 0; bytes.size() < 3 * 4096 + 100; ++line) {
        bytes += "Line " + std::to_string(line) + " of the kept brief.\r\n";
    }
    const FileDescriptor file = fileOf(bytes);
    MappedFile mapped(file.get(), path_, bytes.size());
    EXPECT_EQ(mapped.bytes(), bytes);

    const char* const where = mapped.bytes().data();
    MappedFile movedTo(std::move(mapped));
    EXPECT_EQ(movedTo.bytes().data(), where);
    EXPECT_EQ(movedTo.bytes(), bytes);
    EXPECT_TRUE(mapped.bytes().empty());  // NOLINT(bugprone-use-after-move): what a move leaves
}

TEST_F(MappedFileTest, givesTheFirstBytesOnlyWhenAskedForFewer) {
    const FileDescriptor file = fileOf("TSRLBRIF and more");
    EXPECT_EQ(MappedFile(file.get(), path_, 8).bytes(), "TSRLBRIF");
}

TEST_F(MappedFileTest, ofAnEmptyFileIsEmpty) {
    const FileDescriptor file = fileOf("");
    EXPECT_TRUE(MappedFile(file.get(), path_, 0).bytes().empty());
}

TEST_F(MappedFileTest, thatCannotBeMadeSaysWhichFileAndWhy) {
    const FileDescriptor file = fileOf("kept");
    test::FailingSystemCalls calls(test::FailingSystemCalls::Call::MapForReading, ENOMEM);
    const SystemCallsOverride override(calls);
    try {
        const MappedFile mapped(file.get(), path_, 4);
        ADD_FAILURE() << "mapped";
    } catch (const std::system_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read " + path_ + ": Cannot allocate memory");
    }
}

// A file system that cannot map files (ENODEV) has the bytes read instead,
// from the file's start wherever the descriptor stands, and kept in place as
// a mapping is.
TEST_F(MappedFileTest, isReadWhereTheFileSystemCannotMapIt) {
    const std::string kept = "kept bytes, read";
    const FileDescriptor file = fileOf(kept);
    ASSERT_EQ(::lseek(file.get(), 5, SEEK_SET), 5);
    test::FailingSystemCalls calls(test::FailingSystemCalls::Call::MapForReading, ENODEV);
    const SystemCallsOverride override(calls);
    MappedFile read(file.get(), path_, kept.size());
    const std::string_view bytes = read.bytes();
    EXPECT_EQ(bytes, kept);
    const MappedFile moved(std::move(read));
    EXPECT_EQ(moved.bytes().data(), bytes.data());
    EXPECT_EQ(moved.bytes(), kept);
}

}  // namespace
}  // namespace tessaril

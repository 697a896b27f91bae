// A new page on disk: made whole under its own lock where no file is, with
// CR LF line ends, and never in the place of what another program puts at
// the name meanwhile, with hard links or without.
#include "store/createDocument.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "core/DocumentStore.h"
#include "posix/SystemCalls.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

constexpr std::string_view kPage = "<!DOCTYPE html>\n<title>T</title>\n";

// The real calls, but for a file system without hard links (link fails with
// EPERM) or without RENAME_NOREPLACE too (EINVAL), and with `beforeNaming`
// run just before the new file is given its name: what another program may
// do at that moment.
class NamingCalls : public SystemCalls {
public:
    bool withLinks = true;
    bool withNoReplace = true;
    std::function<void()> beforeNaming;
    bool named = false;

    int link(const char* existing, const char* newName) override {
        runBeforeNaming();
        if (!withLinks) {
            errno = EPERM;
            return -1;
        }
        return finish(SystemCalls::link(existing, newName));
    }
    int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                  unsigned int flags) override {
        if (!withNoReplace) {
            errno = EINVAL;
            return -1;
        }
        return finish(SystemCalls::renameat2(fromFolder, from, toFolder, to, flags));
    }
    int rename(const char* from, const char* to) override {
        return finish(SystemCalls::rename(from, to));
    }

private:
    void runBeforeNaming() {
        if (beforeNaming) {
            beforeNaming();
            beforeNaming = nullptr;
        }
    }
    int finish(int result) {
        named = named || result == 0;
        return result;
    }
};

class CreateDocument : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string document = folder.file("Briefs.htm");
    NamingCalls calls;
    SystemCallsOverride override{calls};
};

TEST_F(CreateDocument, writesThePageWithCrLfLineEndsAndLeavesNothingElse) {
    createDocument(document, kPage);
    EXPECT_TRUE(
        test::sameBytes(test::readBytes(document), "<!DOCTYPE html>\r\n<title>T</title>\r\n"));
    EXPECT_EQ(folder.listing(), "Briefs.htm");
    struct stat status {};
    ASSERT_EQ(::stat(document.c_str(), &status), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(status.st_nlink, 1u);
}

// The real calls, noting whether a copy that opens `document` as the
// temporary file's name is removed (once the page has its name) finds it
// locked.
class LockWatch : public SystemCalls {
public:
    explicit LockWatch(std::string document) : document_(std::move(document)) {}

    [[nodiscard]] bool lockedWhenNamed() const { return lockedWhenNamed_; }

    int unlink(const char* path) override {
        const int fd = ::open(document_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            lockedWhenNamed_ = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
        }
        return SystemCalls::unlink(path);
    }

private:
    std::string document_;
    bool lockedWhenNamed_ = false;
};

TEST_F(CreateDocument, holdsTheLockOnThePageUntilItIsDone) {
    LockWatch watch(document);
    {
        const SystemCallsOverride watching(watch);
        createDocument(document, kPage);
    }
    EXPECT_TRUE(watch.lockedWhenNamed());
    const int fd = ::open(document.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "still locked";
    ::close(fd);
}

struct FileSystemCase {
    const char* name;
    bool withLinks;
    bool withNoReplace;
};

class FileSystems : public CreateDocument, public testing::WithParamInterface<FileSystemCase> {
protected:
    void SetUp() override {
        calls.withLinks = GetParam().withLinks;
        calls.withNoReplace = GetParam().withNoReplace;
    }
};

TEST_P(FileSystems, makeThePage) {
    createDocument(document, kPage);
    EXPECT_TRUE(calls.named);
    EXPECT_TRUE(
        test::sameBytes(test::readBytes(document), "<!DOCTYPE html>\r\n<title>T</title>\r\n"));
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

INSTANTIATE_TEST_SUITE_P(CreateDocument, FileSystems,
                         testing::Values(FileSystemCase{"withHardLinks", true, true},
                                         FileSystemCase{"withoutHardLinks", false, true},
                                         FileSystemCase{"withoutHardLinksOrNoReplace", false,
                                                        false}),
                         test::caseName);

class FileSystemsWhereAFileAppears : public FileSystems {};

// Another program's file, put at the name between the look and the naming,
// stays as it was, and the refusal says what is there.
TEST_P(FileSystemsWhereAFileAppears, keepThatFile) {
    calls.beforeNaming = [this] { test::writeBytes(document, "theirs"); };
    try {
        createDocument(document, kPage);
        ADD_FAILURE() << "not refused";
    } catch (const DocumentRefused& refused) {
        EXPECT_STREQ(refused.what(), "a file is there already");
    }
    EXPECT_EQ(test::readBytes(document), "theirs");
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

// Without RENAME_NOREPLACE either, only the look just before the rename
// guards the name: this program's other copies are what it keeps away.
INSTANTIATE_TEST_SUITE_P(CreateDocument, FileSystemsWhereAFileAppears,
                         testing::Values(FileSystemCase{"withHardLinks", true, true},
                                         FileSystemCase{"withoutHardLinks", false, true}),
                         test::caseName);

}  // namespace
}  // namespace tessaril

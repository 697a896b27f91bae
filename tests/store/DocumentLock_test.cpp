// A document that is another file each time the lock is had: replaced by
// another copy, which held the lock meanwhile, it is busy; replaced by a
// program that takes no lock, the reason says so.

#include "store/DocumentLock.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "core/DocumentStore.h"
#include "posix/SystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// The document's name always names another file than the one locked; the
// first `heldTries` tries of the lock find it held.
class EverReplacedDocument : public SystemCalls {
public:
    EverReplacedDocument(std::string document, int heldTries)
        : document_(std::move(document)), heldTries_(heldTries) {}

    int lstat(const char* path, struct stat* status) override {
        const int result = SystemCalls::lstat(path, status);
        if (result == 0 && document_ == path) {
            status->st_ino += 1;
        }
        return result;
    }
    int flock(int fd, int operation) override {
        if ((operation & LOCK_EX) != 0 && heldTries_ > 0) {
            --heldTries_;
            errno = EWOULDBLOCK;
            return -1;
        }
        return SystemCalls::flock(fd, operation);
    }

private:
    std::string document_;
    int heldTries_;
};

struct ReplacedCase {
    const char* name;
    int heldTries;
    bool busy;  // else replaced by another program
};

class DocumentLockReplaced : public testing::TestWithParam<ReplacedCase> {};

TEST_P(DocumentLockReplaced, tellsWhoReplacedIt) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    writeBytes(document, "page");
    EverReplacedDocument calls(document, GetParam().heldTries);
    const SystemCallsOverride override(calls);
    try {
        (void)lockDocument(document, std::chrono::milliseconds(50));
        FAIL() << "locked a document that was never the file locked";
    } catch (const DocumentBusy&) {
        EXPECT_TRUE(GetParam().busy);
    } catch (const std::system_error& error) {
        EXPECT_FALSE(GetParam().busy);
        EXPECT_STREQ(error.what(),
                     "it keeps being replaced by another program: Resource temporarily "
                     "unavailable");
    }
}

INSTANTIATE_TEST_SUITE_P(ByWhom, DocumentLockReplaced,
                         testing::Values(ReplacedCase{"anotherCopyThatHeldTheLock", 1, true},
                                         ReplacedCase{"aProgramThatTakesNoLock", 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tessaril::test

// The order in which an Add with a feed writes, syncs and renames its files:
// the feed's new file is written before the page's first sync, so that the
// page's journal commit carries it too, and it takes the feed's name only
// after the page has taken its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "posix/FilePaths.h"
#include "posix/SystemCalls.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// The real calls, with a list of each write, sync and rename, by the name of
// the file it was made on.
class RecordingSystemCalls : public SystemCalls {
public:
    std::vector<std::string> steps;

    int mkostemp(char* nameTemplate, int flags) override {
        const int fd = SystemCalls::mkostemp(nameTemplate, flags);
        if (fd >= 0) {
            names_[fd] = fileNameOf(nameTemplate);
        }
        return fd;
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        steps.push_back("write " + names_[fd]);
        return SystemCalls::write(fd, buffer, size);
    }
    int fsync(int fd) override {
        steps.push_back("fsync " + names_[fd]);
        return SystemCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        steps.push_back("rename to " + fileNameOf(to));
        return SystemCalls::rename(from, to);
    }

private:
    std::map<int, std::string> names_;
};

std::ptrdiff_t firstStep(const std::vector<std::string>& steps, const std::string& prefix) {
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const std::string& step) {
        return step.starts_with(prefix);
    });
    EXPECT_NE(found, steps.end()) << "no step " << prefix;
    return found - steps.begin();
}

TEST(SyncOrder, theFeedIsWrittenBeforeThePagesSyncAndRenamedAfterThePage) {
    const TemporaryFolder folder;
    const std::string document = folder.path() + "/Briefs.htm";
    ASSERT_EQ(addInProcess({"--document", document, "--start-feed"}).status, 0);
    ASSERT_EQ(addInProcess(addArguments(document, "First")).status, 0);

    RecordingSystemCalls calls;
    AddResult added;
    {
        const SystemCallsOverride override(calls);
        added = addInProcess(addArguments(document, "Second"));
    }
    ASSERT_EQ(added.status, 0) << added.errors;
    ASSERT_EQ(added.errors, "");
    const std::vector<std::string>& steps = calls.steps;
    EXPECT_LT(firstStep(steps, "write .Briefs.atom.tessaril-"), firstStep(steps, "fsync "))
        << testing::PrintToString(steps);
    EXPECT_LT(firstStep(steps, "rename to Briefs.htm"), firstStep(steps, "rename to Briefs.atom"))
        << testing::PrintToString(steps);
}

}  // namespace
}  // namespace tessaril::test

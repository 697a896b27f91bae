// What tessaril-add makes of the feed's name when it holds something other
// than the feed it wrote: a folder, a FIFO, links, someone else's feed. The
// Add still adds to the page (exit 0), says that the feed was not updated and
// why, links no feed from the page, and leaves what is there as it was. A
// feed that cannot be written for want of room keeps its old bytes and
// nothing is left beside it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "PrivateTmpfs.h"
#include "posix/SystemCalls.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr const char* kFeedLink = "type=\"application/atom+xml\"";
constexpr const char* kForeignFeed =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<feed xmlns=\"http://www.w3.org/2005/Atom\"><id>tag:example.org,2026:news</id>"
    "<title>Their news</title><updated>2026-12-01T00:00:00Z</updated></feed>\n";

std::vector<std::string> startFeedArguments(const std::string& document) {
    return {"--document", document, "--start-feed"};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What the feed's name holds.
enum class Thing { Folder, Fifo, DanglingLink, ForeignFeed, LinkToForeignFeed };

struct Case {
    const char* name;
    Thing thing;
    const char* says;  // part of standard error after the Add
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

void make(Thing thing, const std::string& feed, const std::string& elsewhere) {
    switch (thing) {
        case Thing::Folder:
            ASSERT_EQ(::mkdir(feed.c_str(), 0755), 0);
            break;
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(feed.c_str(), 0644), 0);
            break;
        case Thing::DanglingLink:
            ASSERT_EQ(::symlink((elsewhere + "/missing.atom").c_str(), feed.c_str()), 0);
            break;
        case Thing::ForeignFeed:
            writeBytes(feed, kForeignFeed);
            break;
        case Thing::LinkToForeignFeed:
            writeBytes(elsewhere + "/theirs.atom", kForeignFeed);
            ASSERT_EQ(::symlink((elsewhere + "/theirs.atom").c_str(), feed.c_str()), 0);
            break;
    }
}

// The kind and, for a link, the target and, for a file, the bytes.
std::string describe(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return "missing";
    }
    if (S_ISLNK(status.st_mode)) {
        return "link to " + std::filesystem::read_symlink(path).string();
    }
    if (S_ISREG(status.st_mode)) {
        return "file " + readBytes(path);
    }
    return "mode " + std::to_string(status.st_mode & S_IFMT);
}

class FeedFiles : public testing::TestWithParam<Case> {};

TEST_P(FeedFiles, areLeftAsTheyAreWhileTheBriefGoesOnThePage) {
    const TemporaryFolder folder;
    const TemporaryFolder elsewhere;
    const std::string document = folder.path() + "/Briefs.htm";
    const std::string feed = folder.path() + "/Briefs.atom";
    make(GetParam().thing, feed, elsewhere.path());
    const std::string before = describe(feed);

    const AddResult started = runAdd(startFeedArguments(document));
    EXPECT_EQ(started.status, 4) << started.errors;
    EXPECT_NE(started.errors.find("a file of that name is there already"), std::string::npos)
        << started.errors;

    const AddResult added = runAdd(addArguments(document, "Rain"));
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_NE(added.errors.find("Feed not updated: The brief was added to the page"),
              std::string::npos)
        << added.errors;
    EXPECT_NE(added.errors.find(GetParam().says), std::string::npos) << added.errors;
    const std::string page = readBytes(document);
    EXPECT_NE(page.find("<h1>Rain</h1>"), std::string::npos);
    EXPECT_EQ(page.find(kFeedLink), std::string::npos);
    EXPECT_EQ(describe(feed), before);
    EXPECT_EQ(describe(elsewhere.path() + "/theirs.atom"),
              GetParam().thing == Thing::LinkToForeignFeed ? "file " + std::string(kForeignFeed)
                                                           : "missing");
}

const Case kCases[] = {
    {"aFolder", Thing::Folder, "not a regular file but a folder"},
    {"aFifo", Thing::Fifo, "not a regular file but a FIFO"},
    {"aDanglingLink", Thing::DanglingLink, "No such file or directory"},
    {"someoneElsesFeed", Thing::ForeignFeed, "is not a feed that Tessaril keeps: "},
    {"aLinkToSomeoneElsesFeed", Thing::LinkToForeignFeed, "is not a feed that Tessaril keeps: "},
};

INSTANTIATE_TEST_SUITE_P(Things, FeedFiles, testing::ValuesIn(kCases), caseName);

// A linked feed, like a linked document, is replaced at its target, and the
// link stays.
TEST(FeedFile, thatIsALinkIsKeptAtItsTargetAndTheLinkStays) {
    const TemporaryFolder folder;
    const TemporaryFolder published;
    const std::string document = folder.path() + "/Briefs.htm";
    ASSERT_EQ(runAdd(startFeedArguments(published.path() + "/Briefs.htm")).status, 0);
    const std::string target = published.path() + "/Briefs.atom";
    ASSERT_EQ(::symlink(target.c_str(), (folder.path() + "/Briefs.atom").c_str()), 0);

    const AddResult added = runAdd(addArguments(document, "Rain"));
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(added.errors, "");
    EXPECT_EQ(describe(folder.path() + "/Briefs.atom"), "link to " + target);
    EXPECT_NE(readBytes(target).find("<title type=\"text\">Rain</title>"), std::string::npos);
    EXPECT_NE(readBytes(document).find(kFeedLink), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Two gibibytes at `path` that take no room on disk.
void makeSparseFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0) << path;
    const int truncated = ::ftruncate(file, off_t{2} << 30);
    ::close(file);
    ASSERT_EQ(truncated, 0) << path;
}

// A file at the feed's name larger than any feed is refused by its size
// before a byte of it is read: an Add and its Undo with room for far less
// than the file still change the page and say why the feed was not updated.
// Puts `swap` at the feed's name as soon as the Add has renamed the new page
// over the old one: after the feed was read, before it is replaced.
class SwapAtThePagesRename : public SystemCalls {
public:
    SwapAtThePagesRename(std::string page, std::function<void()> swap)
        : page_(std::move(page)), swap_(std::move(swap)) {}

    int rename(const char* from, const char* to) override {
        const int result = SystemCalls::rename(from, to);
        if (result == 0 && !swapped_ && page_ == to) {
            swapped_ = true;
            swap_();
        }
        return result;
    }

private:
    std::string page_;
    std::function<void()> swap_;
    bool swapped_ = false;
};

// A file put at the feed's name while an Add is at work (a user's own feed,
// a link) is another's: the Add replaces only the file it read, and leaves
// anything else as it is, saying so.
TEST(FeedFile, putInPlaceDuringAnAddIsLeftAsItIs) {
    for (const bool asLink : {false, true}) {
        SCOPED_TRACE(asLink ? "a link" : "a file");
        TemporaryFolder folder;
        const std::string document = folder.file("Briefs.htm");
        const std::string feed = folder.file("Briefs.atom");
        const std::string theirs = folder.file("theirs.xml");
        ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
        ASSERT_EQ(runAdd(startFeedArguments(document)).status, 0);
        writeBytes(theirs, kForeignFeed);
        SwapAtThePagesRename calls(document, [&] {
            if (asLink) {
                ASSERT_EQ(::unlink(feed.c_str()), 0);
                ASSERT_EQ(::symlink("theirs.xml", feed.c_str()), 0);
            } else {
                writeBytes(folder.file("theirs.tmp"), kForeignFeed);
                ASSERT_EQ(::rename(folder.file("theirs.tmp").c_str(), feed.c_str()), 0);
            }
        });
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(document, "Second"));
        }
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_NE(result.errors.find("Feed not updated"), std::string::npos) << result.errors;
        EXPECT_NE(readBytes(document).find("<h1>Second</h1>"), std::string::npos);
        EXPECT_EQ(readBytes(theirs), kForeignFeed);
        struct stat status {};
        ASSERT_EQ(::lstat(feed.c_str(), &status), 0);
        EXPECT_EQ(S_ISLNK(status.st_mode), asLink);
        if (!asLink) {
            EXPECT_EQ(readBytes(feed), kForeignFeed);
        }
    }
}

TEST(FeedFile, farLargerThanAnyFeedIsLeftUnread) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer takes more address space than the limit allows";
    }
    const TemporaryFolder folder;
    const std::string document = folder.path() + "/Briefs.htm";
    const std::string feed = folder.path() + "/Briefs.atom";
    makeSparseFile(feed);
    AddProcess::Options limited;
    limited.addressSpaceLimit = rlim_t{800} << 20U;

    const AddResult added = runAdd(addArguments(document, "Rain"), limited);
    ASSERT_EQ(added.status, 0) << added.errors;
    EXPECT_NE(added.errors.find("Feed not updated: The brief was added to the page"),
              std::string::npos)
        << added.errors;
    EXPECT_NE(added.errors.find(feed + ": File too large"), std::string::npos) << added.errors;
    const std::string page = readBytes(document);
    EXPECT_NE(page.find("<h1>Rain</h1>"), std::string::npos);
    EXPECT_EQ(page.find(kFeedLink), std::string::npos);

    const AddResult undone = runAdd(undoArguments(document), limited);
    EXPECT_EQ(undone.status, 0) << undone.errors;
    EXPECT_NE(undone.errors.find("Feed not updated: The brief was taken off the page"),
              std::string::npos)
        << undone.errors;
    EXPECT_EQ(readBytes(document).find("<h1>Rain</h1>"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(feed), std::uintmax_t{2} << 30U);
}

// A temporary file that a killed Add left beside the feed goes with the next
// Add, as one beside the document does; a folder of such a name stays.
TEST(FeedFile, leftoversOfAKilledWriteGoWithTheNextAdd) {
    const TemporaryFolder folder;
    const std::string document = folder.path() + "/Briefs.htm";
    ASSERT_EQ(runAdd(startFeedArguments(document)).status, 0);
    writeBytes(folder.path() + "/.Briefs.atom.tessaril-a1B2c3", "<?xml");
    ASSERT_EQ(::mkdir((folder.path() + "/.Briefs.atom.tessaril-d4E5f6").c_str(), 0755), 0);

    const AddResult added = runAdd(addArguments(document, "Rain"));
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_FALSE(fileExists(folder.path() + "/.Briefs.atom.tessaril-a1B2c3"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/.Briefs.atom.tessaril-d4E5f6"));
}

// A story of "<" takes four times the room in the feed that it takes on the
// page, so that the page fits and the feed does not.
std::vector<std::string> addOfMarkup(const std::string& document) {
    return {"--document", document,  "--headline",
            "Markup",     "--story", std::string(std::size_t{100} * 1024, '<')};
}

void expectFeedKeptAfterAFailedWrite(const std::string& folder, const AddResult& added,
                                     const std::string& feedBefore, const char* reason) {
    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_NE(added.errors.find("Feed not updated"), std::string::npos) << added.errors;
    EXPECT_NE(added.errors.find(reason), std::string::npos) << added.errors;
    EXPECT_EQ(readBytes(folder + "/Briefs.atom"), feedBefore);
    EXPECT_NE(readBytes(folder + "/Briefs.htm").find("<h1>Markup</h1>"), std::string::npos);
    const std::vector<std::string> names = namesIn(folder);
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(),
                      [](const std::string& name) { return name.starts_with(".Briefs.atom"); }),
        0);
}

// The next Add brings the feed up to date with its own brief.
void expectTheNextAddToKeepTheFeed(const std::string& folder) {
    const AddResult next = runAdd(addArguments(folder + "/Briefs.htm", "Later"));
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
    EXPECT_NE(readBytes(folder + "/Briefs.atom").find(">Later</title>"), std::string::npos);
}

TEST(FeedFile, pastTheFileSizeLimitKeepsItsOldBytes) {
    const TemporaryFolder folder;
    const std::string document = folder.path() + "/Briefs.htm";
    ASSERT_EQ(runAdd(startFeedArguments(document)).status, 0);
    const std::string before = readBytes(folder.path() + "/Briefs.atom");

    AddProcess::Options limited;
    limited.fileSizeLimit = rlim_t{300} * 1024;
    const AddResult added = runAdd(addOfMarkup(document), limited);
    expectFeedKeptAfterAFailedWrite(folder.path(), added, before, "File too large");
    expectTheNextAddToKeepTheFeed(folder.path());
}

TEST(FeedFile, onAFullDiskKeepsItsOldBytes) {
    const TemporaryFolder scratch;
    const std::string disk = scratch.path() + "/disk";
    ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
    const PrivateTmpfs tmpfs(disk, std::size_t{1024} * 1024);
    if (!tmpfs.unavailableBecause().empty()) {
        GTEST_SKIP() << tmpfs.unavailableBecause();
    }
    const std::string document = disk + "/Briefs.htm";
    ASSERT_EQ(runAdd(startFeedArguments(document)).status, 0);
    const std::string before = readBytes(disk + "/Briefs.atom");
    // Room for the page's new copy, not for the feed's.
    const std::size_t room = std::size_t{250} * 1024;
    ASSERT_GT(tmpfs.freeBytes(), room);
    writeBytes(disk + "/filler", std::string(tmpfs.freeBytes() - room, 'f'));

    const AddResult added = runAdd(addOfMarkup(document));
    expectFeedKeptAfterAFailedWrite(disk, added, before, "No space left on device");
    ASSERT_EQ(::unlink((disk + "/filler").c_str()), 0);
    expectTheNextAddToKeepTheFeed(disk);
}

}  // namespace
}  // namespace tessaril::test

// What tessaril-add makes of paths that hold something other than a regular
// file, given as the document, the story file or the settings file: it
// refuses them without opening, reading, creating or renaming anything, and
// leaves whatever is there as it was. Devices are made here with mknod, so
// their rows need root; the unreadable rows run the Add as nobody under root.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "AddProgram.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// Root can read a file of mode 000 all the same, so under root the unreadable rows need an Add
// that runs with these IDs.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

// What the path given to tessaril-add holds.
enum class Thing {
    RegularFile,
    Missing,
    Folder,
    Fifo,
    Socket,
    NullDevice,  // character devices 1,3 / 1,5 / 1,7 as /dev has them
    ZeroDevice,
    FullDevice,
    LinkToNullDevice,
    LinkToFifo,
    DanglingLink,
    Unreadable,  // a regular file of mode 000, read as nobody
    LongFirstLine,
    EmptyFile,
};

// Which of tessaril-add's files the path is given as.
enum class Role { Document, StoryFile, SettingsFile };

struct Case {
    const char* name;
    Role role;
    Thing thing;
    // Whether this is 0 also picks the checks: after a failure the errors must name the path, and
    // what it holds must be unchanged.
    int status;
    const char* says;  // part of standard error; "" for nothing at all
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing row is printed as raw bytes.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// The link counts too, because make() puts a real device node at its target. FIFOs and sockets
// take no privilege.
bool needsRoot(Thing thing) {
    return thing == Thing::NullDevice || thing == Thing::ZeroDevice || thing == Thing::FullDevice ||
           thing == Thing::LinkToNullDevice;
}

void makeDevice(const std::string& path, unsigned minor) {
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)), 0) << path;
}

void makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // On Linux sun_path has 108 bytes, so a path may have at most 107 characters: the strict
    // comparison leaves room for the terminating null that the copy below takes along.
    ASSERT_LT(path.size(), sizeof address.sun_path) << path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // It is bind that creates the socket file, and the name stays after the descriptor is closed.
    // The result is kept and checked after the close, so that a failed bind leaves no descriptor
    // open.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << path;
}

// Puts `thing` at `path`; its content, where it has one, is `content`.
void make(Thing thing, const std::string& path, const std::string& content) {
    // Only the link cases use this name. The test below builds the same one to compare the target
    // before and after the Add, so the suffix must match there.
    const std::string target = path + ".target";
    switch (thing) {
        case Thing::RegularFile:
            writeBytes(path, content);
            break;
        case Thing::Missing:
            break;
        case Thing::Folder:
            ASSERT_EQ(::mkdir(path.c_str(), 0777), 0);
            break;
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
            break;
        case Thing::Socket:
            makeSocket(path);
            break;
        case Thing::NullDevice:
            makeDevice(path, 3);
            break;
        case Thing::ZeroDevice:
            makeDevice(path, 5);
            break;
        case Thing::FullDevice:
            makeDevice(path, 7);
            break;
        case Thing::LinkToNullDevice:
            makeDevice(target, 3);
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
            break;
        case Thing::LinkToFifo:
            ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
            break;
        // symlink does not look at its target, so the link is made though nothing is there.
        case Thing::DanglingLink:
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
            break;
        case Thing::Unreadable:
            writeBytes(path, content);
            // The mode is taken away last: without root, the file could not be opened for writing
            // after this.
            ASSERT_EQ(::chmod(path.c_str(), 0), 0);
            break;
        case Thing::EmptyFile:
            writeBytes(path, "");
            break;
        case Thing::LongFirstLine:
            // 5000 characters are more than the 4096 that Linux allows a path, so the first line
            // taken as a path fails with "File name too long". The usable content stands on the
            // second line, where it must not rescue the Add.
            writeBytes(path, std::string(5000, 'x') + "\r\n" + content);
            break;
    }
}

// What is at a path, as far as an Add could change it.
std::string describe(const std::string& path) {
    struct stat status {};
    // lstat looks at a link itself, so a dangling link still counts as something, and a link
    // replaced by a file shows as another mode and inode.
    if (::lstat(path.c_str(), &status) != 0) {
        return "nothing";
    }
    // The inode tells a file replaced under the same name from the one that was there; the device
    // number tells one device node from another.
    std::string text = "mode=" + std::to_string(status.st_mode) +
                       " inode=" + std::to_string(status.st_ino) +
                       " device=" + std::to_string(status.st_rdev);
    if (S_ISREG(status.st_mode)) {
        text += " size=" + std::to_string(status.st_size);
    }
    return text;
}

class OnlyRegularFiles : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Thing thing = GetParam().thing;
        // A skip in SetUp keeps the test body from running, so make() is not reached for these
        // rows without root.
        if (needsRoot(thing) && ::geteuid() != 0) {
            GTEST_SKIP() << "only root can make a device node";
        }
        // The Add as nobody must reach every file that it is to read or write.
        ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(config_.c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(work_.c_str(), 0777), 0);
    }

    // Members are initialised in the order of declaration, and the three paths below are built
    // from this one, so it must stay first. They are only names until SetUp or make() puts
    // something there.
    TemporaryFolder folder_;
    std::string config_ = folder_.file("config");
    std::string work_ = folder_.file("work");
    std::string document_ = folder_.file("Briefs.htm");
};

TEST_P(OnlyRegularFiles, areTheOnlyFilesAnAddOpens) {
    const Case& row = GetParam();
    std::vector<std::string> arguments = addArguments(document_, "Headline");
    AddProcess::Options options;
    // This folder starts empty and is not the one document_ lies in, so a Briefs.htm here can only
    // come from an Add that fell back on its default document.
    options.workingFolder = work_;
    options.environment = {{"XDG_CONFIG_HOME", config_}};
    // Without root, mode 000 already keeps the test's own user out, and that user could not switch
    // to another anyway.
    if (row.thing == Thing::Unreadable && ::geteuid() == 0) {
        options.user = kOtherUser;
        options.group = kOtherGroup;
    }
    std::string path;
    switch (row.role) {
        case Role::Document:
            path = document_;
            break;
        case Role::StoryFile:
            path = folder_.file("story.txt");
            // The last two arguments are overwritten as a pair, option and value, so addArguments
            // must go on ending in such a pair.
            arguments.at(arguments.size() - 2) = "--story-file";
            arguments.back() = path;
            break;
        case Role::SettingsFile:
            path = config_ + "/Tessaril.ini";
            // With no document among the arguments, the Add has to turn to the settings file for
            // one.
            arguments.erase(arguments.begin(), arguments.begin() + 2);  // no --document
            break;
    }
    // A settings file holds the document's path, so the Add that reads it should write to
    // document_; for the other roles any short text will do.
    const std::string content = row.role == Role::SettingsFile ? document_ : "A story.\n";
    make(row.thing, path, content);
    // Both are taken after make() and before the Add, so a difference later is the Add's doing.
    // Where there is no target, "nothing" must stay "nothing", which also catches a refused Add
    // that creates what a dangling link points to.
    const std::string before = describe(path);
    const std::string targetBefore = describe(path + ".target");

    const AddResult result = runAdd(arguments, options);

    EXPECT_EQ(result.status, row.status) << result.errors;
    // The first character is tested because says is a plain pointer, and an empty string would be
    // found in any output.
    if (*row.says == '\0') {
        EXPECT_EQ(result.errors, "");
    } else {
        EXPECT_NE(result.errors.find(row.says), std::string::npos) << result.errors;
    }
    if (row.status == 0 && row.role == Role::SettingsFile) {
        // Without a settings file the document is Briefs.htm in the working folder; otherwise it
        // is the one that the settings file names.
        EXPECT_TRUE(fileExists(row.thing == Thing::Missing ? work_ + "/Briefs.htm" : document_));
    }
    if (row.status != 0) {
        EXPECT_NE(result.errors.find(path), std::string::npos)
            << "names no file: " << result.errors;
        // Nothing read, created or renamed: the path holds what it held.
        EXPECT_EQ(describe(path), before);
        EXPECT_EQ(describe(path + ".target"), targetBefore);
        // A settings file that is refused must not send the Add to its default document instead.
        EXPECT_FALSE(fileExists(work_ + "/Briefs.htm"));
        // For these roles the test puts nothing at document_, so a file there would be one that
        // the refused Add created. For the document role the path is the thing itself, compared
        // above.
        if (row.role != Role::Document) {
            EXPECT_FALSE(fileExists(document_));
        }
    }
}

// The text of the reasons that follow from the kind of file.
constexpr const char* kFolder = "not a regular file but a folder";
constexpr const char* kFifo = "not a regular file but a FIFO";
constexpr const char* kSocket = "not a regular file but a socket";
constexpr const char* kDevice = "not a regular file but a character device";
// The start of the message for a refused document. The null device row looks for this where its
// neighbours look for the reason, and the last test joins it to a name and kFolder.
constexpr const char* kRefused = "Add refused: The document is not one an Add can keep whole.";

// The status depends on the role as well as the thing. A document of the wrong kind gives 4 but an
// unreadable one 3; a story file that fails gives 2, a settings file 3. A missing document is
// created and missing settings mean the default, while a missing story is an error. A dangling
// link lets a document be made at its target, but is an error for the two files that are only
// read, even for settings.
INSTANTIATE_TEST_SUITE_P(
    Paths, OnlyRegularFiles,
    testing::Values(
        Case{"documentRegularFile", Role::Document, Thing::RegularFile, 0, ""},
        Case{"documentMissingIsCreated", Role::Document, Thing::Missing, 0, ""},
        Case{"documentDanglingLinkMakesItsTarget", Role::Document, Thing::DanglingLink, 0, ""},
        Case{"documentFolder", Role::Document, Thing::Folder, 4, kFolder},
        Case{"documentFifo", Role::Document, Thing::Fifo, 4, kFifo},
        Case{"documentSocket", Role::Document, Thing::Socket, 4, kSocket},
        Case{"documentNullDevice", Role::Document, Thing::NullDevice, 4, kRefused},
        Case{"documentZeroDevice", Role::Document, Thing::ZeroDevice, 4, kDevice},
        Case{"documentFullDevice", Role::Document, Thing::FullDevice, 4, kDevice},
        Case{"documentLinkToNullDevice", Role::Document, Thing::LinkToNullDevice, 4, kDevice},
        Case{"documentLinkToFifo", Role::Document, Thing::LinkToFifo, 4, kFifo},
        Case{"documentUnreadable", Role::Document, Thing::Unreadable, 3, "Permission denied"},
        Case{"storyRegularFile", Role::StoryFile, Thing::RegularFile, 0, ""},
        Case{"storyMissing", Role::StoryFile, Thing::Missing, 2, "No such file or directory"},
        Case{"storyFolder", Role::StoryFile, Thing::Folder, 2, kFolder},
        Case{"storyFifo", Role::StoryFile, Thing::Fifo, 2, kFifo},
        Case{"storySocket", Role::StoryFile, Thing::Socket, 2, kSocket},
        Case{"storyZeroDevice", Role::StoryFile, Thing::ZeroDevice, 2, kDevice},
        Case{"storyLinkToFifo", Role::StoryFile, Thing::LinkToFifo, 2, kFifo},
        Case{"storyDanglingLink", Role::StoryFile, Thing::DanglingLink, 2,
             "No such file or directory"},
        Case{"storyUnreadable", Role::StoryFile, Thing::Unreadable, 2, "Permission denied"},
        Case{"settingsRegularFile", Role::SettingsFile, Thing::RegularFile, 0, ""},
        Case{"settingsFolder", Role::SettingsFile, Thing::Folder, 3, kFolder},
        Case{"settingsFifo", Role::SettingsFile, Thing::Fifo, 3, kFifo},
        Case{"settingsZeroDevice", Role::SettingsFile, Thing::ZeroDevice, 3, kDevice},
        Case{"settingsLinkToNullDevice", Role::SettingsFile, Thing::LinkToNullDevice, 3, kDevice},
        Case{"settingsDanglingLink", Role::SettingsFile, Thing::DanglingLink, 3,
             "No such file or directory"},
        Case{"settingsUnreadable", Role::SettingsFile, Thing::Unreadable, 3, "Permission denied"},
        Case{"settingsFirstLineLongerThanAPath", Role::SettingsFile, Thing::LongFirstLine, 3,
             "File name too long"},
        Case{"settingsMissingMeansBriefsHere", Role::SettingsFile, Thing::Missing, 0, ""},
        Case{"settingsEmptyPathIsNamedAfterTheSettingsFile", Role::SettingsFile, Thing::EmptyFile,
             3, "the empty path stored in "}),
    caseName);

// A document given by a name that the reason's own words hold ("d" is in
// "folder") is named in the refusal all the same.
TEST(OnlyRegularFile, givenByAShortNameIsNamedInTheRefusal) {
    const TemporaryFolder folder;
    ASSERT_EQ(::mkdir(folder.file("d").c_str(), 0755), 0);
    AddProcess::Options options;
    // The names below are relative, so the Add has to start in the folder that holds "d".
    options.workingFolder = folder.path();
    for (const std::string name : {"d", "./d"}) {
        SCOPED_TRACE(name);
        const AddResult result = runAdd(addArguments(name, "Headline"), options);
        EXPECT_EQ(result.status, 4) << result.errors;
        // The whole phrase is matched, as in "(d: not a regular file but a folder)", because a
        // search for "d" alone would succeed on "refused" or "folder".
        EXPECT_NE(result.errors.find(std::string(kRefused) + " (" + name + ": " + kFolder + ")"),
                  std::string::npos)
            << result.errors;
    }
}

}  // namespace
}  // namespace tessaril::test

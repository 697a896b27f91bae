// Undo of the last Add through the real tessaril-add: the document comes back
// byte for byte with its shape, the brief is printed as it was typed, and an
// Undo that cannot prove the document and the kept files is refused with
// nothing changed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "posix/Checksum.h"
#include "store/KeptBrief.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// Plays an Add and then an Undo against a document in a temporary folder, often changing the
// document or the files kept beside it in between, and judges the Undo by exit status, output and
// what stands in the folder. Status 0 means undone, 3 that the brief could not be written out, 4
// that the Undo was refused. Where nothing may change, standingIn takes a snapshot after the last
// deliberate change and before the Undo, and a second one is compared with it. The tables of
// layouts, changes, outputs and stories feed the parameterised tests, so a new case is usually a
// new row.
const std::string& oldDocument() {
    static const std::string bytes = addedTo(addedTo("", "First"), "Second");
    return bytes;
}

// Every name in the folder with what it holds, to tell that nothing changed.
std::map<std::string, std::string> standingIn(const std::string& folder) {
    std::map<std::string, std::string> standing;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        // lstat describes a symbolic link itself, so swapping a file for a link to the same bytes
        // still shows.
        struct stat status {};
        ::lstat(path.c_str(), &status);
        // The inode number is part of the entry because a file replaced by another with equal
        // bytes and mode would otherwise look untouched.
        std::string what = std::to_string(status.st_ino) + " " + std::to_string(status.st_mode);
        // Regular files alone are read: opening a FIFO that has no writer would block the test,
        // and one of the changes below puts a FIFO in the folder.
        if (S_ISREG(status.st_mode)) {
            what.append(" ").append(readFile(path));
        }
        standing[entry.path().filename().string()] = what;
    }
    return standing;
}

// Two names are one file when device and inode both match; an inode number alone is unique only
// within one file system. A name that is missing gives false, so a caller expecting false must
// also show that both files exist.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

class UndoLayouts : public testing::TestWithParam<Layout> {
protected:
    // A skip in SetUp also keeps the test body from running, so a layout this machine cannot make
    // is reported as skipped, not failed.
    void SetUp() override {
        if (const std::string why = DocumentLayout::unavailableBecause(GetParam(), folder_.path());
            !why.empty()) {
            GTEST_SKIP() << why;
        }
    }

    // The output file goes to the scratch folder, since a file of the test's own in folder_ would
    // show up in the listings and snapshots.
    [[nodiscard]] AddProcess::Options keepingOutput() const {
        AddProcess::Options options;
        options.standardOutput = scratch_.file("output");
        return options;
    }

    TemporaryFolder folder_;
    TemporaryFolder scratch_;
    // Built from folder_.path(), so it has to stay declared after folder_: members are initialised
    // in the order of declaration.
    DocumentLayout layout_{GetParam(), folder_.path()};
};

TEST_P(UndoLayouts, putTheDocumentBackAndPrintTheBriefOnce) {
    // With no document beforehand the old content is empty. The Undo is then expected to leave an
    // empty Briefs.htm, not to remove the file, as the content and listing checks below show.
    const std::string old = GetParam() == Layout::Missing ? "" : oldDocument();
    layout_.create(old);
    ASSERT_EQ(runAdd(addArguments(layout_.addPath(), "Undone")).status, 0);
    const SideFiles sideFiles(layout_.document());
    struct stat previous {};
    ASSERT_EQ(::lstat(sideFiles.previous().c_str(), &previous), 0);
    // The mask 07777 drops the file type bits that st_mode also carries, so a regular file with
    // mode 0100600 compares as 0600.
    EXPECT_EQ(previous.st_mode & 07777, 0600u) << "the kept old document is readable by others";
    // One link means the kept version shares its file with no other name, so a later write in
    // place to the document cannot reach it.
    EXPECT_EQ(previous.st_nlink, 1u);
    // Marked finished, whether the Add renamed or rewrote in place: the next
    // Add need not look through the folder for what a killed one left.
    struct stat record {};
    ASSERT_EQ(::lstat(sideFiles.undoRecord().c_str(), &record), 0);
    EXPECT_EQ(record.st_mode & 07777, 0400u) << "the Undo record is not marked finished";

    const AddResult undo = runAdd(undoArguments(layout_.addPath()), keepingOutput());

    ASSERT_EQ(undo.status, 0) << undo.errors;
    EXPECT_EQ(undo.output, undonePrinted("Undone"));
    EXPECT_EQ(undo.errors, "");
    ASSERT_TRUE(layout_.content());
    EXPECT_TRUE(sameBytes(*layout_.content(), old));
    EXPECT_TRUE(layout_.keptItsShape());
    // The exact listing shows that the previous version, the brief and the record are gone once
    // the Undo is done.
    EXPECT_EQ(folder_.listing(), GetParam() == Layout::Missing ? "Briefs.htm" : layout_.names());

    // With the kept files used up, a second Undo has to be refused and must neither print the
    // brief again nor touch the folder.
    const std::map<std::string, std::string> before = standingIn(folder_.path());
    const AddResult again = runAdd(undoArguments(layout_.addPath()), keepingOutput());
    EXPECT_EQ(again.status, 4) << again.errors;
    EXPECT_NE(again.errors.find("Nothing to undo"), std::string::npos) << again.errors;
    EXPECT_EQ(again.output, "");
    EXPECT_EQ(standingIn(folder_.path()), before);
}

// What an Add of the release before kept: its record (version 1) and brief
// (version 2) prove the files with the four-lane checksum.
void keptAsTheReleaseBefore(const SideFiles& sideFiles) {
    // Size and checksum are taken from the file as it stands, and the proof names the function
    // used, so that the reader checks it with the same one.
    const auto proofOf = [](const std::string& path) {
        const std::string bytes = readBytes(path);
        return SizeAndChecksum{bytes.size(), Checksum::of(bytes), ChecksumFunction::FourLane};
    };
    // Only the owner's write bit is added and taken away again. The record goes from 0400 to 0600
    // and back to 0400, the mode that marks it finished.
    const auto rewrite = [](const std::string& path, const std::string& bytes) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        writeBytes(path, bytes);
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    };
    std::optional<SideFileRecord> record =
        SideFileRecord::decode(readBytes(sideFiles.undoRecord()));
    const std::string keptBytes = readBytes(sideFiles.lastBrief());
    std::optional<KeptBrief> brief = KeptBrief::decode(keptBytes);
    // A failed ASSERT leaves this helper only, not the test that called it; here it keeps the
    // lines below from using an empty optional.
    ASSERT_TRUE(record && brief);
    record->before = proofOf(sideFiles.previous());
    record->after = proofOf(sideFiles.document());
    // The brief carries the same proof of the document as the record's after, which ties the two
    // files to one Add. Both have to be replaced together.
    brief->document = record->after;
    rewrite(sideFiles.undoRecord(), record->encode());
    rewrite(sideFiles.lastBrief(), brief->encode());
    // Guards the test itself: if encode still wrote the newer record version, the Undo would pass
    // without the older form ever being read.
    ASSERT_EQ(readBytes(sideFiles.undoRecord())[8], 1);
}

TEST_P(UndoLayouts, undoAnAddWhoseFilesTheReleaseBeforeKept) {
    const std::string old = GetParam() == Layout::Missing ? "" : oldDocument();
    layout_.create(old);
    ASSERT_EQ(runAdd(addArguments(layout_.addPath(), "Undone")).status, 0);
    keptAsTheReleaseBefore(SideFiles(layout_.document()));

    const AddResult undo = runAdd(undoArguments(layout_.addPath()), keepingOutput());

    ASSERT_EQ(undo.status, 0) << undo.errors;
    EXPECT_EQ(undo.output, undonePrinted("Undone"));
    EXPECT_TRUE(sameBytes(*layout_.content(), old));
    EXPECT_TRUE(layout_.keptItsShape());
}

// The second Add replaces what the first one kept, so there is one step back and no more: the Undo
// returns to the page with One in it, and the next Undo is refused.
TEST_P(UndoLayouts, undoOnlyTheLastOfTwoAdds) {
    const std::string old = GetParam() == Layout::Missing ? "" : oldDocument();
    layout_.create(old);
    ASSERT_EQ(runAdd(addArguments(layout_.addPath(), "One")).status, 0);
    const std::string afterOne = readFile(layout_.document());
    ASSERT_EQ(runAdd(addArguments(layout_.addPath(), "Two")).status, 0);

    const AddResult undo = runAdd(undoArguments(layout_.addPath()), keepingOutput());

    ASSERT_EQ(undo.status, 0) << undo.errors;
    EXPECT_EQ(undo.output, undonePrinted("Two"));
    EXPECT_TRUE(sameBytes(readFile(layout_.document()), afterOne));
    EXPECT_TRUE(layout_.keptItsShape());
    EXPECT_EQ(runAdd(undoArguments(layout_.addPath())).status, 4);
    EXPECT_TRUE(sameBytes(readFile(layout_.document()), afterOne));
}

INSTANTIATE_TEST_SUITE_P(Layouts, UndoLayouts,
                         testing::Values(Layout::Missing, Layout::Plain, Layout::Symlink,
                                         Layout::HardLinked, Layout::ForeignOwner,
                                         Layout::ExtendedAttribute),
                         [](const testing::TestParamInfo<Layout>& row) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores and wants no duplicates.
                             return std::string(nameOf(row.param));
                         });

// What happens to the document or the kept files between an Add and its Undo.
struct Change {
    std::string name;
    // Runs after the Add and before the snapshot. It throws when it cannot make its change, which
    // GoogleTest reports as a failure, so a row cannot pass with nothing changed.
    std::function<void(const std::string& document, const SideFiles& sideFiles)> make;
    std::string reason;  // what the refusal says
};

void PrintTo(const Change& row, std::ostream* out) {
    *out << row.name;
}

void replaceByFifo(const std::string& path) {
    // The name has to be free first, as mkfifo fails on one that exists.
    std::filesystem::remove(path);
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
}

// An Add leaves its Undo record readable only, which stops all but root from
// writing it: one who edits it by hand makes it writable first and puts the
// mode back after.
void overwriteReadOnly(const std::string& path, const std::string& bytes) {
    // Holds the mode from before the change: 0400 becomes 0600 for the write and is then put back,
    // so the refusal comes from the content and not from a changed mode.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 ||
        ::chmod(path.c_str(), status.st_mode | S_IWUSR) != 0) {
        throw std::runtime_error("cannot make " + path + " writable");
    }
    writeBytes(path, bytes);
    if (::chmod(path.c_str(), status.st_mode & 07777) != 0) {
        throw std::runtime_error("cannot put back the mode of " + path);
    }
}

// Each reason is a part of the message expected for that row, so a refusal on other grounds fails
// the test. The table must stay above the instantiation that copies it, because objects at
// namespace scope in one file are initialised from top to bottom.
const std::vector<Change> kChanges = {
    {"handEditInPlace",
     [](const std::string& document, const SideFiles&) {
         writeBytes(document, readFile(document) + "<p>by hand</p>\r\n");
     },
     "the document has changed"},
    {"restoredFromAnOlderCopy",
     [](const std::string& document, const SideFiles& sideFiles) {
         // The document now holds just what an Undo would give back, yet it is not what the Add
         // left, and that is what the Undo must compare with. The copy takes over the kept file's
         // 0600, hence the chmod after it.
         std::filesystem::remove(document);
         std::filesystem::copy_file(sideFiles.previous(), document);
         ::chmod(document.c_str(), 0644);
     },
     "the document has changed"},
    {"anAddThroughAnotherName",
     [](const std::string& document, const SideFiles&) {
         const std::string other = document + ".other";
         // Both names are one file, so the Add through the other name changes this document too,
         // while the files kept under this document's name still describe the earlier Add.
         std::filesystem::create_hard_link(document, other);
         if (runAdd(addArguments(other, "Elsewhere")).status != 0) {
             throw std::runtime_error("the other Add failed");
         }
         std::filesystem::remove(other);
         // Takes away what the Add kept under the other name, leaving the changed content as the
         // only sign of it.
         for (const char* ending : {"brief", "prev", "undo"}) {
             std::filesystem::remove(SideFiles(other).temporaryPrefix() + ending);
         }
     },
     "the document has changed"},
    {"previousIsASymbolicLink",
     [](const std::string&, const SideFiles& sideFiles) {
         // The link leads to the very bytes the Add kept, so a check of the content through it
         // would succeed; the kind of file has to be what refuses it. The target stays in the
         // folder and so in the snapshot.
         const std::string target = sideFiles.folder() + "/target";
         std::filesystem::rename(sideFiles.previous(), target);
         std::filesystem::create_symlink(target, sideFiles.previous());
     },
     "is not a regular file"},
    {"previousIsAFifo",
     [](const std::string&, const SideFiles& sideFiles) { replaceByFifo(sideFiles.previous()); },
     "is not a regular file"},
    {"previousHasOtherContent",
     [](const std::string&, const SideFiles& sideFiles) {
         writeBytes(sideFiles.previous(), readFile(sideFiles.previous()) + "x");
     },
     "is not the old content"},
    {"recordOfAnEarlierAdd",
     [](const std::string& document, const SideFiles& sideFiles) {
         // The older record is whole and was written by an Add, but its after describes the page
         // with Kept alone, while the document by now holds Later as well.
         const std::string earlier = readFile(sideFiles.undoRecord());
         if (runAdd(addArguments(document, "Later")).status != 0) {
             throw std::runtime_error("the later Add failed");
         }
         overwriteReadOnly(sideFiles.undoRecord(), earlier);
     },
     "the document has changed"},
    {"recordTorn",
     [](const std::string&, const SideFiles& sideFiles) {
         std::string record = readFile(sideFiles.undoRecord());
         // Flipping the lowest bit of one byte keeps the length the same, so only a check of the
         // content can notice it.
         record[40] = static_cast<char>(record[40] ^ 1);
         overwriteReadOnly(sideFiles.undoRecord(), record);
     },
     "is not a record that an Add wrote"},
    {"briefChanged",
     [](const std::string&, const SideFiles& sideFiles) {
         std::string brief = readFile(sideFiles.lastBrief());
         brief[brief.size() / 2] = static_cast<char>(brief[brief.size() / 2] ^ 1);
         writeBytes(sideFiles.lastBrief(), brief);
     },
     "is not the brief"},
    {"briefMissing",
     [](const std::string&, const SideFiles& sideFiles) {
         std::filesystem::remove(sideFiles.lastBrief());
     },
     "is missing or not a regular file"},
};

class UndoRefused : public testing::TestWithParam<Change> {};

TEST_P(UndoRefused, changesNothing) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const SideFiles sideFiles(document);
    writeBytes(document, oldDocument());
    ASSERT_EQ(runAdd(addArguments(document, "Kept")).status, 0);
    GetParam().make(document, sideFiles);
    // Taken after the change, so the change itself belongs to the expected state and only what the
    // Undo does can make a difference.
    const std::map<std::string, std::string> before = standingIn(folder.path());

    const AddResult undo = runAdd(undoArguments(document));

    EXPECT_EQ(undo.status, 4) << undo.errors;
    EXPECT_NE(undo.errors.find("Undo refused"), std::string::npos) << undo.errors;
    EXPECT_NE(undo.errors.find(GetParam().reason), std::string::npos) << undo.errors;
    EXPECT_EQ(standingIn(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoRefused, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& row) { return row.param.name; });

// Standard output that cannot take the brief: the Undo stops before it lets
// go of anything, since once the page is back the brief is nowhere else.
struct NowhereToPrint {
    std::string name;
    enum class Output { DeviceFull, ReaderGone, Closed } output;
    // An ignored SIGPIPE stays ignored across exec, so a program may be started with it either
    // way. At the default the signal would kill the writer before it could report anything.
    bool sigpipeIgnored;
    int status;
    // The whole of standard error, compared for equality, not a part to be found in it.
    std::string errors;
};

void PrintTo(const NowhereToPrint& row, std::ostream* out) {
    *out << row.name;
}

// A descriptor for the row's standard output, or -1 for a closed one.
int standardOutputFor(NowhereToPrint::Output output) {
    switch (output) {
        case NowhereToPrint::Output::DeviceFull:
            // Opening /dev/full succeeds and each write to it fails with ENOSPC, so the failure
            // comes only when the brief is written.
            return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        case NowhereToPrint::Output::ReaderGone: {
            // With the read end closed, a write to the other end fails with EPIPE or raises
            // SIGPIPE. The caller owns the returned write end and has to close it.
            int pipeEnds[2] = {-1, -1};
            if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
                throw std::runtime_error("cannot make a pipe");
            }
            ::close(pipeEnds[0]);
            return pipeEnds[1];
        }
        case NowhereToPrint::Output::Closed:
            break;
    }
    return -1;
}

class UndoWithNowhereToPrint : public testing::TestWithParam<NowhereToPrint> {};

TEST_P(UndoWithNowhereToPrint, undoesNothingUntilTheBriefCanBePrinted) {
    const NowhereToPrint& row = GetParam();
    TemporaryFolder folder;
    TemporaryFolder scratch;
    const std::string document = folder.file("Briefs.htm");
    writeBytes(document, oldDocument());
    // The feed is started before the Add, so whatever both runs leave in the folder is in the
    // snapshot that the failed Undo has to match.
    ASSERT_EQ(runAdd({"--document", document, "--start-feed"}).status, 0);
    ASSERT_EQ(runAdd(addArguments(document, "Kept")).status, 0);
    const std::map<std::string, std::string> before = standingIn(folder.path());

    AddProcess::Options nowhere;
    nowhere.sigpipeIgnored = row.sigpipeIgnored;
    const int output = standardOutputFor(row.output);
    nowhere.standardOutputDescriptor = output;
    const AddResult undo = runAdd(undoArguments(document), nowhere);
    if (output >= 0) {
        ::close(output);
    }

    EXPECT_EQ(undo.status, row.status) << undo.errors;
    EXPECT_EQ(undo.errors, row.errors);
    EXPECT_EQ(standingIn(folder.path()), before);

    // Given somewhere to go, the brief comes out and the Undo is done.
    AddProcess::Options keeping;
    keeping.standardOutput = scratch.file("output");
    // The same Undo succeeding now proves that the failed one left the kept files not just in
    // place but usable.
    const AddResult again = runAdd(undoArguments(document), keeping);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.output, undonePrinted("Kept"));
    EXPECT_TRUE(sameBytes(readFile(document), oldDocument()));
}

// Each row adds the system's error text and the closing bracket. It has to be defined above the
// table, which reads it during initialisation.
const std::string kNotWritten =
    "Undo failed: The brief could not be written, so nothing was undone. (standard output: ";

// A pipe nobody reads is a failed write whether SIGPIPE comes ignored or at
// its default.
INSTANTIATE_TEST_SUITE_P(
    Outputs, UndoWithNowhereToPrint,
    testing::Values(NowhereToPrint{"deviceFull", NowhereToPrint::Output::DeviceFull, false, 3,
                                   kNotWritten + "No space left on device)\n"},
                    NowhereToPrint{"readerGoneWithSigpipeIgnored",
                                   NowhereToPrint::Output::ReaderGone, true, 3,
                                   kNotWritten + "Broken pipe)\n"},
                    NowhereToPrint{"readerGoneWithSigpipeAtItsDefault",
                                   NowhereToPrint::Output::ReaderGone, false, 3,
                                   kNotWritten + "Broken pipe)\n"},
                    NowhereToPrint{"closed", NowhereToPrint::Output::Closed, false, 3,
                                   kNotWritten + "Bad file descriptor)\n"}),
    [](const testing::TestParamInfo<NowhereToPrint>& row) { return row.param.name; });

// A long story comes back exactly as it went in, line for line.
struct LongStory {
    std::string name;
    int lines;
    // Without the line break, and not shorter than the numbered start of a line, which resize
    // would otherwise cut.
    int lineLength;
};

void PrintTo(const LongStory& row, std::ostream* out) {
    *out << row.name;
}

class UndoOfALongStory : public testing::TestWithParam<LongStory> {};

TEST_P(UndoOfALongStory, printsItExactly) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    std::string story;
    for (int line = 0; line < GetParam().lines; ++line) {
        std::string text = "Line " + std::to_string(line) + " ";
        text.resize(static_cast<std::size_t>(GetParam().lineLength), 'x');
        story += text + "\n";
    }
    // Passed as a file because Linux would not take a single argument of this size.
    writeBytes(folder.file("story.txt"), story);
    ASSERT_EQ(runAdd({"--document", document, "--headline", "H", "--byline", "B", "--story-file",
                      folder.file("story.txt")})
                  .status,
              0);

    AddProcess::Options keeping;
    keeping.standardOutput = folder.file("output");
    const AddResult undo = runAdd(undoArguments(document), keeping);

    ASSERT_EQ(undo.status, 0) << undo.errors;
    // The story already ends in a line break, so the comparison also shows that the Undo adds none
    // of its own.
    EXPECT_TRUE(sameBytes(undo.output, "H\nB\n" + story));
}

INSTANTIATE_TEST_SUITE_P(Stories, UndoOfALongStory,
                         testing::Values(LongStory{"eightyThousandShortLines", 80000, 20},
                                         LongStory{"eightMegabytesInLongLines", 8000, 1000}),
                         [](const testing::TestParamInfo<LongStory>& row) {
                             return row.param.name;
                         });

// An Add killed between linking the old document to its kept name and the
// rename leaves two names of one file: the next Add must part them before it
// writes, and keep the old document, not the same file, for its Undo.
TEST(UndoAfterAKilledAdd, aKeptNameThatIsTheDocumentIsRemovedFirst) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const SideFiles sideFiles(document);
    writeBytes(document, oldDocument());
    // Makes the state the killed Add leaves: one file with two links. A write in place would now
    // change the kept version along with the document.
    std::filesystem::create_hard_link(document, sideFiles.previous());

    ASSERT_EQ(runAdd(addArguments(document, "Next")).status, 0);

    EXPECT_FALSE(sameFile(document, sideFiles.previous()));
    struct stat status {};
    ASSERT_EQ(::stat(document.c_str(), &status), 0);
    // A single link shows that no other name still holds on to the document's file after the Add.
    EXPECT_EQ(status.st_nlink, 1u);
    EXPECT_TRUE(sameBytes(readFile(sideFiles.previous()), oldDocument()));
    ASSERT_EQ(runAdd(undoArguments(document)).status, 0);
    EXPECT_TRUE(sameBytes(readFile(document), oldDocument()));
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

}  // namespace
}  // namespace tessaril::test

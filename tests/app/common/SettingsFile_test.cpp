/*
 * Checks the settings file, which holds one thing, the output path, as bare bytes. The first tests
 * set HOME and XDG_CONFIG_HOME and compare the file's location with the base directory rules and
 * with Qt's answer. The rest use a fixture that keeps the file in a temporary folder, writes and
 * reads it through small helpers that turn exceptions into values, and then looks at the bytes,
 * modes and names left on disk. Failing system calls are put in for some saves, to show that the
 * old settings survive.
 */
#include "app/common/SettingsFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <optional>

#include "support/CaseName.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/ScopedVariable.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::FailingSystemCalls;
using test::fileExists;
using test::readBytes;
using test::sameBytes;
using test::ScopedVariable;
using test::writeBytes;

// The mask drops the file type, so the result can be compared with a mode such as 0700.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(SettingsFilePath, isTessarilIniInXdgConfigHome) {
    const ScopedVariable config("XDG_CONFIG_HOME", "/srv/ann/settings");
    EXPECT_EQ(SettingsFile::path(), "/srv/ann/settings/Tessaril.ini");
}

TEST(SettingsFilePath, isInDotConfigOfHomeWhenXdgConfigHomeIsUnsetOrEmpty) {
    const ScopedVariable home("HOME", "/home/ann");
    // The first value leaves the variable unset, the second sets it to the empty string; both have
    // to lead to the same place.
    for (const std::optional<std::string>& value : {std::optional<std::string>{}, {""}}) {
        const ScopedVariable config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(SettingsFile::path(), "/home/ann/.config/Tessaril.ini");
    }
}

// HOME and XDG_CONFIG_HOME for one row, where nullopt means unset, and the path they must give.
struct PathCase {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> config;
    std::string path;
};

void PrintTo(const PathCase& row, std::ostream* out) {
    *out << row.name;
}

class SettingsFilePaths : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsFilePaths, followTheBaseDirectoryRulesByteForByte) {
    const ScopedVariable home("HOME", GetParam().home);
    const ScopedVariable config("XDG_CONFIG_HOME", GetParam().config);
    EXPECT_EQ(SettingsFile::path(), GetParam().path);
}

// A relative XDG_CONFIG_HOME, with or without a leading dot, is ignored and .config in HOME used.
// The byte \xe9 on its own is not valid UTF-8 and must come through unchanged, which a detour
// through a Unicode string could spoil. Slashes at the end are dropped, so /srv/ann// gives one
// slash before the name, yet the root folder gives /Tessaril.ini and not an empty folder name.
INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsFilePaths,
    testing::Values(PathCase{"relativeConfigHomeIsIgnored", "/home/ann", "config",
                             "/home/ann/.config/Tessaril.ini"},
                    PathCase{"dotRelativeConfigHomeIsIgnored", "/home/ann", "./settings",
                             "/home/ann/.config/Tessaril.ini"},
                    PathCase{"nonUtf8ConfigHomeKeptAsBytes", "/home/ann", "/srv/\xe9t\xe9",
                             "/srv/\xe9t\xe9/Tessaril.ini"},
                    PathCase{"nonUtf8HomeKeptAsBytes", "/home/\xe9mile", std::nullopt,
                             "/home/\xe9mile/.config/Tessaril.ini"},
                    PathCase{"trailingSlashesDropped", "/home/ann/", "/srv/ann//",
                             "/srv/ann/Tessaril.ini"},
                    PathCase{"rootAsConfigHome", "/home/ann", "/", "/Tessaril.ini"}),
    test::caseName);

// The same environments as Qt reads them, for a Qt program's configuration
// folder. Where the rules ignore a variable, Qt is given the environment
// without it: Qt itself takes a relative XDG_CONFIG_HOME as it is, relative
// to whatever folder each program was started in.
struct QtPathCase {
    const char* name;
    std::optional<std::string> config;
    // Differs from config in the relative row alone, where Qt is given no variable at all.
    std::optional<std::string> configAsTheRulesRead;
};

void PrintTo(const QtPathCase& row, std::ostream* out) {
    *out << row.name;
}

class SettingsFileAsQtFindsIt : public testing::TestWithParam<QtPathCase> {};

TEST_P(SettingsFileAsQtFindsIt, isTessarilIniInQtsConfigurationFolder) {
    const ScopedVariable home("HOME", "/home/ann");
    std::string qtFolder;
    {
        const ScopedVariable config("XDG_CONFIG_HOME", GetParam().configAsTheRulesRead);
        qtFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                       .toLocal8Bit()
                       .toStdString();
    }
    const ScopedVariable config("XDG_CONFIG_HOME", GetParam().config);
    EXPECT_EQ(SettingsFile::path(), qtFolder + "/Tessaril.ini");
}

INSTANTIATE_TEST_SUITE_P(Environments, SettingsFileAsQtFindsIt,
                         testing::Values(QtPathCase{"configHomeSet", "/srv/ann/settings",
                                                    "/srv/ann/settings"},
                                         QtPathCase{"configHomeUnset", std::nullopt, std::nullopt},
                                         QtPathCase{"configHomeEmpty", "", ""},
                                         QtPathCase{"configHomeRelative", "config", std::nullopt}),
                         test::caseName);

class SettingsFileTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    // Built from folder, so it has to be declared after it. Tests that need another place assign a
    // new path before they write.
    std::string settings = folder.file("Tessaril.ini");

    // False when it throws, with the reason kept.
    bool write(const std::string& outputPath) {
        // Just system_error is turned into false; another type of exception goes through and fails
        // the test.
        try {
            SettingsFile::writeOutputPath(settings, outputPath);
            return true;
        } catch (const std::system_error& error) {
            lastReason = error.what();
            return false;
        }
    }
    std::string read() { return SettingsFile::readOutputPath(settings); }
    std::error_code readError() {
        try {
            (void)SettingsFile::readOutputPath(settings);
        } catch (const std::system_error& error) {
            return error.code();
        }
        // Reading that succeeds gives an empty code, which equals no error a test expects.
        return {};
    }

    std::string lastReason;
};

struct RoundTrip {
    const char* name;
    std::string outputPath;
};

void PrintTo(const RoundTrip& row, std::ostream* out) {
    *out << row.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsFileRoundTrip : public SettingsFileTest,
                              public testing::WithParamInterface<RoundTrip> {};

TEST_P(SettingsFileRoundTrip, storesThePathAloneAndReadsItBackByteForByte) {
    const std::string& outputPath = GetParam().outputPath;
    ASSERT_TRUE(write(outputPath));
    // The bytes on disk are checked apart from reading them back, else a mistake made alike in
    // writing and reading would cancel out.
    EXPECT_TRUE(sameBytes(readBytes(settings), outputPath));
    EXPECT_EQ(read(), outputPath);
    // The settings file is the one name left, so the save has cleared away its temporary file.
    EXPECT_EQ(folder.listing(), "Tessaril.ini");
}

// A carriage return at the end belongs to the path, as no line feed follows it; reading may drop
// it just as part of a line end. An empty path gives an empty file, which reads back as an empty
// path and not as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsFileRoundTrip,
    testing::Values(RoundTrip{"startPath", "Briefs.htm"},
                    RoundTrip{"fullPath", "/home/ann/news/briefs.htm"},
                    RoundTrip{"spaces", "/home/ann/My Briefs/ week one .htm"},
                    RoundTrip{"utf8", "/home/ann/Z\xc3\xbcrich \xe2\x80\x93 Nachrichten.htm"},
                    RoundTrip{"latin1Bytes", "/home/ann/\xe9t\xe9.htm"},
                    RoundTrip{"trailingCarriageReturn", "/home/ann/odd\r"}, RoundTrip{"empty", ""}),
    test::caseName);

struct FirstLine {
    const char* name;
    std::string bytes;
    std::string outputPath;
};

void PrintTo(const FirstLine& row, std::ostream* out) {
    *out << row.name;
}

class SettingsFileFirstLine : public SettingsFileTest,
                              public testing::WithParamInterface<FirstLine> {};

// Files that a save would not write itself, with line ends or further lines, still have to be
// readable.
TEST_P(SettingsFileFirstLine, givesOnlyTheFirstLineAsThePath) {
    writeBytes(settings, GetParam().bytes);
    EXPECT_EQ(read(), GetParam().outputPath);
}

// The line ends at a line feed, with or without a carriage return before it. An empty first line
// gives an empty path; the second line is not taken in its stead.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsFileFirstLine,
    testing::Values(FirstLine{"emptyFile", "", ""}, FirstLine{"oneLine", "/a b.htm", "/a b.htm"},
                    FirstLine{"twoLines", "/first.htm\r\n/second.htm", "/first.htm"},
                    FirstLine{"lineFeedOnly", "/first.htm\n/second.htm", "/first.htm"},
                    FirstLine{"emptyFirstLine", "\r\n/second.htm", ""},
                    FirstLine{"endsWithLineEnd", "/only.htm\r\n", "/only.htm"}),
    test::caseName);

TEST_F(SettingsFileTest, readingAMissingFileSaysWhyAndCreatesNothing) {
    // A missing file has an exception type of its own, so that a caller can tell it from a file
    // that cannot be read.
    EXPECT_THROW((void)read(), SettingsFile::SettingsFileMissing);
    EXPECT_EQ(readError(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(folder.listing(), "");
}

// What is there but cannot be read is not taken for no settings file.
struct Unreadable {
    const char* name;
    enum class Thing { Folder, Fifo, DanglingLink, LongFirstLine } thing;
    std::string says;
};

void PrintTo(const Unreadable& row, std::ostream* out) {
    *out << row.name;
}

class SettingsFileUnreadable : public SettingsFileTest,
                               public testing::WithParamInterface<Unreadable> {};

TEST_P(SettingsFileUnreadable, isReportedWithTheFileAndTheReason) {
    using Thing = Unreadable::Thing;
    // Each case puts one thing under the settings file's own name before reading.
    switch (GetParam().thing) {
        case Thing::Folder:
            ASSERT_EQ(::mkdir(settings.c_str(), 0700), 0);
            break;
        case Thing::Fifo:
            // Opening a FIFO in the ordinary way to read waits for a writer, and none comes here,
            // so a read that did not look out for this would hang the test.
            ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
            break;
        case Thing::DanglingLink:
            // Following the link gives the same error as a missing file, but a name that is there
            // must not count as missing.
            ASSERT_EQ(::symlink("gone.ini", settings.c_str()), 0);
            break;
        case Thing::LongFirstLine:
            // The first line is one byte too long for a path. The short second line shows that it
            // is neither used instead nor joined to a cut first line.
            writeBytes(settings, std::string(PATH_MAX, 'a') + "\r\n/short.htm");
            break;
    }
    try {
        (void)read();
        ADD_FAILURE() << "read";
    } catch (const SettingsFile::SettingsFileMissing& error) {
        ADD_FAILURE() << "taken for a missing file: " << error.what();
    } catch (const std::system_error& error) {
        const std::string what = error.what();
        // The user has to learn both which file it was and what is wrong with it.
        EXPECT_NE(what.find(settings), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Things, SettingsFileUnreadable,
    testing::Values(
        Unreadable{"folder", Unreadable::Thing::Folder, "not a regular file but a folder"},
        Unreadable{"fifo", Unreadable::Thing::Fifo, "not a regular file but a FIFO"},
        Unreadable{"danglingLink", Unreadable::Thing::DanglingLink, "No such file or directory"},
        Unreadable{"firstLineLongerThanAPath", Unreadable::Thing::LongFirstLine,
                   "File name too long"}),
    test::caseName);

TEST_F(SettingsFileTest, aFirstLineJustShortEnoughIsAPath) {
    // PATH_MAX counts the closing null, so the longest path has one byte less: with 4096, a line
    // of 4095 is accepted and the 4096 above is refused. The long second line shows that the limit
    // is for the first line, not for the file.
    const std::string longest(PATH_MAX - 1, 'a');
    writeBytes(settings, longest + "\r\n" + std::string(PATH_MAX * 2, 'b'));
    EXPECT_EQ(read(), longest);
}

// What marks a leftover is the form of its name: the settings file's name, the tessaril mark and
// six characters, as mkostemp fills them in. Ab3dE9 fits and is removed; notmine has seven
// letters, so that file is the user's and stays.
TEST_F(SettingsFileTest, writingRemovesTheTemporaryFilesOfAKilledSave) {
    writeBytes(settings, "/old.htm");
    writeBytes(folder.file(".Tessaril.ini.tessaril-Ab3dE9"), "/half");
    writeBytes(folder.file(".Tessaril.ini.tessaril-notmine"), "a user's file");
    ASSERT_TRUE(write("/new.htm"));
    EXPECT_EQ(folder.listing(), ".Tessaril.ini.tessaril-notmine Tessaril.ini");
}

TEST_F(SettingsFileTest, writingDoesNotReplaceAFifo) {
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    EXPECT_FALSE(write("/new.htm"));
    EXPECT_NE(lastReason.find("not a regular file but a FIFO"), std::string::npos) << lastReason;
    struct stat status {};
    // A save that renamed its new file over the FIFO would succeed and destroy it, so the type is
    // looked at afterwards.
    ASSERT_EQ(::lstat(settings.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The new content is shorter than the old, so a byte of the old lines left behind would show.
TEST_F(SettingsFileTest, writingReplacesTwoLinesWithOneAndNoLineEnd) {
    writeBytes(settings, "/first.htm\r\n/second.htm\r\n");
    ASSERT_TRUE(write("/first.htm"));
    EXPECT_TRUE(sameBytes(readBytes(settings), "/first.htm"));
}

TEST_F(SettingsFileTest, writingMakesMissingConfigurationFoldersForTheOwnerOnly) {
    // Two levels are missing, so making just the last folder would not do.
    settings = folder.file("config/deeper/Tessaril.ini");
    ASSERT_TRUE(write("/a.htm"));
    EXPECT_TRUE(sameBytes(readBytes(settings), "/a.htm"));
    EXPECT_EQ(modeOf(folder.file("config")), 0700u);
    EXPECT_EQ(modeOf(folder.file("config/deeper")), 0700u);
}

TEST_F(SettingsFileTest, writingKeepsThePermissionsOfTheFile) {
    writeBytes(settings, "/old.htm");
    // A temporary file from mkostemp starts out as 0600, so 0640 can be there after the save only
    // if the mode was carried over.
    ASSERT_EQ(::chmod(settings.c_str(), 0640), 0);
    ASSERT_TRUE(write("/new.htm"));
    EXPECT_EQ(modeOf(settings), 0640u);
}

TEST_F(SettingsFileTest, writingThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    const std::string target = folder.file("dotfiles.ini");
    writeBytes(target, "/old.htm");
    // The link is relative, so its target has to be looked up from the link's folder and not from
    // the current one.
    ASSERT_EQ(::symlink("dotfiles.ini", settings.c_str()), 0);
    ASSERT_TRUE(write("/new.htm"));
    struct stat status {};
    // lstat looks at the link itself. A rename onto the link's own name would have put a plain
    // file in its place and left dotfiles.ini with the old path.
    ASSERT_EQ(::lstat(settings.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_TRUE(sameBytes(readBytes(target), "/new.htm"));
}

TEST_F(SettingsFileTest, writingFailsWhenTheFolderIsAFile) {
    // A file stands where the configuration folder should be; it must be neither replaced nor
    // changed.
    writeBytes(folder.file("config"), "not a folder");
    settings = folder.file("config/Tessaril.ini");
    EXPECT_FALSE(write("/a.htm"));
    EXPECT_NE(lastReason.find("Not a directory"), std::string::npos) << lastReason;
    EXPECT_TRUE(sameBytes(readBytes(folder.file("config")), "not a folder"));
}

// Reading stops at the first line feed, so such a path would come back as /first line, another
// file. It is refused before the old settings are touched.
TEST_F(SettingsFileTest, refusesAPathWithALineBreakAndKeepsTheFile) {
    writeBytes(settings, "/old.htm");
    EXPECT_FALSE(write("/first line\nsecond line.htm"));
    EXPECT_NE(lastReason.find("line break"), std::string::npos) << lastReason;
    EXPECT_TRUE(sameBytes(readBytes(settings), "/old.htm"));
}

// A system call that is made to fail, and the errno it fails with.
struct Failure {
    const char* name;
    FailingSystemCalls::Call call;
    int error;
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class SettingsFileFailure : public SettingsFileTest, public testing::WithParamInterface<Failure> {};

TEST_P(SettingsFileFailure, keepsTheOldSettingsAndLeavesNoTemporaryFile) {
    writeBytes(settings, "/old.htm");
    {
        FailingSystemCalls calls(GetParam().call, GetParam().error);
        const SystemCallsOverride failing(calls);
        EXPECT_FALSE(write("/new.htm"));
    }
    // The errno's own text must reach the user, not just word that the save failed.
    EXPECT_NE(lastReason.find(std::generic_category().message(GetParam().error)), std::string::npos)
        << lastReason;
    EXPECT_TRUE(sameBytes(readBytes(settings), "/old.htm"));
    EXPECT_EQ(folder.listing(), "Tessaril.ini");
}

// Each row breaks off the save at another step, from making the temporary file to renaming it. The
// new path is thus not in place in any of them, and a temporary file already made has to be
// removed again.
INSTANTIATE_TEST_SUITE_P(
    Calls, SettingsFileFailure,
    testing::Values(Failure{"temporaryFile", FailingSystemCalls::Call::Mkostemp, EACCES},
                    Failure{"write", FailingSystemCalls::Call::Write, ENOSPC},
                    Failure{"sync", FailingSystemCalls::Call::Fsync, EIO},
                    Failure{"permissions", FailingSystemCalls::Call::Fchmod, EPERM},
                    Failure{"rename", FailingSystemCalls::Call::Rename, EROFS}),
    test::caseName);

// The save fails before there is a folder to write in, so what is checked is the reason given and
// that no folder was left.
TEST_F(SettingsFileTest, aFolderThatCannotBeMadeIsReported) {
    settings = folder.file("config/Tessaril.ini");
    FailingSystemCalls calls(FailingSystemCalls::Call::Mkdir, EROFS);
    const SystemCallsOverride failing(calls);
    EXPECT_FALSE(write("/a.htm"));
    EXPECT_NE(lastReason.find("Read-only file system"), std::string::npos) << lastReason;
    EXPECT_FALSE(fileExists(folder.file("config")));
}

}  // namespace
}  // namespace tessaril

#include "app/cli/AddCommandLine.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

#include "support/CapturedOutput.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class AddCommandLineTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string document = folder.file("Briefs.htm");
    std::string output;
    std::string errors;
    std::string standardInput;

    void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1); }

    int run(std::vector<std::string_view> arguments) {
        // Standard input is a pipe that holds `standardInput` and then ends.
        int pipeEnds[2] = {-1, -1};
        EXPECT_EQ(::pipe(pipeEnds), 0);
        EXPECT_EQ(::write(pipeEnds[1], standardInput.data(), standardInput.size()),
                  static_cast<ssize_t>(standardInput.size()));
        ::close(pipeEnds[1]);
        output.clear();
        errors.clear();
        const test::CapturedOutput standardOutput;
        const int status =
            runAddCommandLine(arguments, pipeEnds[0], standardOutput.descriptor(), output, errors);
        output.insert(0, standardOutput.text());
        ::close(pipeEnds[0]);
        return status;
    }

    // The document that the window's Add gives for these fields.
    std::string documentFor(std::string_view story) {
        return "<link rel>\r\n<meta charset=\"utf-8\">\r\n<body>\r\n\r\n<a "
               "href=\"#B000\">H</a><br>\r\n\r\n"
               "<!-- 000 DO NOT EDIT THIS LINE! -->\r\n\r\n<a name=\"B000\"></a>\r\n\r\n"
               "<h1>H</h1>\r\n<h3></h3>\r\n\r\n" +
               std::string(story) + "\r\n\r\n<!-- 000 DO NOT EDIT THIS LINE! -->\r\n</body>";
    }
};

TEST_F(AddCommandLineTest, addsBriefsAsTheFormDoes) {
    for (const std::string n : {"1", "2", "3"}) {
        const std::string headline = "H" + n, byline = "B" + n, story = "S" + n;
        ASSERT_EQ(run({"--document", document, "--headline", headline, "--byline=" + byline,
                       "--story", story}),
                  AddExit::kAdded);
    }
    EXPECT_EQ(output + errors, "");
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("third-brief.htm"))));
}

struct StoryCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string standardInput;
    std::string storyOnDisk;
};

void PrintTo(const StoryCase& row, std::ostream* out) {
    *out << row.name;
}

class StoryArguments : public AddCommandLineTest, public testing::WithParamInterface<StoryCase> {};

TEST_P(StoryArguments, turnLineBreaksIntoTheFieldsLineBreaks) {
    std::vector<std::string_view> arguments{"--document", document, "--headline", "H"};
    for (const auto& argument : GetParam().arguments) {
        arguments.push_back(argument);
    }
    standardInput = GetParam().standardInput;
    ASSERT_EQ(run(arguments), AddExit::kAdded) << errors;
    EXPECT_TRUE(test::sameBytes(test::readBytes(document), documentFor(GetParam().storyOnDisk)));
}

const std::string kTwoParagraphs =
    "<blockquote>One.</blockquote>\r\n\r\n<blockquote>Two.</blockquote>\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Stories, StoryArguments,
    testing::Values(
        StoryCase{"storyLineFeed", {"--story", "One.\nTwo."}, "", kTwoParagraphs},
        StoryCase{"storyCarriageReturnLineFeed", {"--story", "One.\r\nTwo."}, "", kTwoParagraphs},
        StoryCase{"storyFromStandardInputDropsFinalLineBreak",
                  {"--story-file", "-"},
                  "One.\nTwo.\n",
                  kTwoParagraphs},
        StoryCase{
            "blankLineKeepsItsCarriageReturn",
            {"--story", "One.\n\nTwo."},
            "",
            "<blockquote>One.</blockquote>\r\n\r\n<blockquote>\r\r\nTwo.</blockquote>\r\n\r\n"},
        StoryCase{"loneCarriageReturnIsALineBreak",
                  {"--story", "One.\rTwo.\r"},
                  "",
                  "<blockquote>One.</blockquote>\r\n\r\n<blockquote>Two.</blockquote>\r\n\r\n"
                  "<blockquote></blockquote>\r\n\r\n"},
        StoryCase{"noStory", {}, "", "<blockquote></blockquote>\r\n\r\n"}),
    [](const testing::TestParamInfo<StoryCase>& row) { return row.param.name; });

TEST_F(AddCommandLineTest, readsTheStoryFromAFile) {
    const std::string story = folder.file("story.txt");
    test::writeBytes(story, "One.\r\nTwo.\r\n");
    ASSERT_EQ(run({"--document", document, "--headline", "H", "--story-file", story}),
              AddExit::kAdded);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document), documentFor(kTwoParagraphs)));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const UsageCase& row, std::ostream* out) {
    *out << row.name;
}

class UsageErrors : public AddCommandLineTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrors, exitWithTwoAndTouchNothing) {
    std::vector<std::string_view> arguments{"--document", document};
    for (const auto& argument : GetParam().arguments) {
        arguments.push_back(argument);
    }
    EXPECT_EQ(run(arguments), AddExit::kUsage);
    EXPECT_NE(errors.find("Usage: tessaril-add"), std::string::npos);
    EXPECT_EQ(folder.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    testing::Values(UsageCase{"headlineWithLineFeed", {"--headline", "a\nb"}},
                    UsageCase{"bylineWithCarriageReturn", {"--byline", "a\rb"}},
                    UsageCase{"storyAndStoryFile", {"--story", "s", "--story-file", "-"}},
                    UsageCase{"unknownOption", {"--title", "x"}},
                    UsageCase{"missingValue", {"--headline"}},
                    UsageCase{"undoWithAHeadline", {"--undo", "--headline", "x"}},
                    UsageCase{"undoWithAStory", {"--story", "s", "--undo"}},
                    UsageCase{"newPageWithoutATitle", {"--new-page"}},
                    UsageCase{"newPageWithABlankTitle", {"--new-page", " \t "}},
                    UsageCase{"newPageWithATitleOfTwoLines", {"--new-page", "a\nb"}},
                    UsageCase{"newPageWithUndo", {"--new-page", "T", "--undo"}},
                    UsageCase{"newPageWithStartFeed", {"--start-feed", "--new-page", "T"}},
                    UsageCase{"newPageWithAHeadline", {"--new-page", "T", "--headline", "x"}}),
    [](const testing::TestParamInfo<UsageCase>& row) { return row.param.name; });

// A story that cannot be read whole is no story to add: the brief is refused
// with the file and the reason, and the document is not touched.
struct StoryReadCase {
    const char* name;
    enum class Source { MissingFile, Folder, FailingRead, ClosedInput, TooLongFile } source;
    std::string says;
};

void PrintTo(const StoryReadCase& row, std::ostream* out) {
    *out << row.name;
}

class StoryReadErrors : public AddCommandLineTest,
                        public testing::WithParamInterface<StoryReadCase> {};

TEST_P(StoryReadErrors, exitWithTwoSayingWhyAndAddNothing) {
    using Source = StoryReadCase::Source;
    const Source source = GetParam().source;
    std::string story = folder.file("story.txt");
    if (source == Source::Folder) {
        ASSERT_EQ(::mkdir(story.c_str(), 0700), 0);
    } else if (source == Source::FailingRead) {
        test::writeBytes(story, "A story.");
    } else if (source == Source::TooLongFile) {
        test::writeBytes(story, "");
        ASSERT_EQ(::truncate(story.c_str(), (off_t{256} << 20) + 1), 0);  // holds no blocks
    } else if (source == Source::ClosedInput) {
        story = "-";
    }
    const std::vector<std::string_view> arguments{"--document", document,       "--headline",
                                                  "H",          "--story-file", story};
    int status = 0;
    if (source == Source::ClosedInput) {
        std::string out;
        errors.clear();
        const test::CapturedOutput standardOutput;
        status = runAddCommandLine(arguments, -1, standardOutput.descriptor(), out, errors);
    } else if (source == Source::FailingRead) {
        test::FailingSystemCalls calls(test::FailingSystemCalls::Call::Read, EIO);
        const SystemCallsOverride failing(calls);
        status = run(arguments);
    } else {
        status = run(arguments);
    }
    EXPECT_EQ(status, AddExit::kUsage);
    EXPECT_NE(errors.find(story == "-" ? "standard input" : story), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().says), std::string::npos) << errors;
    EXPECT_FALSE(test::fileExists(document));
}

INSTANTIATE_TEST_SUITE_P(
    Stories, StoryReadErrors,
    testing::Values(
        StoryReadCase{"missingFile", StoryReadCase::Source::MissingFile,
                      "No such file or directory"},
        StoryReadCase{"folder", StoryReadCase::Source::Folder, "not a regular file but a folder"},
        StoryReadCase{"failingRead", StoryReadCase::Source::FailingRead, "Input/output error"},
        StoryReadCase{"closedStandardInput", StoryReadCase::Source::ClosedInput,
                      "Bad file descriptor"},
        StoryReadCase{"longerThan256MiB", StoryReadCase::Source::TooLongFile,
                      "longer than 256 MiB"}),
    [](const testing::TestParamInfo<StoryReadCase>& row) { return row.param.name; });

TEST_F(AddCommandLineTest, refusesAnEmptyBriefWithoutCreatingTheDocument) {
    EXPECT_EQ(run({"--document", document, "--headline", "", "--story", ""}), AddExit::kEmptyBrief);
    EXPECT_TRUE(errors.starts_with("Caught you!: Vattro, Vattro, Vattro."));
    EXPECT_TRUE(errors.ends_with(
        " - Plenn\nThe headline, byline and story were all empty, so nothing was added.\n"))
        << errors;
    EXPECT_EQ(folder.listing(), "");
}

// A path far longer than the system takes, in each place that tessaril-add
// reads one: the message names it once, not once per layer.
struct LongPathCase {
    const char* name;
    bool asSettingsFolder;  // else as the document
};

void PrintTo(const LongPathCase& row, std::ostream* out) {
    *out << row.name;
}

class LongPaths : public AddCommandLineTest, public testing::WithParamInterface<LongPathCase> {};

TEST_P(LongPaths, appearOnceInTheMessage) {
    const std::string longPath = folder.file(std::string(10 << 20, 'a'));
    std::vector<std::string_view> arguments{"--headline", "H"};
    if (GetParam().asSettingsFolder) {
        ::setenv("XDG_CONFIG_HOME", longPath.c_str(), 1);
    } else {
        arguments.insert(arguments.begin(), {"--document", longPath});
    }
    EXPECT_EQ(run(arguments), AddExit::kDocumentFailed);
    EXPECT_NE(errors.find("File name too long"), std::string::npos);
    const std::size_t first = errors.find(longPath);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(errors.find(longPath, first + 1), std::string::npos) << "named twice";
    EXPECT_LT(errors.size(), longPath.size() + 200);
}

INSTANTIATE_TEST_SUITE_P(Places, LongPaths,
                         testing::Values(LongPathCase{"document", false},
                                         LongPathCase{"settingsFolder", true}),
                         [](const testing::TestParamInfo<LongPathCase>& row) {
                             return row.param.name;
                         });

TEST_F(AddCommandLineTest, reportsADocumentThatCannotBeOpened) {
    const std::string path = folder.file("missing/Briefs.htm");
    EXPECT_EQ(run({"--document", path, "--headline", "H"}), AddExit::kDocumentFailed);
    EXPECT_EQ(errors, "Open failed: Failed to open output file for writing. (" + path +
                          ": No such file or directory)\n");
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(AddCommandLineTest, usesTheRememberedDocumentElseBriefsInTheWorkingFolder) {
    const std::string working = folder.file("work");
    ASSERT_EQ(::mkdir(working.c_str(), 0755), 0);
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(working.c_str()), 0);

    EXPECT_EQ(run({"--headline", "H"}), AddExit::kAdded);
    EXPECT_TRUE(test::fileExists(working + "/Briefs.htm"));
    EXPECT_FALSE(test::fileExists(folder.file("config/Tessaril.ini")));

    ASSERT_EQ(::mkdir(folder.file("config").c_str(), 0755), 0);
    test::writeBytes(folder.file("config/Tessaril.ini"), document);
    EXPECT_EQ(run({"--headline", "H"}), AddExit::kAdded);
    EXPECT_TRUE(test::fileExists(document));

    ASSERT_EQ(::chdir(previous), 0);
    ::free(previous);
}

TEST_F(AddCommandLineTest, startsANewPageInTheUsersLanguageThatTakesAnAdd) {
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    const int status = run({"--new-page", "Fish & <chips>", "--document", document});
    ::unsetenv("LC_ALL");
    EXPECT_EQ(status, AddExit::kAdded);
    EXPECT_EQ(output + errors, "");
    EXPECT_EQ(folder.listing(), "Briefs.htm");
    const std::string page = test::readBytes(document);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html lang=\"de-DE\">\r\n")) << page;
    EXPECT_NE(page.find("\r\n<title>Fish &amp; &lt;chips&gt;</title>\r\n"), std::string::npos);

    EXPECT_EQ(run({"--document", document, "--headline", "Harbour opens", "--story", "S"}),
              AddExit::kAdded);
    EXPECT_EQ(output + errors, "");
    EXPECT_NE(test::readBytes(document).find("Harbour opens"), std::string::npos);
}

// Whatever is at the name stays as it was: a new page is started only where
// no file is.
struct TakenNameCase {
    const char* name;
    enum class Thing { File, LinkToAFile, LinkToNothing, Folder, Fifo } thing;
    std::string says;
};

void PrintTo(const TakenNameCase& row, std::ostream* out) {
    *out << row.name;
}

class TakenNames : public AddCommandLineTest, public testing::WithParamInterface<TakenNameCase> {
protected:
    // What the folder holds, the bytes of its files and where its links point.
    [[nodiscard]] std::string contents() const {
        std::string seen = folder.listing();
        for (const char* name : {"Briefs.htm", "other.htm"}) {
            const std::string path = folder.file(name);
            struct stat status {};
            if (::lstat(path.c_str(), &status) != 0) {
                continue;
            }
            seen += std::string(" | ") + name + " " + std::to_string(status.st_mode) + " ";
            if (S_ISLNK(status.st_mode)) {
                char target[256] = {};
                seen.append(target, static_cast<std::size_t>(
                                        ::readlink(path.c_str(), target, sizeof target)));
            } else if (S_ISREG(status.st_mode)) {
                seen += test::readBytes(path);
            }
        }
        return seen;
    }
};

TEST_P(TakenNames, refuseANewPageWithFourAndChangeNothing) {
    using Thing = TakenNameCase::Thing;
    switch (GetParam().thing) {
        case Thing::File:
            test::writeBytes(document, "my own page\r\n");
            break;
        case Thing::LinkToAFile:
            test::writeBytes(folder.file("other.htm"), "linked");
            ASSERT_EQ(::symlink("other.htm", document.c_str()), 0);
            break;
        case Thing::LinkToNothing:
            ASSERT_EQ(::symlink("other.htm", document.c_str()), 0);
            break;
        case Thing::Folder:
            ASSERT_EQ(::mkdir(document.c_str(), 0755), 0);
            break;
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(document.c_str(), 0644), 0);
            break;
    }
    const std::string before = contents();
    EXPECT_EQ(run({"--document", document, "--new-page", "News"}), AddExit::kRefused);
    EXPECT_EQ(output, "");
    EXPECT_EQ(errors, "Page not started: A new page is started only where no file is. (" +
                          document + ": " + GetParam().says + ")\n");
    EXPECT_EQ(contents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    NewPage, TakenNames,
    testing::Values(TakenNameCase{"file", TakenNameCase::Thing::File, "a file is there already"},
                    TakenNameCase{"linkToAFile", TakenNameCase::Thing::LinkToAFile,
                                  "a symbolic link is there already"},
                    TakenNameCase{"linkToNothing", TakenNameCase::Thing::LinkToNothing,
                                  "a symbolic link is there already"},
                    TakenNameCase{"folder", TakenNameCase::Thing::Folder,
                                  "a folder is there already"},
                    TakenNameCase{"fifo", TakenNameCase::Thing::Fifo, "a FIFO is there already"}),
    [](const testing::TestParamInfo<TakenNameCase>& row) { return std::string(row.param.name); });

// The words after each status, with runs of white space as one space: in the
// help, "  N  words" and its indented lines; in the man page, the .TP item
// ".B N" and its lines up to the first .br or request.
std::vector<std::string> exitStatuses(const std::string& text, bool manPage) {
    std::vector<std::string> statuses;
    std::istringstream lines(text);
    std::string line;
    std::string* current = nullptr;
    while (std::getline(lines, line)) {
        const bool item = manPage ? line.size() == 4 && line.starts_with(".B ")
                                  : line.size() > 5 && line.starts_with("  ") &&
                                        std::isdigit(static_cast<unsigned char>(line[2])) &&
                                        line.substr(3, 2) == "  ";
        if (item) {
            statuses.push_back(std::string(1, line[manPage ? 3 : 2]) + ":");
            current = &statuses.back();
            if (!manPage) {
                *current += " " + line.substr(5);
            }
        } else if (current && (manPage ? !line.starts_with(".") : line.starts_with("     "))) {
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                *current += " " + word;
            }
        } else {
            current = nullptr;
        }
    }
    return statuses;
}

TEST_F(AddCommandLineTest, helpAndManPageListEachExitStatusOnceInTheSameWords) {
    ASSERT_EQ(run({"--help"}), AddExit::kAdded);
    const std::string manPage =
        test::readBytes(TESSARIL_TEST_DATA "/../../docs/man/tessaril-add.1");
    const std::string section = manPage.substr(manPage.find(".SH EXIT STATUS"));
    const std::vector<std::string> fromHelp = exitStatuses(output, false);
    const std::vector<std::string> fromManPage =
        exitStatuses(section.substr(0, section.find(".SH", 1)), true);
    ASSERT_EQ(fromHelp.size(), 5u) << output;
    for (std::size_t status = 0; status < fromHelp.size(); ++status) {
        EXPECT_TRUE(fromHelp[status].starts_with(std::to_string(status) + ":")) << fromHelp[status];
    }
    EXPECT_EQ(fromManPage, fromHelp);
}

TEST_F(AddCommandLineTest, answersHelpAndVersion) {
    EXPECT_EQ(run({"--help"}), AddExit::kAdded);
    EXPECT_TRUE(output.starts_with("Usage: tessaril-add"));
    EXPECT_EQ(run({"--version"}), AddExit::kAdded);
    EXPECT_EQ(output, "tessaril-add 1.0.0.1\n");
}

// What an Undo prints: each CR LF of the story a line end, nothing else
// changed, however many lines there are.
struct PrintedCase {
    const char* name;
    Brief brief;
    std::string printed;
};

void PrintTo(const PrintedCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintedBrief : public testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedBrief, isTheBriefLineByLine) {
    EXPECT_TRUE(test::sameBytes(printedBrief(GetParam().brief), GetParam().printed));
}

// A story of `lines` lines of `length` bytes, joined by `lineEnd`.
std::string storyOf(int lines, std::size_t length, std::string_view lineEnd) {
    std::string story;
    for (int line = 0; line < lines; ++line) {
        std::string text = "Line " + std::to_string(line) + " ";
        text.resize(length, 'x');
        story.append(line == 0 ? "" : lineEnd).append(text);
    }
    return story;
}

INSTANTIATE_TEST_SUITE_P(
    Briefs, PrintedBrief,
    testing::Values(
        PrintedCase{"empty", {"", "", ""}, "\n\n\n"},
        PrintedCase{"oneLine", {"H", "B", "S"}, "H\nB\nS\n"},
        PrintedCase{"lineBreaks", {"H", "B", "One.\r\n\r\nTwo.\r\n"}, "H\nB\nOne.\n\nTwo.\n\n"},
        PrintedCase{
            "carriageReturnBeforeALineBreakStays", {"H", "B", "a\r\r\nb\rc"}, "H\nB\na\r\nb\rc\n"},
        PrintedCase{"eightyThousandLines",
                    {"H", "B", storyOf(80000, 20, "\r\n")},
                    "H\nB\n" + storyOf(80000, 20, "\n") + "\n"},
        PrintedCase{"eightMegabytes",
                    {"H", "B", storyOf(8000, 1000, "\r\n")},
                    "H\nB\n" + storyOf(8000, 1000, "\n") + "\n"}),
    [](const testing::TestParamInfo<PrintedCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tessaril

// A story from standard input (--story-file -) is added only when all of it
// could be read: a closed or unreadable standard input, or one without end,
// is refused with exit 2 and the reason, and nothing is added.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "AddProgram.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

struct Case {
    const char* name;
    enum class Input { File, Closed, Folder, WithoutEnd } input;
    int status;
    const char* says;  // part of standard error; "" for nothing at all
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

class StoryInput : public testing::TestWithParam<Case> {
protected:
    TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
};

TEST_P(StoryInput, isAddedOnlyWhenAllOfItWasRead) {
    const Case& row = GetParam();
    std::vector<std::string> arguments = addArguments(document_, "Headline");
    arguments.back() = '-';
    arguments.at(arguments.size() - 2) = "--story-file";
    AddProcess::Options options;
    switch (row.input) {
        case Case::Input::File:
            writeBytes(folder_.file("story.txt"), "A story.\n");
            options.standardInput = folder_.file("story.txt");
            break;
        case Case::Input::Closed:
            options.standardInput = "";
            break;
        case Case::Input::Folder:
            options.standardInput = folder_.path();
            break;
        case Case::Input::WithoutEnd:
            options.standardInput = "/dev/zero";
            break;
    }

    const AddResult result = runAdd(arguments, options);

    EXPECT_EQ(result.status, row.status) << result.errors;
    if (*row.says == '\0') {
        EXPECT_EQ(result.errors, "");
        EXPECT_NE(readBytes(document_).find("<blockquote>A story.</blockquote>"),
                  std::string::npos);
    } else {
        EXPECT_NE(result.errors.find("standard input"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(row.says), std::string::npos) << result.errors;
        EXPECT_FALSE(fileExists(document_));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StoryInput,
    testing::Values(Case{"aFile", Case::Input::File, 0, ""},
                    Case{"closed", Case::Input::Closed, 2, "Bad file descriptor"},
                    Case{"aFolder", Case::Input::Folder, 2, "Is a directory"},
                    Case{"withoutEnd", Case::Input::WithoutEnd, 2, "longer than 256 MiB"}),
    caseName);

}  // namespace
}  // namespace tessaril::test

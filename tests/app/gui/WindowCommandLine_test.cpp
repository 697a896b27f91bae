/*
 * Checks when the command line gets a text answer and when the window is to be shown instead. A
 * table gives the arguments, program name first, and the start of the expected answer; one
 * parameterised test runs its rows, and a separate test looks inside the help text.
 */
#include "app/gui/WindowCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct Arguments {
    const char* name;
    std::vector<std::string_view> arguments;
    const char* answerStart;  // null: the window is shown
};

// GoogleTest finds this through the argument's namespace and prints the row's name instead of its
// raw bytes.
void PrintTo(const Arguments& row, std::ostream* out) {
    *out << row.name;
}

class WindowCommandLineAnswers : public testing::TestWithParam<Arguments> {};

TEST_P(WindowCommandLineAnswers, helpAndVersionWithoutAWindow) {
    const std::optional<std::string> answer = WindowCommandLine::answer(GetParam().arguments);
    // An empty string would still count as an answer, so these rows require no value at all.
    if (GetParam().answerStart == nullptr) {
        EXPECT_EQ(answer, std::nullopt);
        return;
    }
    ASSERT_TRUE(answer.has_value());
    // Only the start is compared, which is enough to tell the answers apart: "--version --help"
    // must begin with "Usage: ", so help wins even when it comes second.
    EXPECT_TRUE(answer->starts_with(GetParam().answerStart)) << *answer;
    EXPECT_TRUE(answer->ends_with("\n"));
}

INSTANTIATE_TEST_SUITE_P(
    WindowCommandLine, WindowCommandLineAnswers,
    testing::Values(
        Arguments{"None", {"tessaril"}, nullptr},
        Arguments{"QtsOwn", {"tessaril", "-platform", "offscreen", "-style", "Fusion"}, nullptr},
        Arguments{"OnlyTheProgramNameLooksLikeAnOption", {"--help"}, nullptr},
        Arguments{"Help", {"tessaril", "--help"}, "Usage: tessaril [Qt options]\n"},
        Arguments{"ShortHelp", {"tessaril", "-h"}, "Usage: tessaril [Qt options]\n"},
        Arguments{"HelpAfterQtsOptions", {"tessaril", "-platform", "xcb", "--help"}, "Usage: "},
        Arguments{"Version", {"tessaril", "--version"}, "tessaril " TESSARIL_VERSION "\n"},
        Arguments{"HelpBeforeVersion", {"tessaril", "--version", "--help"}, "Usage: "}),
    test::caseName);

TEST(WindowCommandLine, helpSaysWhereTheDraftIsKept) {
    const std::vector<std::string_view> arguments{"tessaril", "--help"};
    const std::string help = WindowCommandLine::answer(arguments).value_or("");
    EXPECT_NE(help.find("$XDG_STATE_HOME/tessaril/draft"), std::string::npos) << help;
    EXPECT_NE(help.find("--version"), std::string::npos) << help;
}

}  // namespace
}  // namespace tessaril

/*
 * Checks how the state and data folders are worked out from the environment. Each row of the table
 * sets HOME and one XDG variable for the length of a test, then calls the folder function it
 * carries and compares the path exactly. An absolute XDG value is used as the base, anything else
 * falls back to a folder under HOME, and "tessaril" is added at the end.
 */
#include "app/common/UserFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/CaseName.h"
#include "support/ScopedVariable.h"

namespace tessaril {
namespace {

using test::ScopedVariable;

struct FolderCase {
    const char* name;
    std::function<std::string()> folder;
    const char* variable;
    // No value means the variable is unset, which the table keeps apart from one that is set but
    // empty.
    std::optional<std::string> home;
    std::optional<std::string> value;
    std::string expected;
};

void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

class UserFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, followTheBaseDirectoryRulesByteForByte) {
    // Both variables must be in place before folder() runs, since the result depends on them.
    const ScopedVariable home("HOME", GetParam().home);
    const ScopedVariable variable(GetParam().variable, GetParam().value);
    EXPECT_EQ(GetParam().folder(), GetParam().expected);
}

// Wrapped so that a row holds the call and not its result: the table is built before any test has
// set the environment.
const auto state = [] { return stateFolder(); };
const auto data = [] { return dataFolder(); };

// For example, "/srv/ann//" loses both slashes and gives "/srv/ann/tessaril", while the relative
// "state" is passed over for "/home/ann/.local/state/tessaril". The \xe9 bytes are not valid UTF-8
// and must come through unconverted.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserFolders,
    testing::Values(FolderCase{"stateInXdgStateHome", state, "XDG_STATE_HOME", "/home/ann",
                               "/srv/ann/state", "/srv/ann/state/tessaril"},
                    FolderCase{"stateUnset", state, "XDG_STATE_HOME", "/home/ann", std::nullopt,
                               "/home/ann/.local/state/tessaril"},
                    FolderCase{"stateEmpty", state, "XDG_STATE_HOME", "/home/ann", "",
                               "/home/ann/.local/state/tessaril"},
                    FolderCase{"stateRelativeIsIgnored", state, "XDG_STATE_HOME", "/home/ann",
                               "state", "/home/ann/.local/state/tessaril"},
                    FolderCase{"stateTrailingSlashesDropped", state, "XDG_STATE_HOME", "/home/ann/",
                               "/srv/ann//", "/srv/ann/tessaril"},
                    FolderCase{"stateNonUtf8KeptAsBytes", state, "XDG_STATE_HOME", "/home/ann",
                               "/srv/\xe9t\xe9", "/srv/\xe9t\xe9/tessaril"},
                    FolderCase{"stateUnderANonUtf8Home", state, "XDG_STATE_HOME", "/home/\xe9mile",
                               std::nullopt, "/home/\xe9mile/.local/state/tessaril"},
                    FolderCase{"dataInXdgDataHome", data, "XDG_DATA_HOME", "/home/ann",
                               "/srv/ann/data", "/srv/ann/data/tessaril"},
                    FolderCase{"dataUnset", data, "XDG_DATA_HOME", "/home/ann/", std::nullopt,
                               "/home/ann/.local/share/tessaril"},
                    FolderCase{"dataRelativeIsIgnored", data, "XDG_DATA_HOME", "/home/ann",
                               "./data", "/home/ann/.local/share/tessaril"}),
    test::caseName);

}  // namespace
}  // namespace tessaril

// The one place that turns what the store throws into how an operation ended.
#include "core/Outcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/DocumentStore.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

// A row pairs an exception with the fallback kind given to outcomeOf() and the kind and reason
// that must come back.
struct ThrownCase {
    const char* name;
    // A callable rather than a stored exception, so that the object is thrown with its own type.
    // Kept as a std::system_error by value, a DocumentBusy would be sliced and could no longer be
    // told from a plain error.
    std::function<void()> throwIt;
    Outcome::Kind otherwise;  // what a plain system error means at the step
    Outcome::Kind kind;
    std::string reason;
};

void PrintTo(const ThrownCase& row, std::ostream* out) {
    *out << row.name;
}

class OutcomeOfThrown : public testing::TestWithParam<ThrownCase> {};

// The handler takes the base class by reference, so the store's own exceptions must derive from
// std::system_error to get here. Anything else leaves the body and fails the test.
TEST_P(OutcomeOfThrown, tellsTheKindAndKeepsTheReason) {
    try {
        GetParam().throwIt();
        FAIL() << "nothing thrown";
    } catch (const std::system_error& error) {
        const Outcome outcome = outcomeOf(error, GetParam().otherwise);
        EXPECT_EQ(outcome.kind, GetParam().kind);
        EXPECT_EQ(outcome.reason, GetParam().reason);
        // The remaining fields must stay empty, since an exception tells nothing about a feed or
        // an undone brief.
        EXPECT_EQ(outcome.feedProblem, "");
        EXPECT_TRUE(outcome.undoneBrief.isEmpty());
        EXPECT_EQ(outcome.feedPath, "");
    }
}

// In the first four rows the fallback differs from the expected kind, which shows that the
// exception's type wins over it: DocumentBusy with OpenFailed gives Busy. The last two throw a
// plain std::system_error, and there the fallback is the answer.
INSTANTIATE_TEST_SUITE_P(
    Thrown, OutcomeOfThrown,
    testing::Values(
        ThrownCase{"busy", [] { throw DocumentBusy(); }, Outcome::Kind::OpenFailed,
                   Outcome::Kind::Busy, ""},
        ThrownCase{"nothingToUndo",
                   [] { throw NothingToUndo("There is no Add to undo in /d/Briefs.htm"); },
                   Outcome::Kind::OpenFailed, Outcome::Kind::NothingToUndo,
                   "There is no Add to undo in /d/Briefs.htm"},
        ThrownCase{"refusedWithAReason",
                   [] { throw DocumentRefused("the document has changed since the last Add"); },
                   Outcome::Kind::WriteFailed, Outcome::Kind::Refused,
                   "the document has changed since the last Add"},
        ThrownCase{"refusedWithAnErrorCode",
                   [] { throw DocumentRefused(std::make_error_code(std::errc::is_a_directory)); },
                   Outcome::Kind::OpenFailed, Outcome::Kind::Refused, "Is a directory"},
        ThrownCase{
            "anyOtherSystemErrorWhileTakingTheDocument",
            [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
            Outcome::Kind::OpenFailed, Outcome::Kind::OpenFailed, "Permission denied"},
        ThrownCase{"anyOtherSystemErrorWhileWriting",
                   [] {
                       // With a message of its own, what() is that message, a colon and the text
                       // of the code, so the reason expected below has both parts.
                       throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                               "Cannot write /d/Briefs.htm");
                   },
                   Outcome::Kind::WriteFailed, Outcome::Kind::WriteFailed,
                   "Cannot write /d/Briefs.htm: No space left on device"}),
    test::caseName);

}  // namespace
}  // namespace tessaril

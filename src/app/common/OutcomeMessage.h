#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Outcome.h"

// What the window and tessaril-add say about an Add, Undo, Start Feed or New
// Page.
namespace tessaril {

enum class Operation { Add, Undo, StartFeed, NewPage };

// Both front ends say the same but for an Add whose write failed: the window
// adds that the document keeps what it held, which tessaril-add's usage says
// once for all its messages.
enum class FrontEnd { Window, CommandLine };

// One message: the window's message box, or tessaril-add's line
// "title: text (detail)" on standard error.
struct OutcomeMessage {
    enum class Severity { Information, Warning };

    Severity severity = Severity::Warning;
    std::string title;
    std::string text;
    std::string detail;  // empty for none
};

// What `frontEnd` says about `outcome` of `operation` on the document it
// shows as `document`; nothing for an Add or Undo that went as asked, its
// feed and all, nor for a new page started.
[[nodiscard]] std::optional<OutcomeMessage> outcomeMessage(Operation operation,
                                                           const Outcome& outcome,
                                                           const std::string& document,
                                                           FrontEnd frontEnd);

// A reason with the file it is about: the reason alone when the path stands
// in it as a path already, as in a system error's "Cannot open PATH: why" or
// "PATH: why", so that a long path is told once.
[[nodiscard]] std::string aboutFile(const std::string& path, const std::string& reason);

// The texts the front ends say outside an outcome: before an operation, about
// the settings file, and for what no outcome tells (out of memory, say).
namespace Wording {

inline constexpr std::string_view kEmptyBriefTitle = "Caught you!";
inline constexpr std::string_view kEmptyBriefText =
    "Vattro, Vattro, Vattro. I have finally caught you red handed. You know, you are the reason "
    "why developing software is so hard - because people are always trying to make it mess up. "
    "Well, so much for this loophole, but I'm sure that to stop you I'll need an electronic "
    "dictionary and word filter, things that will take far too long to implement just to stop "
    "one person from breaking the system. Well, good luck next year at college - maybe you "
    "could be a beta tester or something!\n - Plenn";
// What the box above means, said plainly under it.
inline constexpr std::string_view kEmptyBriefReason =
    "The headline, byline and story were all empty, so nothing was added.";

inline constexpr std::string_view kOpenFailedTitle = "Open failed";
inline constexpr std::string_view kSettingsReadFailedText = "Failed to open .ini file for reading.";

inline constexpr std::string_view kSaveFailedTitle = "Save failed";
inline constexpr std::string_view kSaveFailedText =
    "Failed to write the output file. It keeps what it held before the Add.";
inline constexpr std::string_view kUndoFailedTitle = "Undo failed";
inline constexpr std::string_view kFeedNotStartedTitle = "Feed not started";
inline constexpr std::string_view kPageNotStartedTitle = "Page not started";

}  // namespace Wording
}  // namespace tessaril

#pragma once

#include <string>
#include <string_view>

// What the window and tessaril-add say when an Add or an Undo does not happen.
namespace tessaril::AddWarnings {

inline constexpr std::string_view kEmptyBriefTitle = "Caught you!";
inline constexpr std::string_view kEmptyBriefText =
    "Vattro, Vattro, Vattro. I have finally caught you red handed. You know, you are the reason "
    "why developing software is so hard - because people are always trying to make it mess up. "
    "Well, so much for this loophole, but I'm sure that to stop you I'll need an electronic "
    "dictionary and word filter, things that will take far too long to implement just to stop "
    "one person from breaking the system. Well, good luck next year at college - maybe you "
    "could be a beta tester or something!\n - Plenn";

inline constexpr std::string_view kOpenFailedTitle = "Open failed";
inline constexpr std::string_view kOpenFailedText = "Failed to open output file for writing.";
inline constexpr std::string_view kBusyReason = "it is in use by another copy of Tessaril";

inline constexpr std::string_view kSaveFailedTitle = "Save failed";

inline constexpr std::string_view kSettingsReadFailedText = "Failed to open .ini file for reading.";

// A reason with the file it is about: the reason alone when it names the
// file already, as a system error does, so that a long path is told once.
[[nodiscard]] inline std::string aboutFile(const std::string& path, const std::string& reason) {
    if (!path.empty() && reason.find(path) != std::string::npos) {
        return reason;
    }
    return path + ": " + reason;
}

inline constexpr std::string_view kRefusedTitle = "Add refused";
inline constexpr std::string_view kRefusedText = "The document is not one an Add can keep whole.";

inline constexpr std::string_view kNothingToUndoTitle = "Nothing to undo";
inline constexpr std::string_view kUndoRefusedTitle = "Undo refused";
inline constexpr std::string_view kUndoFailedTitle = "Undo failed";

}  // namespace tessaril::AddWarnings

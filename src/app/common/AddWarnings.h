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

// The page's change stands when its feed cannot follow; the next Add writes
// the feed anew.
inline constexpr std::string_view kFeedNotUpdatedTitle = "Feed not updated";
inline constexpr std::string_view kFeedNotUpdatedAfterAddText =
    "The brief was added to the page, but not to its feed.";
inline constexpr std::string_view kFeedNotUpdatedAfterUndoText =
    "The brief was taken off the page, but not out of its feed.";
inline constexpr std::string_view kFeedStartedTitle = "Feed started";
inline constexpr std::string_view kFeedStartedText =
    "Each brief added from now on goes into the feed beside the page, and feed readers find it "
    "from the page.";
inline constexpr std::string_view kFeedNotStartedTitle = "Feed not started";
inline constexpr std::string_view kFeedExistsReason = "a file of that name is there already";

inline constexpr std::string_view kNothingToUndoTitle = "Nothing to undo";
inline constexpr std::string_view kUndoRefusedTitle = "Undo refused";
inline constexpr std::string_view kUndoFailedTitle = "Undo failed";

}  // namespace tessaril::AddWarnings

#pragma once

#include <string>
#include <string_view>

#include "briefs/BriefForm.h"
#include "briefs/DocumentStore.h"

namespace tessaril {

enum class AddOutcome { Added, EmptyBriefRefused, OpenFailed };

namespace AddWarnings {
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
}  // namespace AddWarnings

// Adds the brief typed into `form` to the document at `outputPath`, and empties
// the form once the document holds it. A failure while the document is
// rewritten is thrown, the document keeps its old bytes and the form keeps its
// typed text.
AddOutcome runAddCommand(BriefForm& form, const std::string& outputPath, DocumentStore& store);

}  // namespace tessaril

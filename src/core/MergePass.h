#pragma once

#include <string>
#include <string_view>

#include "core/Brief.h"
#include "core/InsertedText.h"
#include "core/LineSource.h"
#include "core/MergeOutput.h"

namespace tessaril {

// One pass of the merge over the whole old document, of either kind of page.
// Both throw DocumentRefused for a page that an Add cannot keep whole.

struct MergePass {
    std::string briefNumber;  // of the new brief
    // Whether the page has a place for the charset line, and whether it got it.
    bool charsetLinePlace = true;
    bool charsetLineWritten = false;
};

inline constexpr std::string_view kFirstBriefNumber = "000";
inline constexpr std::string_view kCharsetLine = "<meta charset=\"utf-8\">";

// The link in the head that points feed readers to the page's feed.
[[nodiscard]] std::string feedLinkLine(std::string_view feedLink);

// A page in the program's own shape: head and foot written anew, lines run
// together, the brief in the program's own markup (markUpBrief).
[[nodiscard]] MergePass mergeIntoProgramShape(LineSource& oldDocument, MergeOutput& newDocument,
                                              const Brief& brief, InsertedText& inserted,
                                              bool withCharsetLine, std::string_view feedLink);

// A page of the user's own (UsersPage): every byte kept, the brief in modern
// markup (markUpArticle) put in at the marker lines.
[[nodiscard]] MergePass mergeIntoUsersPage(LineSource& oldDocument, MergeOutput& newDocument,
                                           const Brief& brief, InsertedText& inserted,
                                           bool withCharsetLine, std::string_view feedLink);

}  // namespace tessaril

#pragma once

#include <string>
#include <string_view>

#include "core/Brief.h"
#include "core/TextPieces.h"

namespace tessaril {

// One brief as it goes into a page of the user's own: modern HTML, valid where
// the user put the marker lines. Text goes in verbatim, as in markUpBrief;
// "\n" ends each line, and the merge gives it the page's own line end.

// The contents entry: "<li><a href="#B005">HEADLINE</a></li>" inside a list,
// "<p><a href="#B005">HEADLINE</a></p>" elsewhere.
[[nodiscard]] std::string contentsEntry(const Brief& brief, std::string_view briefNumber,
                                        bool insideAList);

// The brief's body: an "<article id="B005">" with the headline as "<h2>", the
// byline as "<p class="byline">" (none for an empty byline), and each
// paragraph of the story as a "<p>". A paragraph ends at each line break
// (CR LF, CR or LF); a blank line between paragraphs makes none of its own.
[[nodiscard]] std::string article(const Brief& brief, std::string_view briefNumber);
// The same text handed to `to` in pieces, the fields and paragraphs as views
// of the brief, so that a long story is not copied. A piece never ends inside
// a character: the bytes on one side of every cut are ASCII.
void article(const Brief& brief, std::string_view briefNumber, const TextPieces& to);

}  // namespace tessaril

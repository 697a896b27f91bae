#pragma once

#include <string>

#include "core/Brief.h"
#include "core/TextPieces.h"

namespace tessaril {

// The HTML of one brief's fields, as it goes into the document.
struct BriefFragments {
    std::string headline;  // "<h1>" + headline + "</h1>\n"
    std::string byline;    // "<h3>" + byline + "</h3>\n\n"
    std::string story;     // "<blockquote>" + paragraphs + "</blockquote>\n\n"
};

// Text goes in verbatim; only the story's carriage returns are touched, each
// becoming a paragraph break.
[[nodiscard]] BriefFragments markUpBrief(const Brief& brief);

// The byline's fragment and the story's as one text, made in one go: what the
// page shows of the brief under its headline, for a long story without a copy.
[[nodiscard]] std::string markUpBylineAndStory(const Brief& brief);

// The same texts as markUpBrief's story and markUpBylineAndStory, handed to
// `to` in pieces that are views of the story between its paragraph breaks, so
// that a long story is not copied. A piece never ends inside a character: the
// bytes on one side of every cut are ASCII.
void markUpStory(const Brief& brief, const TextPieces& to);
void markUpBylineAndStory(const Brief& brief, const TextPieces& to);

}  // namespace tessaril

#pragma once

#include <string>
#include <string_view>

#include "core/Brief.h"
#include "core/DocumentSink.h"
#include "core/LineSource.h"

namespace tessaril {

// The briefs document: contents links at the top, brief bodies below, placed by
// two marker lines. Reads the whole old document and puts the new one, with
// `brief` merged in, into `newDocument`. Every other line is carried over,
// except the head and foot lines that the merge always writes itself. When all
// of the new document is UTF-8 and none of it declares a character set, its
// head declares it UTF-8 with a line "<meta charset="utf-8">" of its own, so
// that browsers read it right without being told. The new document is written
// as the old one is read, in pieces, so memory does not grow with the document;
// its head is guessed from the old document's first lines, and where the guess
// was wrong `newDocument` starts over and the old document is read again.
// Throws DocumentRefused, leaving nothing written (`newDocument` started over),
// for a document it cannot keep whole: a head or foot line that holds more
// than tags, or one marker line only (the brief would get a link and no body).
// With a `feedLink`, the link to the page's feed, the head points feed readers
// to it. Returns the number that the new brief's anchor got ("004" for "#B004").
std::string mergeBrief(LineSource& oldDocument, DocumentSink& newDocument, const Brief& brief,
                       std::string_view feedLink = {});

// A head or foot line of an old document: one that the merge writes itself, so
// any old copy of it is dropped.
[[nodiscard]] bool isHeadOrFootLine(std::string_view line);

}  // namespace tessaril

#pragma once

#include <string>
#include <string_view>

#include "core/Brief.h"
#include "core/DocumentSink.h"
#include "core/LineSource.h"

namespace tessaril {

// The briefs document: contents links at the top, brief bodies below, placed by
// two marker lines. Reads the whole old document and puts the new one, with
// `brief` merged in, into `newDocument`. Two kinds of page:
// - A page of the user's own (it begins with a doctype, UsersPage) keeps every
//   byte, line ends included: only the brief goes in, in modern markup
//   (markUpArticle), its contents entry before the first marker line and its
//   article before the second, and the numbers of the marker lines go up.
// - A page in the program's own shape (any other) gets its head and foot lines
//   written anew, and its other lines are carried over and run together,
//   except where that would join two words: there the line end stays. Old
//   head and foot lines are dropped, and so is a line of nothing but
//   "</body>" and "</html>" end tags.
// When all of the new document is UTF-8 and none of it declares a character
// set, its head declares it UTF-8 with a line "<meta charset="utf-8">" of its
// own (in a page of the user's own, after the line that opens the head, where
// that ends within the first kilobyte), so that browsers read it right without
// being told. Where the page does not read as UTF-8 (bytes that are not, or a
// charset that is not declared first), the typed text's characters outside
// ASCII go in as character references. The new document is written as the old
// one is read, in pieces, so memory does not grow with the document; what
// depends on all of it is guessed, and where a guess was wrong `newDocument`
// starts over and the old document is read once more.
// Throws DocumentRefused, leaving nothing written (`newDocument` started over),
// for a document it cannot keep whole: a head or foot line that holds more
// than tags or a tag that goes on to the next line, one marker line only (the
// brief would get a link and no body), or a page of the user's own with none.
// With a `feedLink`, the link to the page's feed, the head points feed readers
// to it (in a page of the user's own, before its "</head>", unless it points
// to an Atom feed already). Returns the number that the new brief's anchor got
// ("004" for "#B004").
std::string mergeBrief(LineSource& oldDocument, DocumentSink& newDocument, const Brief& brief,
                       std::string_view feedLink = {});

// A head or foot line of an old document: one that the merge writes itself, so
// any old copy of it is dropped.
[[nodiscard]] bool isHeadOrFootLine(std::string_view line);

}  // namespace tessaril

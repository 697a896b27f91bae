#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// A new document on disk, made where no file is (see
// DocumentStore::createDocument): `page` goes to a temporary file beside it,
// locked, is synced, and is then linked to the document's name only if
// nothing is there, so that what another program put there meanwhile stays;
// the folder is synced, and only then is the lock let go. A copy that opens
// the new document before then waits for it, as for a document an Add holds.
// A line end of `page` ("\n") is CR LF on disk, as in every page.
void createDocument(const std::string& path, std::string_view page);

}  // namespace tessaril

#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/SideFiles.h"

namespace tessaril {

// Rewrites a locked document in its own file, for when replacing the file would
// break something the user relies on: other hard links to it, an owner that
// this process cannot give to a new file, or extended attributes such as an
// access control list. The old content is kept whole in a backup beside the
// document until the new content has been written over it and checked.
//
// The side files tell a later Add what a killed one left (see recover()):
//   new content only           the document was not touched yet
//   new content and backup     the rewrite may be half done
//   backup only                the document is complete, old or new
class InPlaceRewrite {
public:
    // `document` is the locked, read-write descriptor of the document that
    // `sideFiles` are named for.
    InPlaceRewrite(int document, const SideFiles& sideFiles);

    [[nodiscard]] static bool isNeeded(int document, const struct stat& status);

    // The new content is complete and synced in SideFiles::newContent(). Puts
    // it in the document, or throws with the document holding its old bytes;
    // only if even these cannot be put back does the error tell where they are.
    void run();

    // Finishes or undoes what a killed Add left, before the document is read.
    // Returns true if it wrote to the document. Throws if the document cannot
    // be put back; it is then not to be read or written.
    bool recover();

private:
    void makeBackup();
    // Writes `source` over the document, syncs and checks it.
    void overwriteWith(int source, const std::string& sourcePath);
    void removeSideFiles();

    int document_;
    const SideFiles& sideFiles_;
};

}  // namespace tessaril

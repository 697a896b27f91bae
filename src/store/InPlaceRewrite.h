#pragma once

#include <sys/stat.h>

#include <string>

#include "posix/ReplacementFile.h"
#include "store/SideFiles.h"

namespace tessaril {

// Rewrites a locked document in its own file, for when replacing the file would
// break something the user relies on: other hard links to it, an owner that
// this process cannot give to a new file, or extended attributes such as an
// access control list. The old content is kept whole in a backup beside the
// document until the new content has been written over it and checked.
//
// Before the document is touched, a record (SideFileRecord) that names the
// document's file and proves the backup and the new content is synced beside
// it; it is the first side file to get its name and the last to lose it, so
// that every side file that a killed rewrite leaves is proven by it.
class InPlaceRewrite {
public:
    // `document` is the locked, read-write descriptor of the document that
    // `sideFiles` are named for.
    InPlaceRewrite(int document, const SideFiles& sideFiles);

    [[nodiscard]] static bool isNeeded(int document, const struct stat& status);

    // Whether anything is at the name of a side file of a rewrite: only then
    // has recover() anything to do, and needs the document open for writing.
    [[nodiscard]] static bool leftSideFiles(const SideFiles& sideFiles);

    // Puts the whole new content of `replacement` in the document, or throws
    // with the document holding its old bytes; only if even these cannot be put
    // back does the error tell where they are. The same as prepare() and then
    // overwrite(), for a caller with nothing to do between them.
    void run(ReplacementFile& replacement);
    // Keeps the backup, the new content and their record beside the document,
    // synced, or throws having removed them: the document is not touched.
    void prepare(ReplacementFile& replacement);
    // Then writes the new content over the document, as run() does.
    void overwrite();
    // Removes what prepare() kept, for a caller that fails before overwrite().
    void abandon() noexcept;

    // Finishes or undoes what a killed Add left, before the document is read.
    // Acts only on side files that are proven: regular files, that the record
    // describes or (left by an Add that wrote none) that the document's bytes
    // match, and only when the document holds what a rewrite can leave.
    // Returns true if it wrote to the document. Throws DocumentRefused, keeping
    // every side file, when any is not proven; std::system_error if the
    // document cannot be put back; it is then not to be read or written.
    bool recover();

private:
    // Writes `source` over the document, syncs and checks it.
    void overwriteWith(int source, const std::string& sourcePath);

    int document_;
    const SideFiles& sideFiles_;
};

}  // namespace tessaril

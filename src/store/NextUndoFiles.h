#pragma once

#include <optional>
#include <string>

#include "core/Brief.h"
#include "posix/TemporaryFile.h"
#include "posix/TemporaryLink.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"

namespace tessaril {

// What an Add keeps so that it can be undone (see UndoFiles), written and
// synced under temporary names while the last Add's files stay as they are:
// an Add that fails or is refused before it commits leaves the last Add
// undoable. They are written before the new document's sync and synced after
// it, so that its journal commit carries theirs. Just before the commit,
// putInPlace() renames each over the last Add's, the record last. Call
// everything with the document locked.
class NextUndoFiles {
public:
    // The document's own file becomes the previous version where the Add
    // renames its new file over it; a copy of its bytes is kept where the new
    // content goes into the file itself (`inPlace`), or where the file system
    // gives the file no second name. Throws DocumentRefused, having changed
    // nothing, where a name these are to take holds something other than a
    // regular file; else std::system_error.
    NextUndoFiles(const SideFiles& sideFiles, int document, const Brief& added,
                  const std::string& briefNumber, const SideFileRecord& record, bool inPlace);
    NextUndoFiles(const NextUndoFiles&) = delete;
    NextUndoFiles& operator=(const NextUndoFiles&) = delete;
    ~NextUndoFiles() = default;

    // Makes them durable; before putInPlace().
    void sync();

    // Removes the last Add's record, then gives the brief, the previous
    // version and the record their names. Only renames: nothing here needs
    // room on the disk.
    void putInPlace();

private:
    const SideFiles& sideFiles_;
    TemporaryFile brief_;
    std::optional<TemporaryLink> previousLink_;
    std::optional<TemporaryFile> previousCopy_;
    TemporaryFile record_;
};

}  // namespace tessaril

#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>

#include "posix/FileWriter.h"
#include "posix/RemovedOnSignal.h"

namespace tessaril {

// New content for a file, written to a temporary file beside it and then put in
// its place in one rename, so that the file holds either all its old bytes or
// all its new ones, whatever happens on the way.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile() { (void)discard(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // `target` must not be a symbolic link (see followLinks). The temporary
    // file is made from `nameTemplate` (for mkostemp: its last six characters
    // are replaced), in the target's folder. Throws std::system_error when no
    // temporary file can be made.
    void create(const std::string& target, const std::string& nameTemplate);

    // The same, where the new content may take over the blocks of `reusable`,
    // a file beside the target that holds nothing anyone needs: writing over
    // blocks that a file has spares the file system finding new ones now and
    // freeing old ones later. It is claimed by a rename to the temporary name,
    // and written over only if it is then a regular file of this process's
    // user with no other link and no extended attributes; else that name is
    // removed and a new file made, as is one where there is none.
    void create(const std::string& target, const std::string& nameTemplate,
                const std::string& reusable);

    // Errors in writing name the target, the file that the user knows.
    [[nodiscard]] FileWriter& file() { return file_; }

    // Gives the temporary file the permission bits of `original` (or the
    // defaults for a new file), and its owner and group. False when the owner
    // or group cannot be given, which only a privileged process may do.
    [[nodiscard]] bool copyAttributes(const std::optional<struct stat>& original);

    // Syncs and closes the temporary file. Throws on any failure.
    void finish();
    [[nodiscard]] const std::string& temporaryPath() const { return temporary_; }

    // finish(), then renames it to `path`, the target or a name beside it. The
    // folder is not synced. Throws on any failure; until the rename `path` is
    // untouched.
    void saveAs(const std::string& path);

    // copyAttributes() as far as the process may, saveAs() the target, and
    // a sync of the folder.
    void commit(const std::optional<struct stat>& original);

    // For a target that does not exist yet: the default permissions, the
    // temporary file linked to the target's name only if that is free (on a
    // file system without hard links, renamed with RENAME_NOREPLACE), and a
    // sync of the folder. Throws std::system_error (EEXIST where something is
    // at the name), leaving the target's name as it was.
    void commitNew();

    // Removes the temporary file, unless it was saved; true if none is left
    // (also when it was saved).
    bool discard() noexcept;

private:
    // Whether the file now at the temporary name may be written over.
    [[nodiscard]] bool mayWriteOver(int fd) const;

    std::string target_;
    std::string temporary_;
    FileWriter file_;
    RemovedOnSignal removedOnSignal_;
    bool finished_ = false;
    bool saved_ = false;
    bool reused_ = false;  // then it may hold old bytes past the new content
};

}  // namespace tessaril

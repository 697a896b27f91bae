#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>

#include "platform/TextFile.h"

namespace tessaril {

// New content for a file, written to a temporary file beside it and then put in
// its place in one rename, so that the file holds either all its old bytes or
// all its new ones, whatever happens on the way.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();  // removes the temporary file unless committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // `target` must not be a symbolic link (see followLinks).
    [[nodiscard]] bool create(const std::string& target, std::error_code& error);

    // Errors in writing name the target, the file that the user knows.
    [[nodiscard]] TextFile& text() { return file_; }

    // Gives the temporary file the permission bits of `original` (or the
    // defaults for a new file), and its owner and group. False when the owner
    // or group cannot be given, which only a privileged process may do.
    [[nodiscard]] bool copyAttributes(const std::optional<struct stat>& original);

    // Writes everything out and syncs it, renames it over the target and syncs
    // the folder. Throws on any failure; until the rename the target is
    // untouched.
    void commit();

    // copyAttributes() as far as the process may, then commit().
    void commit(const std::optional<struct stat>& original);

    // Writes everything out and syncs it, then renames it to `path` beside the
    // target instead. The folder is not synced.
    void commitAs(const std::string& path);

private:
    void syncAndClose();

    std::string target_;
    std::string temporary_;
    TextFile file_;
    bool committed_ = false;
};

}  // namespace tessaril

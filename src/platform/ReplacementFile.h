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

    [[nodiscard]] TextFile& text() { return file_; }

    // Writes everything out and syncs it, gives it the permission bits and owner
    // of `original` (or the defaults for a new file), renames it over the target
    // and syncs the folder. Throws on any failure; until the rename the target
    // is untouched.
    void commit(const std::optional<struct stat>& original);

    // Names of temporary files that this class makes for `target` start with this.
    [[nodiscard]] static std::string temporaryPrefix(const std::string& target);

private:
    void copyAttributes(const std::optional<struct stat>& original);
    void syncFolder();

    std::string target_;
    std::string temporary_;
    TextFile file_;
    bool committed_ = false;
};

}  // namespace tessaril

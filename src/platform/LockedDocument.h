#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/FileDescriptor.h"

namespace tessaril {

// A document held open with an exclusive lock for one Add, so that no other
// copy of the program reads it meanwhile. flock locks go with their holder, so a
// killed copy leaves nothing locked.
class LockedDocument {
public:
    // Opens the document at `path` for reading and writing, creating it empty
    // if it is missing, and locks it. Symbolic links are followed. On failure
    // returns nothing and says why in `reason`.
    [[nodiscard]] static std::optional<LockedDocument> open(const std::string& path,
                                                            std::string& reason);

    LockedDocument(LockedDocument&& other) noexcept;
    LockedDocument& operator=(LockedDocument&&) = delete;
    ~LockedDocument();

    // The file at the end of any symbolic links: the one to replace.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const struct stat& status() const { return status_; }
    // The lock goes with the descriptor: whoever takes it must keep this object
    // alive until it has closed the file, so a created document can be removed.
    [[nodiscard]] FileDescriptor takeFile() { return std::move(file_); }

    // The document has been replaced, or has its content: keep it.
    void keep() { created_ = false; }

private:
    LockedDocument(FileDescriptor file, std::string path, const struct stat& status, bool created);

    FileDescriptor file_;
    std::string path_;
    struct stat status_ {};
    bool created_ = false;  // made empty by open() and to be removed unless kept
};

}  // namespace tessaril

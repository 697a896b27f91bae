#pragma once

#include <string>

#include "posix/FileDescriptor.h"
#include "posix/RemovedOnSignal.h"

namespace tessaril {

// A new, empty temporary file, readable by its owner only, for bytes that get
// a name of their own once they are complete and synced. Removed when it goes
// unless it was renamed, and when SIGINT, SIGTERM or SIGHUP ends the process
// meanwhile.
class TemporaryFile {
public:
    // Made from `nameTemplate` (for mkostemp: its last six characters are
    // replaced), to become `name`, which errors name.
    TemporaryFile(std::string nameTemplate, std::string name);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] int descriptor() const { return file_.get(); }
    [[nodiscard]] const std::string& name() const { return name_; }

    // Closes it, then renames it to name(). Throws on either failure.
    void keep();

private:
    std::string name_;
    std::string path_;
    FileDescriptor file_;
    RemovedOnSignal removedOnSignal_;
    bool kept_ = false;
};

}  // namespace tessaril

#pragma once

#include <string>

#include "posix/RemovedOnSignal.h"

namespace tessaril {

// A second name for an existing file, made under a temporary name beside it
// and given the name it is for only once the caller is ready, so that the
// file at that name stays until then. Removed when it goes unless it was
// renamed, and when SIGINT, SIGTERM or SIGHUP ends the process meanwhile.
class TemporaryLink {
public:
    // Links `existing` under a name made from `nameTemplate` (its last six
    // characters are replaced), to become `name`, which errors name. Where
    // the file system gives the file no second name, made() is false.
    TemporaryLink(const std::string& existing, const std::string& nameTemplate, std::string name);
    ~TemporaryLink();
    TemporaryLink(const TemporaryLink&) = delete;
    TemporaryLink& operator=(const TemporaryLink&) = delete;

    [[nodiscard]] bool made() const { return made_; }

    // Renames it to the name it is for. Throws on failure.
    void keep();

private:
    std::string name_;
    std::string path_;
    RemovedOnSignal removedOnSignal_;
    bool made_ = false;
};

}  // namespace tessaril

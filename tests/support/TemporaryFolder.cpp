/*
 * Makes a uniquely named folder for a test, lists names in it and removes it when the object goes.
 * The constructor fixes the path that the other methods build on, and a failure there throws, so
 * an object that exists had its folder made.
 */
#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tessaril::test {

TemporaryFolder::TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tessaril-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::listing() const {
    return listing(".");
}

std::string TemporaryFolder::listing(const std::string& subfolder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file(subfolder))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

}  // namespace tessaril::test

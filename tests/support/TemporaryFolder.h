#pragma once

#include <string>

namespace tessaril::test {

// A fresh folder under the system's temporary folder, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    [[nodiscard]] std::string listing() const;
    // The names in one of its folders, by its path under this one, sorted.
    [[nodiscard]] std::string listing(const std::string& subfolder) const;

private:
    std::string path_;
};

}  // namespace tessaril::test

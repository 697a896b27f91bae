#pragma once

#include <string>
#include <system_error>

namespace tessaril {

// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    int release();

    // Closes now and reports a failure; the destructor cannot.
    [[nodiscard]] std::error_code close();

private:
    int fd_ = -1;
};

// The error of the last failed call, with the file and what was being done,
// e.g. "Cannot write /home/ann/Briefs.htm: No space left on device".
[[nodiscard]] std::system_error fileError(std::string_view action, const std::string& path);

// The same error with `note` put before the system's reason:
// "Cannot write /home/ann/Briefs.htm" + note + ": No space left on device".
[[nodiscard]] std::system_error withNote(const std::system_error& error, std::string_view note);

}  // namespace tessaril

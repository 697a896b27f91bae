#pragma once

#include <string>

namespace tessaril::test {

// A descriptor to give code under test as its standard output, and what was
// written to it: a file in memory, so that a long text never waits for a
// reader.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    [[nodiscard]] int descriptor() const { return fd_; }
    // Everything written to it so far.
    [[nodiscard]] std::string text() const;

private:
    int fd_ = -1;
};

}  // namespace tessaril::test

#pragma once

#include "posix/SystemCalls.h"

namespace tessaril::test {

// The real calls, except that every write writes at most half of what it is
// given (and at least one byte), as a pipe or a nearly full disk may.
class ShortWritingSystemCalls : public SystemCalls {
public:
    ssize_t write(int fd, const void* buffer, size_t size) override;
    [[nodiscard]] int writes() const { return writes_; }

private:
    int writes_ = 0;
};

}  // namespace tessaril::test

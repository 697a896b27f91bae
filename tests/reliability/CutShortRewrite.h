#pragma once

#include <sys/types.h>

#include <string>

#include "posix/SystemCalls.h"

namespace tessaril::test {

// The real calls, except that writes to one file (by device and inode) fail
// with EIO once `allowed` bytes have gone to it: a rewrite in place of that
// file stops part way, and so does the putting back of its old content, so
// the Add ends as a killed one would have left it, its side files all there.
class CutShortWrites : public SystemCalls {
public:
    CutShortWrites(const std::string& file, std::size_t allowed);
    ssize_t write(int fd, const void* buffer, size_t size) override;

private:
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::size_t left_;
};

// Runs one Add of `headline` to `document`, which must be rewritten in place
// (hard-linked), cut short after `allowed` bytes of the new content. Throws
// unless it failed and told where the old content is.
void cutShortARewrite(const std::string& document, const std::string& headline,
                      std::size_t allowed);

}  // namespace tessaril::test

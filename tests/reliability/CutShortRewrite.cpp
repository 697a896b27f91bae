/*
 * Runs an Add in this process with writes to the document's inode held to a byte budget, so that a
 * rewrite in place stops part way. The constructor notes the file's device and inode, write()
 * spends the budget on descriptors that match them, and cutShortARewrite() checks how the Add
 * ended.
 */
#include "CutShortRewrite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "AddProgram.h"
#include "store/SideFiles.h"

namespace tessaril::test {

CutShortWrites::CutShortWrites(const std::string& file, std::size_t allowed) : left_(allowed) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        throw std::runtime_error("cannot look at " + file);
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
}

ssize_t CutShortWrites::write(int fd, const void* buffer, size_t size) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_dev != device_ || status.st_ino != inode_) {
        return SystemCalls::write(fd, buffer, size);
    }
    if (left_ == 0) {
        errno = EIO;
        return -1;
    }
    // The write that reaches the limit comes back short and the next one fails: with 10 left, a
    // write of 25 asks for 10.
    const ssize_t written = SystemCalls::write(fd, buffer, std::min(size, left_));
    if (written > 0) {
        left_ -= static_cast<std::size_t>(written);
    }
    return written;
}

void cutShortARewrite(const std::string& document, const std::string& headline,
                      std::size_t allowed) {
    CutShortWrites calls(document, allowed);
    AddResult result;
    {
        const SystemCallsOverride override(calls);
        result = addInProcess(addArguments(document, headline));
    }
    // Status 3 alone could come from a failure before the rewrite began, so the message must also
    // name the backup.
    if (result.status != 3 ||
        result.errors.find(SideFiles(document).backup()) == std::string::npos) {
        throw std::runtime_error("the rewrite was not cut short: " + result.errors);
    }
}

}  // namespace tessaril::test

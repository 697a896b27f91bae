#pragma once

#include <cerrno>
#include <string_view>

#include "platform/SystemCalls.h"

namespace tessaril::test {

// The real system calls, except that one of them always fails with `error`.
class FailingSystemCalls : public SystemCalls {
public:
    enum class Call { MakeFolder, MakeTemporary, Write, Sync, ChangeMode, Rename };

    FailingSystemCalls(Call failing, int error) : failing_(failing), error_(error) {}

    int makeFolder(const char* path, mode_t mode) override {
        return fails(Call::MakeFolder) ? -1 : SystemCalls::makeFolder(path, mode);
    }
    int makeTemporary(char* nameTemplate, int flags) override {
        return fails(Call::MakeTemporary) ? -1 : SystemCalls::makeTemporary(nameTemplate, flags);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return fails(Call::Write) ? -1 : SystemCalls::write(fd, buffer, size);
    }
    int sync(int fd) override { return fails(Call::Sync) ? -1 : SystemCalls::sync(fd); }
    int changeMode(int fd, mode_t mode) override {
        return fails(Call::ChangeMode) ? -1 : SystemCalls::changeMode(fd, mode);
    }
    int rename(const char* from, const char* to) override {
        return fails(Call::Rename) ? -1 : SystemCalls::rename(from, to);
    }

private:
    bool fails(Call call) const {
        if (call != failing_) {
            return false;
        }
        errno = error_;
        return true;
    }

    Call failing_;
    int error_;
};

}  // namespace tessaril::test

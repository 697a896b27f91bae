#include "store/DocumentLock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "core/DocumentStore.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

[[noreturn]] void throwSystemError() {
    throw std::system_error(errno, std::generic_category());
}

// The errors below name no file: the caller names the document.
OpenedFile openDocument(const std::string& path) {
    try {
        return openRegularFile(path, Access::ReadWriteOrCreate);
    } catch (const NotARegularFile& error) {
        throw DocumentRefused(error.code());
    } catch (const std::system_error& error) {
        throw std::system_error(error.code());
    }
}

// What the links of `path` end at, when that is no regular file, even where
// they end at no path to follow: a descriptor's link such as /dev/stdout on a
// pipe names "pipe:[N]", which would otherwise read as a file to make.
void refuseWhatIsNoFile(const std::string& path) {
    struct stat found {};
    if (systemCalls().stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        throw DocumentRefused(NotARegularFile(path, found.st_mode).code());
    }
}

// Another copy's Add takes a moment; wait for it rather than refuse, but not
// for ever, in case a copy is stuck (on a hung network file system, say).
// True once the lock is ours; false when the wait is over. `waited` tells
// whether another copy held it meanwhile.
bool waitForLock(int fd, std::chrono::steady_clock::time_point giveUp, bool& waited) {
    constexpr std::chrono::milliseconds kPoll(2);
    for (;;) {
        if (systemCalls().flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK) {
            throwSystemError();
        }
        waited = true;
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace

bool lockFile(int fd, std::chrono::milliseconds patience) {
    bool waited = false;
    if (!waitForLock(fd, std::chrono::steady_clock::now() + patience, waited)) {
        throw DocumentBusy();
    }
    return waited;
}

LockedFile lockDocument(const std::string& path, std::chrono::milliseconds patience) {
    // Another copy may replace the document between our open and our lock; then
    // the lock is on a file that is no longer the document, and we start again.
    // Each copy that finishes while we wait does so, so the wait is what
    // bounds the attempts, with a few for a document replaced by others.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    constexpr int kAttempts = 20;
    // A file replaced under a lock that another copy held was replaced by
    // that copy: then the document is busy, not changed by another program.
    bool waited = false;
    for (int attempt = 0; attempt < kAttempts || std::chrono::steady_clock::now() < giveUp;
         ++attempt) {
        refuseWhatIsNoFile(path);
        std::string document = followLinks(path);
        OpenedFile opened = openDocument(document);
        if (!waitForLock(opened.file.get(), giveUp, waited)) {
            throw DocumentBusy();
        }
        struct stat locked {};
        struct stat atPath {};
        if (systemCalls().fstat(opened.file.get(), &locked) != 0) {
            throwSystemError();
        }
        // Not through a link: a link at the document's name is followed anew.
        if (systemCalls().lstat(document.c_str(), &atPath) == 0) {
            if (sameFile(locked, atPath)) {
                return {std::move(document), std::move(opened.file), locked, opened.created};
            }
        } else if (errno != ENOENT) {
            throwSystemError();
        }
    }
    if (waited) {
        throw DocumentBusy();
    }
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "it keeps being replaced by another program");
}

}  // namespace tessaril

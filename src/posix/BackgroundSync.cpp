/*
 * Runs one asynchronous data sync at a time through POSIX AIO. start() polls the request under way
 * and issues a new one once that is done, while finish() waits for it. Both go through look(),
 * which collects the result and clears underWay_.
 */
#include "posix/BackgroundSync.h"

#include <aio.h>

#include <fcntl.h>

#include <cerrno>

#include "posix/SystemCalls.h"

namespace tessaril {

BackgroundSync::BackgroundSync() = default;

BackgroundSync::~BackgroundSync() {
    // Waiting may change errno, which the caller may still need to report an earlier failure.
    const int savedErrno = errno;
    (void)finish();
    errno = savedErrno;
}

bool BackgroundSync::start(int fd) {
    if (underWay_) {
        switch (look(false)) {
            case State::UnderWay:
                return true;
            case State::Failed:
                return false;
            case State::Done:
                break;
        }
    }
    // Allocated once and reused. The system refers to this block until the request ends, so it
    // must not be moved or overwritten while underWay_ is set.
    if (!request_) {
        request_ = std::make_unique<aiocb>();
    }
    *request_ = {};
    request_->aio_fildes = fd;
    underWay_ = systemCalls().aio_fsync(O_DSYNC, request_.get()) == 0;
    return true;
}

bool BackgroundSync::finish() {
    return !underWay_ || look(true) == State::Done;
}

BackgroundSync::State BackgroundSync::look(bool wait) {
    SystemCalls& calls = systemCalls();
    const aiocb* const requests[] = {request_.get()};
    int error = calls.aio_error(request_.get());
    for (; error == EINPROGRESS && wait; error = calls.aio_error(request_.get())) {
        (void)calls.aio_suspend(requests, 1, nullptr);  // interrupted or done: look again
    }
    if (error == EINPROGRESS) {
        return State::UnderWay;
    }
    (void)calls.aio_return(request_.get());  // frees the system's record of the request
    underWay_ = false;
    if (error != 0) {
        errno = error;
        return State::Failed;
    }
    return State::Done;
}

}  // namespace tessaril

#include "posix/BackgroundSync.h"

#include <aio.h>

#include <cerrno>

#include "posix/SystemCalls.h"

namespace tessaril {

BackgroundSync::BackgroundSync() = default;

BackgroundSync::~BackgroundSync() {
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
    if (!request_) {
        request_ = std::make_unique<aiocb>();
    }
    *request_ = {};
    request_->aio_fildes = fd;
    underWay_ = systemCalls().startDataSync(*request_) == 0;
    return true;
}

bool BackgroundSync::finish() {
    return !underWay_ || look(true) == State::Done;
}

BackgroundSync::State BackgroundSync::look(bool wait) {
    if (systemCalls().dataSyncResult(*request_, wait) == 0) {
        underWay_ = false;
        return State::Done;
    }
    if (errno == EINPROGRESS) {
        return State::UnderWay;
    }
    underWay_ = false;
    return State::Failed;
}

}  // namespace tessaril

#pragma once

#include <memory>

struct aiocb;

namespace tessaril {

// Syncs a file's data while the file is still being written. Whatever the
// disk holds in its cache must reach the medium before the last sync returns,
// and that takes time in proportion to the bytes: a sync started now and then
// on the way has the disk do that work while the rest of the file is made, and
// leaves the last sync little to wait for. One sync at a time.
class BackgroundSync {
public:
    BackgroundSync();
    ~BackgroundSync();  // waits for a sync under way, and drops its result
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Starts a sync of `fd`'s data unless one is under way. False when one that
    // has finished failed, with errno set: that failure is the file's, and a
    // later sync may no longer see it. A sync that cannot start is no failure.
    [[nodiscard]] bool start(int fd);

    // Waits for a sync under way: false when it failed, with errno set.
    [[nodiscard]] bool finish();

private:
    enum class State { Done, UnderWay, Failed };

    // What became of the sync under way; its result is taken once it is done.
    [[nodiscard]] State look(bool wait);

    std::unique_ptr<aiocb> request_;  // where the system keeps the sync's state, once there is one
    bool underWay_ = false;
};

}  // namespace tessaril

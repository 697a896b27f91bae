#pragma once

#include <signal.h>

#include <string>

namespace tessaril {

// Removes a temporary file if SIGINT, SIGTERM or SIGHUP ends the process while
// it is held, and then ends the process by that signal as before. The handler
// only unlinks paths kept ready in static memory, so it is async-signal-safe.
// It is installed for a signal only where that signal's action is the default
// one: a signal that the program ignores (nohup) or handles itself stays so.
// Once a temporary has been renamed, its name is free: the handler's unlink
// then finds nothing, so a signal after a rename loses nothing that was kept.
class RemovedOnSignal {
public:
    RemovedOnSignal() = default;
    // A path too long for the static slots, or more paths than slots, are
    // left to whoever sweeps leftover temporary files.
    explicit RemovedOnSignal(const std::string& path);
    ~RemovedOnSignal() { release(); }
    RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // The file has been removed or renamed: the handler leaves it alone.
    void release() noexcept;

private:
    int slot_ = -1;
};

// Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives: made
// around the creation of a temporary file and its RemovedOnSignal, so that no
// signal can end the process between the two; one that comes meanwhile is
// delivered at the end, with the file in the handler's hands.
class SignalsHeldBack {
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace tessaril

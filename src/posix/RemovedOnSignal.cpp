#include "posix/RemovedOnSignal.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace tessaril {
namespace {

// An Add holds at most three temporaries at once: the new document, the
// backup and the record of a rewrite in place.
constexpr std::size_t kSlots = 4;
constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
    volatile std::sig_atomic_t armed = 0;
    std::array<char, PATH_MAX> path{};
};

std::array<Slot, kSlots> slots;
bool installed = false;

void removeAndEnd(int signal) {
    for (Slot& slot : slots) {
        if (slot.armed != 0) {
            (void)::unlink(slot.path.data());
        }
    }
    // SA_RESETHAND has put the default action back: this ends the process once
    // the handler returns and the signal is no longer blocked.
    (void)::raise(signal);
}

void install() {
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) {
            sigaddset(&action.sa_mask, other);
        }
        (void)::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return;
    }
    install();
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = slots[index];
        if (slot.armed == 0) {
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            // The path must be whole before the handler may read it.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            slot.armed = 1;
            slot_ = static_cast<int>(index);
            return;
        }
    }
}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        release();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void RemovedOnSignal::release() noexcept {
    if (slot_ >= 0) {
        slots[static_cast<std::size_t>(slot_)].armed = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot_ = -1;
    }
}

SignalsHeldBack::SignalsHeldBack() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kSignals) {
        sigaddset(&held, signal);
    }
    (void)::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() {
    (void)::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace tessaril

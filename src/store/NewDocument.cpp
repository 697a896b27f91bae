#include "store/NewDocument.h"

#include <algorithm>
#include <cstring>

namespace tessaril {
namespace {

// Small enough to keep the Add's memory a few hundred kilobytes, large enough
// that system calls cost nothing next to the copying.
constexpr std::size_t kBufferSize = 128 << 10;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

NewDocument::NewDocument(FileWriter& file) : file_(file), buffer_(kBufferSize) {}

// Copied into the buffer's room as the join copies short lines there; each
// full buffer is written where it fills, so that a write is never more than
// one call away from the merge.
void NewDocument::carryOver(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::span<char> free = room();
        const std::size_t taken = std::min(bytes.size(), free.size());
        std::memcpy(free.data(), bytes.data(), taken);
        carriedOverInRoom(taken);
        bytes.remove_prefix(taken);
    }
}

std::span<char> NewDocument::room() {
    return {buffer_.data() + filled_, kBufferSize - filled_};
}

void NewDocument::carriedOverInRoom(std::size_t bytes) {
    filled_ += bytes;
    if (filled_ == kBufferSize) {
        file_.write({buffer_.data(), filled_});
        filled_ = 0;
    }
}

void NewDocument::insert(std::string_view text) {
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = text.find('\n')) {
        carryOver(text.substr(0, lineEnd));
        carryOver(kLineEnd);
        text.remove_prefix(lineEnd + 1);
    }
    carryOver(text);
}

void NewDocument::flush() {
    // Emptied first so that a failed write is not tried again.
    const std::size_t pending = filled_;
    filled_ = 0;
    file_.write({buffer_.data(), pending});
}

void NewDocument::startOver() {
    filled_ = 0;
    file_.startOver();
}

}  // namespace tessaril

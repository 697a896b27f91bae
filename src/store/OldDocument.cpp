#include "store/OldDocument.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

constexpr std::size_t kBufferSize = 128 << 10;
// Before the read area, room for what a read leaves unread (at most a carriage
// return that may begin a line end), so that every read fills whole pages.
constexpr std::size_t kCarriedRoom = PageAlignedBuffer::kPageSize;
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";

}  // namespace

OldDocument::OldDocument(int fd, std::string path)
    : fd_(fd),
      path_(std::move(path)),
      position_(kCarriedRoom),
      end_(kCarriedRoom),
      wholeLinesEnd_(kCarriedRoom) {}

// Reads more after any unread bytes, which move to just before the read area;
// returns how many bytes came, 0 at the end of the file.
std::size_t OldDocument::fillBuffer() {
    if (!buffer_) {
        buffer_ = std::make_unique<PageAlignedBuffer>(kCarriedRoom + kBufferSize);
    }
    char* const area = buffer_->data() + kCarriedRoom;
    const std::size_t unread = end_ - position_;
    std::memmove(area - unread, buffer_->data() + position_, unread);
    position_ = kCarriedRoom - unread;
    const std::size_t size = FileBytes::read(fd_, path_, area, kBufferSize);
    end_ = kCarriedRoom + size;
    const auto* lastLineFeed =
        static_cast<const char*>(memrchr(buffer_->data() + position_, '\n', end_ - position_));
    wholeLinesEnd_ = lastLineFeed != nullptr
                         ? static_cast<std::size_t>(lastLineFeed - buffer_->data()) + 1
                         : position_;
    bytesRead_ += size;
    read_.add({area, size});
    readToEnd_ = size == 0;
    return size;
}

bool OldDocument::readPiece(LinePiece& piece) {
    for (;;) {
        const char* start = buffer_ ? buffer_->data() + position_ : nullptr;
        std::size_t available = end_ - position_;
        if (const auto* lineFeed = static_cast<const char*>(
                available > 0 ? std::memchr(start, '\n', available) : nullptr)) {
            auto length = static_cast<std::size_t>(lineFeed - start);
            position_ += length + 1;
            piece.lineEnd = kLf;
            if (length > 0 && start[length - 1] == '\r') {
                --length;
                piece.lineEnd = kCrLf;
            }
            piece.text = {start, length};
            piece.endsLine = true;
            insideLine_ = false;
            return true;
        }
        // A carriage return at the end may be the first half of a line end:
        // it waits for the next byte.
        if (available > 0 && start[available - 1] == '\r') {
            --available;
        }
        if (available > 0) {
            piece.text = {start, available};
            position_ += available;
            piece.endsLine = false;
            piece.lineEnd = {};
            insideLine_ = true;
            return true;
        }
        if (fillBuffer() == 0) {
            // The end of the file ends a last line that has no line end.
            piece.text = {buffer_->data() + position_, end_ - position_};
            position_ = end_;
            piece.endsLine = true;
            piece.lineEnd = {};
            const bool lastLine = insideLine_ || !piece.text.empty();
            insideLine_ = false;
            return lastLine;
        }
    }
}

WholeLines OldDocument::wholeLinesAhead() {
    if (insideLine_ || position_ >= wholeLinesEnd_) {
        return {};
    }
    return {{buffer_->data() + position_, wholeLinesEnd_ - position_}, true};
}

std::optional<SizeAndChecksum> OldDocument::readSizeAndChecksum() const {
    if (!readToEnd_) {
        return std::nullopt;
    }
    return SizeAndChecksum{bytesRead_, read_.value(), ChecksumFunction::Xxh3};
}

void OldDocument::rewind() {
    position_ = kCarriedRoom;
    insideLine_ = false;
    // While all that was read is still in the buffer from its start (a page
    // of one buffer, or the first lines that decide how to merge), it is read
    // again from there, and the file from where the reading had got to.
    const bool keptWhole = buffer_ && bytesRead_ == end_ - kCarriedRoom;
    if (!keptWhole) {
        bytesRead_ = 0;
        end_ = wholeLinesEnd_ = kCarriedRoom;
        readToEnd_ = false;
        read_ = {};
    }
    if (systemCalls().lseek(fd_, static_cast<off_t>(bytesRead_), SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}

}  // namespace tessaril

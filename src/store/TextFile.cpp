#include "store/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "posix/FileBytes.h"
#include "posix/PageAlignedBuffer.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// Small enough to keep the Add's memory a few hundred kilobytes, large enough
// that system calls cost nothing next to the copying.
constexpr std::size_t kBufferSize = 128 << 10;
// Before the read area, room for what a read leaves unread (at most a carriage
// return that may begin a line end), so that every read fills whole pages.
constexpr std::size_t kCarriedRoom = PageAlignedBuffer::kPageSize;
constexpr std::size_t kWriteBehindSize = 4 << 20;

int openFlags(TextFile::Mode mode) {
    switch (mode) {
        case TextFile::Mode::Read:
            return O_RDONLY;
        case TextFile::Mode::CreateWrite:
            return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

}  // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() {
    try {
        close();
    } catch (const std::system_error&) {
        // Destruction on the way out of a failure: the first error is the one told.
    }
}

void TextFile::open(const std::string& path, Mode mode) {
    const int fd = systemCalls().open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw fileError("Cannot open", path);
    }
    attach(FileDescriptor(fd), path);
}

void TextFile::attach(FileDescriptor file, std::string path) {
    file_ = std::move(file);
    path_ = std::move(path);
    startReading();
    writeEnd_ = 0;
    writeBehind_ = false;
    writtenSinceWriteback_ = 0;
    written_ = {};
}

void TextFile::startReading() {
    bytesRead_ = 0;
    readPosition_ = readEnd_ = kCarriedRoom;
    insideLine_ = false;
    readToEnd_ = false;
    read_ = {};
}

// Reads more after any unread bytes, which move to just before the read area;
// returns how many bytes came, 0 at the end of the file.
std::size_t TextFile::fillReadBuffer() {
    if (!readBuffer_) {
        readBuffer_ = std::make_unique<PageAlignedBuffer>(kCarriedRoom + kBufferSize);
    }
    char* const area = readBuffer_->data() + kCarriedRoom;
    const std::size_t unread = readEnd_ - readPosition_;
    std::memmove(area - unread, readBuffer_->data() + readPosition_, unread);
    readPosition_ = kCarriedRoom - unread;
    readEnd_ = kCarriedRoom;
    for (;;) {
        const ssize_t count = systemCalls().read(file_.get(), area, kBufferSize);
        if (count >= 0) {
            const auto size = static_cast<std::size_t>(count);
            readEnd_ += size;
            bytesRead_ += size;
            read_.add({area, size});
            readToEnd_ = size == 0;
            return size;
        }
        if (errno != EINTR) {
            throw fileError("Cannot read", path_);
        }
    }
}

bool TextFile::readPiece(LinePiece& piece) {
    for (;;) {
        const char* start = readBuffer_ ? readBuffer_->data() + readPosition_ : nullptr;
        std::size_t available = readEnd_ - readPosition_;
        if (const auto* lineFeed = static_cast<const char*>(
                available > 0 ? std::memchr(start, '\n', available) : nullptr)) {
            auto length = static_cast<std::size_t>(lineFeed - start);
            readPosition_ += length + 1;
            if (length > 0 && start[length - 1] == '\r') {
                --length;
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
            readPosition_ += available;
            piece.endsLine = false;
            insideLine_ = true;
            return true;
        }
        if (fillReadBuffer() == 0) {
            // The end of the file ends a last line that has no line end.
            piece.text = {readBuffer_->data() + readPosition_, readEnd_ - readPosition_};
            readPosition_ = readEnd_;
            piece.endsLine = true;
            const bool lastLine = insideLine_ || !piece.text.empty();
            insideLine_ = false;
            return lastLine;
        }
    }
}

std::optional<ContentProof> TextFile::readProof() const {
    if (!readToEnd_) {
        return std::nullopt;
    }
    return ContentProof{bytesRead_, read_.value()};
}

bool TextFile::readLine(std::string& line) {
    line.clear();
    for (LinePiece piece; readPiece(piece);) {
        line.append(piece.text);
        if (piece.endsLine) {
            return true;
        }
    }
    return false;
}

void TextFile::writeText(std::string_view text) {
    while (!text.empty()) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
        if (!lineFeed) {
            appendToWriteBuffer(text);
            break;
        }
        const auto length = static_cast<std::size_t>(lineFeed - text.data());
        appendToWriteBuffer(text.substr(0, length));
        appendToWriteBuffer("\r\n");
        text.remove_prefix(length + 1);
    }
}

void TextFile::carryOver(std::string_view bytes) {
    appendToWriteBuffer(bytes);
}

// Every write but the last is the whole buffer, from page-aligned memory to a
// page boundary of the file: long runs too are copied through the buffer,
// since the kernel takes whole aligned buffers more than twice as fast as
// pages written straight from wherever a run stands in the read buffer.
void TextFile::appendToWriteBuffer(std::string_view bytes) {
    if (!writeBuffer_) {
        writeBuffer_ = std::make_unique<PageAlignedBuffer>(kBufferSize);
    }
    while (bytes.size() >= kBufferSize - writeEnd_) {
        const std::size_t room = kBufferSize - writeEnd_;
        copyToWriteBuffer(bytes.substr(0, room));
        bytes.remove_prefix(room);
        flush();
    }
    copyToWriteBuffer(bytes);
}

void TextFile::copyToWriteBuffer(std::string_view bytes) {
    std::memcpy(writeBuffer_->data() + writeEnd_, bytes.data(), bytes.size());
    writeEnd_ += bytes.size();
}

void TextFile::writeAll(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    FileBytes::write(file_.get(), path_, bytes);
    written_.add(bytes);
    writtenSinceWriteback_ += bytes.size();
    if (writeBehind_ && writtenSinceWriteback_ >= kWriteBehindSize) {
        writtenSinceWriteback_ = 0;
        // Only a head start: a failure here shows again in the sync.
        (void)systemCalls().sync_file_range(file_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        if (!backgroundSync_.start(file_.get())) {
            throw fileError("Cannot save", path_);
        }
    }
}

void TextFile::flush() {
    if (writeEnd_ == 0) {
        return;
    }
    // Emptied first so that a failed write is not tried again at close.
    const std::size_t pending = writeEnd_;
    writeEnd_ = 0;
    writeAll({writeBuffer_->data(), pending});
}

void TextFile::sync() {
    flush();
    finishBackgroundSync();
    FileBytes::sync(file_.get(), path_);
}

// A failed background sync is the file's failure: the next sync may not see it.
void TextFile::finishBackgroundSync() {
    if (!backgroundSync_.finish()) {
        throw fileError("Cannot save", path_);
    }
}

void TextFile::startOver() {
    finishBackgroundSync();
    writeEnd_ = 0;
    writtenSinceWriteback_ = 0;
    written_ = {};
    if (systemCalls().ftruncate(file_.get(), 0) != 0) {
        throw fileError("Cannot empty", path_);
    }
    if (systemCalls().lseek(file_.get(), 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}

void TextFile::rewind() {
    startReading();
    if (systemCalls().lseek(file_.get(), 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}
void TextFile::close() {
    if (!file_.isOpen()) {
        return;
    }
    try {
        flush();
        finishBackgroundSync();
    } catch (...) {
        (void)file_.close();
        throw;
    }
    // What follows (the feed's own file, say) needs no room of this file's.
    readBuffer_.reset();
    writeBuffer_.reset();
    if (const std::error_code error = file_.close()) {
        throw std::system_error(error, "Cannot close " + path_);
    }
}

}  // namespace tessaril

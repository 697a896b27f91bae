/*
 * Reads and writes a text file line by line through two buffers over one descriptor, with bare
 * line feeds on the caller's side and CR LF in the file. Both directions share the system's single
 * file position. Reading therefore flushes pending writes first, and writing first moves the
 * position back over what was read ahead, so that the two buffers do not hold data at the same
 * time.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

int openFlags(TextFile::Mode mode) {
    switch (mode) {
        case TextFile::Mode::Read:
            return O_RDONLY;
        case TextFile::Mode::CreateWrite:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case TextFile::Mode::ReadWriteCreate:
            return O_RDWR | O_CREAT;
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

bool TextFile::open(const std::string& path, Mode mode) {
    const int fd = systemCalls().open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) {
        openError_ = std::error_code(errno, std::generic_category());
        return false;
    }
    openError_.clear();
    attach(FileDescriptor(fd), path);
    return true;
}

// Starts afresh on another descriptor. Text still waiting in the write buffer is dropped, not
// written, so a file with pending writes must be closed first.
void TextFile::attach(FileDescriptor file, std::string path) {
    file_ = std::move(file);
    path_ = std::move(path);
    readPosition_ = readEnd_ = 0;
    writeBuffer_.clear();
}

// Called when the buffer is used up. Returns false at the end of the file, with both positions at
// 0, so that a later call simply reads again.
bool TextFile::fillReadBuffer() {
    if (!readBuffer_) {
        readBuffer_ = std::make_unique<char[]>(kBufferSize);
    }
    for (;;) {
        const ssize_t count = systemCalls().read(file_.get(), readBuffer_.get(), kBufferSize);
        if (count >= 0) {
            readPosition_ = 0;
            readEnd_ = static_cast<std::size_t>(count);
            return count > 0;
        }
        if (errno != EINTR) {
            throw fileError("Cannot read", path_);
        }
    }
}

bool TextFile::readString(std::string& line) {
    // Pending text must reach the file first, or the read would start at a position that does not
    // count it.
    flush();
    line.clear();
    bool readAny = false;
    for (;;) {
        if (readPosition_ == readEnd_ && !fillReadBuffer()) {
            return readAny;  // a last line without a line end still counts
        }
        readAny = true;
        const char* start = readBuffer_.get() + readPosition_;
        const std::size_t available = readEnd_ - readPosition_;
        const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
        if (!lineFeed) {
            line.append(start, available);
            readPosition_ = readEnd_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(lineFeed - start));
        readPosition_ += static_cast<std::size_t>(lineFeed - start) + 1;
        // Tested on the joined line, not in the buffer, so a CR LF split between two fills is
        // still recognised. Only one CR is taken off, and a last line without a line feed keeps
        // its own.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    }
}

// Writes each line feed as CR LF and adds none of its own: "a\nb" goes out as "a\r\nb". A CR
// already before a line feed is kept and would be doubled, so callers pass bare line feeds.
void TextFile::writeString(std::string_view text) {
    dropReadBuffer();
    while (!text.empty()) {
        const std::size_t lineFeed = text.find('\n');
        if (lineFeed == std::string_view::npos) {
            writeBuffer_.append(text);
            break;
        }
        writeBuffer_.append(text.substr(0, lineFeed)).append("\r\n");
        text.remove_prefix(lineFeed + 1);
    }
    if (writeBuffer_.size() >= kBufferSize) {
        flush();
    }
}

// Reads run ahead of the caller; before a write the file position must be
// where the caller has read up to.
void TextFile::dropReadBuffer() {
    if (readPosition_ == readEnd_) {
        return;
    }
    // With 1000 bytes read ahead and 300 handed out, the position goes back by 700.
    const auto unread = static_cast<off_t>(readEnd_ - readPosition_);
    readPosition_ = readEnd_ = 0;
    if (systemCalls().seek(file_.get(), -unread, SEEK_CUR) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}

void TextFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = systemCalls().write(file_.get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that takes nothing sets no errno, so one is supplied for the error; trying
            // again could loop for ever.
            if (count == 0) {
                errno = EIO;
            }
            throw fileError("Cannot write", path_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void TextFile::flush() {
    if (writeBuffer_.empty()) {
        return;
    }
    // Cleared first so that a failed write is not tried again at close.
    const std::string pending = std::move(writeBuffer_);
    // A moved-from string has no promised content, so it is emptied explicitly.
    writeBuffer_.clear();
    writeAll(pending);
}

void TextFile::seekToBegin() {
    flush();
    readPosition_ = readEnd_ = 0;
    if (systemCalls().seek(file_.get(), 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}

void TextFile::truncateHere() {
    flush();
    // Brings the system's position back to where the caller has read up to; without this the cut
    // would come after the bytes read ahead.
    dropReadBuffer();
    const off_t position = systemCalls().seek(file_.get(), 0, SEEK_CUR);
    if (position < 0 || systemCalls().truncate(file_.get(), position) != 0) {
        throw fileError("Cannot set the length of", path_);
    }
}

void TextFile::close() {
    if (!file_.isOpen()) {
        return;
    }
    // The descriptor is closed even when the flush fails, and the flush's error is the one passed
    // on. A second close() then finds the file closed and does nothing.
    try {
        flush();
    } catch (...) {
        (void)file_.close();
        throw;
    }
    if (const std::error_code error = file_.close()) {
        throw std::system_error(error, "Cannot close " + path_);
    }
}

}  // namespace tessaril

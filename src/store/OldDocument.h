#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/LineSource.h"
#include "posix/Checksum.h"
#include "posix/PageAlignedBuffer.h"
#include "posix/Xxh3Checksum.h"

namespace tessaril {

// The document as it is, line by line for the merge: a line end on disk is
// CR LF or LF, and every other byte, NUL and lone CR included, is the line's.
// Lines come in pieces of at most a buffer, so that a long line needs no
// memory of its own. Reads a descriptor that someone else holds open (the
// lock is on it). Failures are thrown as std::system_error naming the file.
class OldDocument final : public LineSource {
public:
    // Errors name `path`.
    OldDocument(int fd, std::string path);

    bool readPiece(LinePiece& piece) override;
    void rewind() override;
    // The whole lines left in the buffer.
    WholeLines wholeLinesAhead() override;
    void skip(std::size_t bytes) override { position_ += bytes; }

    // The size and checksum of the file, from the bytes read from its start,
    // once they have been read to the end of the file.
    [[nodiscard]] std::optional<SizeAndChecksum> readSizeAndChecksum() const;

private:
    std::size_t fillBuffer();

    int fd_;
    std::string path_;
    std::unique_ptr<PageAlignedBuffer> buffer_;  // made at the first read
    std::uint64_t bytesRead_ = 0;                // from the start of the file
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::size_t wholeLinesEnd_ = 0;  // after the buffer's last line feed
    bool insideLine_ = false;        // pieces of a line have been given, not its last
    bool readToEnd_ = false;
    Xxh3Checksum read_;
};

}  // namespace tessaril

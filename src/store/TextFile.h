#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/DocumentSink.h"
#include "core/LineSource.h"
#include "posix/BackgroundSync.h"
#include "posix/Checksum.h"
#include "posix/FileDescriptor.h"
#include "posix/PageAlignedBuffer.h"

namespace tessaril {

// A buffered file in text mode: a line end is "\n" in memory and CR LF on
// disk. Reading turns CR LF into "\n"; writing turns each "\n" into CR LF. Every
// other byte, NUL and lone CR included, passes unchanged. A file is either read
// or written. Failures are thrown as std::system_error naming the file.
// As a line source it gives the old document to the merge, and as a sink it
// takes the new one.
class TextFile : public LineSource, public DocumentSink {
public:
    enum class Mode {
        Read,         // read only; fails if the file is missing
        CreateWrite,  // write only; creates the file or empties it
    };

    TextFile();
    ~TextFile() override;  // closes, and drops any error: call close() to see it
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void open(const std::string& path, Mode mode);

    // Takes over a file that was opened elsewhere (a locked or temporary one).
    void attach(FileDescriptor file, std::string path);

    // Puts the next line into `line` without its line end and returns true; at
    // the end of the file, empties `line` and returns false.
    bool readLine(std::string& line);
    // The same line by line, but in pieces of at most the buffer's size, so that
    // a long line needs no memory of its own.
    bool readPiece(LinePiece& piece) override;
    void writeText(std::string_view text);
    void insert(std::string_view text) override { writeText(text); }
    // Bytes without a line end, written as they are.
    void carryOver(std::string_view bytes) override;
    // Empties a file being written, and its proof, to be written from the
    // start again.
    void startOver() override;
    // Reads from the start again.
    void rewind() override;
    // Hands buffered writes to the system.
    void flush();
    // For a file that is synced once it is written: has the system write each
    // few megabytes to disk as soon as they come, and sync what it has so far
    // in the background, so that the disk works while the rest is being made
    // and the sync has little left to wait for.
    void enableWriteBehind() { writeBehind_ = true; }
    // Hands buffered writes to the system and waits until the disk holds them
    // all (fsync).
    void sync();
    void close();

    // The size and checksum of the file, from the bytes read since it was
    // opened or rewound, once they have been read to the end of the file.
    [[nodiscard]] std::optional<ContentProof> readProof() const;
    // The size and checksum of every byte handed to the system so far: for a
    // file written from its start, what it holds.
    [[nodiscard]] ContentProof writtenProof() const {
        return {written_.length(), written_.value()};
    }

    [[nodiscard]] int descriptor() const { return file_.get(); }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    void startReading();
    std::size_t fillReadBuffer();
    void writeAll(std::string_view bytes);
    void appendToWriteBuffer(std::string_view bytes);
    void copyToWriteBuffer(std::string_view bytes);
    void finishBackgroundSync();

    FileDescriptor file_;
    std::string path_;
    std::unique_ptr<PageAlignedBuffer> readBuffer_;
    std::uint64_t bytesRead_ = 0;  // where readEnd_ stands in the file
    std::size_t readPosition_ = 0;
    std::size_t readEnd_ = 0;
    bool insideLine_ = false;  // pieces of a line have been given, not its last
    bool readToEnd_ = false;
    Checksum read_;
    std::unique_ptr<PageAlignedBuffer> writeBuffer_;
    std::size_t writeEnd_ = 0;
    bool writeBehind_ = false;
    std::size_t writtenSinceWriteback_ = 0;
    BackgroundSync backgroundSync_;  // after file_: done before it closes
    Checksum written_;
};

}  // namespace tessaril

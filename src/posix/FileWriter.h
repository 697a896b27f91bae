#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "posix/BackgroundSync.h"
#include "posix/Checksum.h"
#include "posix/FileDescriptor.h"
#include "posix/Xxh3Checksum.h"

namespace tessaril {

// A file written from its start, in order, through write(2). It keeps the
// size and checksum of what it wrote, so that the file is proven without
// being read back. Failures are thrown as std::system_error naming the file.
class FileWriter {
public:
    FileWriter() = default;
    // Errors name `path`.
    FileWriter(FileDescriptor file, std::string path) { attach(std::move(file), std::move(path)); }
    // Takes over a file opened elsewhere, empty and at its start.
    void attach(FileDescriptor file, std::string path);
    ~FileWriter();  // closes, and drops any error: call close() to see it
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // For a file that is synced once it is written: has the system write each
    // few megabytes to disk as soon as they come, and sync what it has so far
    // in the background, so that the disk works while the rest is being made
    // and the last sync has little left to wait for. Not where the file
    // system keeps its files in memory alone (tmpfs, ramfs): there a sync
    // has nothing to do, and the background sync's thread costs the time.
    void enableWriteBehind();

    // All of `bytes`, through short writes and interruptions.
    void write(std::string_view bytes);
    // Empties the file, and its proof, to be written from the start again.
    void startOver();
    // Waits until the disk holds all that was written (fsync).
    void fsync();
    void close();

    // The size and checksum of every byte written so far: what the file holds.
    [[nodiscard]] SizeAndChecksum writtenSizeAndChecksum() const {
        return {written_.length(), written_.value(), ChecksumFunction::Xxh3};
    }
    [[nodiscard]] int descriptor() const { return file_.get(); }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    void writeBehind();
    void finishBackgroundSync();

    FileDescriptor file_;
    std::string path_;
    bool writeBehind_ = false;
    std::size_t writtenSinceWriteback_ = 0;
    BackgroundSync backgroundSync_;  // after file_: done before it closes
    Xxh3Checksum written_;
};

}  // namespace tessaril

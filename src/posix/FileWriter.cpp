#include "posix/FileWriter.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "posix/FileBytes.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

constexpr std::size_t kWriteBehindSize = 4 << 20;

// A file system that cannot be asked is taken for one on a disk: writing
// behind there costs a little time and loses nothing.
bool isKeptInMemoryAlone(int fd) {
    struct statfs fileSystem {};
    if (systemCalls().fstatfs(fd, &fileSystem) != 0) {
        return false;
    }
    return fileSystem.f_type == TMPFS_MAGIC || fileSystem.f_type == RAMFS_MAGIC;
}

}  // namespace

void FileWriter::attach(FileDescriptor file, std::string path) {
    file_ = std::move(file);
    path_ = std::move(path);
    writeBehind_ = false;
    writtenSinceWriteback_ = 0;
    written_ = {};
}

FileWriter::~FileWriter() {
    try {
        close();
    } catch (const std::system_error&) {
        // Destruction on the way out of a failure: the first error is the one told.
    }
}

void FileWriter::enableWriteBehind() {
    writeBehind_ = !isKeptInMemoryAlone(file_.get());
}

void FileWriter::write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    FileBytes::write(file_.get(), path_, bytes);
    written_.add(bytes);
    writtenSinceWriteback_ += bytes.size();
    if (writeBehind_ && writtenSinceWriteback_ >= kWriteBehindSize) {
        writeBehind();
    }
}

void FileWriter::writeBehind() {
    writtenSinceWriteback_ = 0;
    // Only a head start: a failure here shows again in the sync.
    (void)systemCalls().sync_file_range(file_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!backgroundSync_.start(file_.get())) {
        throw fileError("Cannot save", path_);
    }
}

// A failed background sync is the file's failure: the next sync may not see it.
void FileWriter::finishBackgroundSync() {
    if (!backgroundSync_.finish()) {
        throw fileError("Cannot save", path_);
    }
}

void FileWriter::startOver() {
    finishBackgroundSync();
    writtenSinceWriteback_ = 0;
    written_ = {};
    if (systemCalls().ftruncate(file_.get(), 0) != 0) {
        throw fileError("Cannot empty", path_);
    }
    if (systemCalls().lseek(file_.get(), 0, SEEK_SET) < 0) {
        throw fileError("Cannot seek in", path_);
    }
}

void FileWriter::fsync() {
    finishBackgroundSync();
    FileBytes::sync(file_.get(), path_);
}

void FileWriter::close() {
    if (!file_.isOpen()) {
        return;
    }
    try {
        finishBackgroundSync();
    } catch (...) {
        (void)file_.close();
        throw;
    }
    if (const std::error_code error = file_.close()) {
        throw std::system_error(error, "Cannot close " + path_);
    }
}

}  // namespace tessaril

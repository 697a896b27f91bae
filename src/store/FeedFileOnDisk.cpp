#include "store/FeedFileOnDisk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/DocumentStore.h"
#include "core/feed/FeedXml.h"
#include "posix/BoundedRead.h"
#include "posix/FileBytes.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/ReplacementFile.h"
#include "posix/SystemCalls.h"
#include "posix/Xxh3Checksum.h"
#include "store/DocumentLock.h"
#include "store/FeedStamps.h"
#include "store/FeedTrailer.h"
#include "store/InPlaceRewrite.h"
#include "store/SideFiles.h"

namespace tessaril {
namespace {

// Fifty briefs of the longest stories that tessaril-add takes would be more;
// a feed that large is not one to hand to a reader.
constexpr std::size_t kLargestFeed = std::size_t{1} << 30U;

// "Briefs.atom" for "Briefs.htm"; a document that is itself called
// "Briefs.atom" gets "Briefs.atom.atom".
std::string feedPathFor(const std::string& document) {
    const std::string name = fileNameOf(document);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string feedName = stem + ".atom" == name ? name + ".atom" : stem + ".atom";
    return folderOf(document) + "/" + feedName;
}

// Straight to the file as it is made, a few pages at a time: a feed with a
// long story in it is never held whole. Then the proof of those bytes.
void write(ReplacementFile& replacement, const Feed& feed) {
    FileWriter& file = replacement.file();
    XmlOutput out([&file](std::string_view text) { file.write(text); });
    writeFeed(feed, out);
    file.write(FeedTrailer::of(file.writtenSizeAndChecksum().checksum));
}

// The held feed open for writing too, for a rewrite in its own file: only
// the file that is held, never one put at its name.
FileDescriptor openForWriting(const OpenedFile& held) {
    OpenedFile writable = openFile(held.path, Links::Never, Access::ReadWrite);
    if (!writable.isRegular() || !sameFile(writable.status, held.status)) {
        throw std::system_error(
            std::make_error_code(std::errc::resource_unavailable_try_again),
            held.path + " was changed by another program meanwhile, and is left as it is");
    }
    return std::move(writable.file);
}

// What a rewrite of the feed in its own file left when it was cut short is
// finished or undone, as the document's is: under the feed's lock, before a
// byte of it is read.
void putRightAKilledRewrite(OpenedFile& held) {
    const SideFiles sideFiles(held.path);
    if (!InPlaceRewrite::leftSideFiles(sideFiles)) {
        return;
    }
    const FileDescriptor writable = openForWriting(held);
    if (InPlaceRewrite(writable.get(), sideFiles).recover() &&
        systemCalls().fstat(held.file.get(), &held.status) != 0) {
        throw fileError("Cannot look at", held.path);
    }
}

}  // namespace

FeedFileOnDisk::FeedFileOnDisk(const std::string& document)
    : document_(document), path_(feedPathFor(document)) {}

std::string FeedFileOnDisk::name() const {
    return fileNameOf(path_);
}

std::string FeedFileOnDisk::pageName() const {
    return fileNameOf(document_);
}

bool FeedFileOnDisk::exists() {
    struct stat status {};
    if (systemCalls().lstat(path_.c_str(), &status) == 0) {
        return true;
    }
    // A document's name may be as long as a name may be, and "NAME.atom" then
    // longer: no file can have that name, so there is no feed.
    if (errno == ENOENT || errno == ENAMETOOLONG) {
        return false;
    }
    throw fileError("Cannot look at", path_);
}

void FeedFileOnDisk::hold() {
    // Another page's Add may replace the feed between the open and the lock;
    // then the lock is on a file that is no longer the feed, and we look again,
    // as long as a copy's Add is waited for (see lockDocument).
    constexpr int kAttempts = 20;
    const auto giveUp = std::chrono::steady_clock::now() + kBusyWait;
    const auto busy = [this](std::error_code code) {
        return std::system_error(code, path_ + " is in use by another copy of Tessaril");
    };
    bool waited = false;
    for (int attempt = 0; attempt < kAttempts || std::chrono::steady_clock::now() < giveUp;
         ++attempt) {
        OpenedFile file = openRegularFile(followLinks(path_), Access::Read);
        try {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUp - std::chrono::steady_clock::now());
            waited =
                lockFile(file.file.get(), std::max(left, std::chrono::milliseconds(0))) || waited;
        } catch (const DocumentBusy& error) {
            throw busy(error.code());
        }
        struct stat atPath {};
        if (systemCalls().lstat(file.path.c_str(), &atPath) == 0 && sameFile(atPath, file.status)) {
            putRightAKilledRewrite(file);
            held_ = std::move(file);
            return;
        }
    }
    if (waited) {
        throw busy(std::make_error_code(std::errc::device_or_resource_busy));
    }
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            path_ + ": it keeps being replaced by another program");
}

Feed FeedFileOnDisk::read() {
    if (!held_.isRegular()) {
        hold();
    }
    const OpenedFile& file = held_;
    // Told by its size before a byte is read: a file of gigabytes at the
    // feed's name must cost an Add nothing. The read stays bounded for one
    // that grows meanwhile.
    if (file.status.st_size > static_cast<off_t>(kLargestFeed)) {
        throw std::system_error(std::make_error_code(std::errc::file_too_large), path_);
    }
    const auto size = static_cast<std::size_t>(file.status.st_size);
    const std::string text =
        readAtMost(file.file.get(), path_, kLargestFeed + 1, std::min(size, kLargestFeed + 1));
    if (text.size() > kLargestFeed) {
        throw std::system_error(std::make_error_code(std::errc::file_too_large), path_);
    }
    read_ = {text.size(), Xxh3Checksum::of(text), ChecksumFunction::Xxh3};
    if (const std::optional<std::string_view> written = FeedTrailer::provenBytes(text)) {
        try {
            return readWrittenFeed(*written);
        } catch (const FeedNotOurs&) {
            // Proven, but not in the shape this build writes: parsed whole.
        }
    }
    return readFeed(text);
}

void FeedFileOnDisk::prepareReplacement(const Feed& feed) {
    if (!held_.isRegular()) {
        (void)read();
    }
    // What a killed Add left of the feed goes, as the document's does: the
    // feed's lock keeps every other Add away from it.
    const SideFiles sideFiles(held_.path);
    sideFiles.removeLeftoverTemporaries();
    replacement_.create(held_.path, sideFiles.temporaryTemplate());
    replacementLock_ = FileDescriptor(systemCalls().dup(replacement_.file().descriptor()));
    if (!replacementLock_.isOpen()) {
        throw fileError("Cannot lock", path_);
    }
    lockFile(replacementLock_.get());
    write(replacement_, feed);
    // Its blocks are found now, so that the page's sync writes them too.
    FileBytes::startWriteBack(replacement_.file().descriptor());
}

void FeedFileOnDisk::replaceWithPrepared() {
    // Only the file that was read: a file or link put at the feed's name
    // since, or a feed rewritten in its file, is another's.
    const std::string target = followLinks(path_);
    struct stat atPath {};
    if (target != held_.path || systemCalls().lstat(target.c_str(), &atPath) != 0 ||
        !sameFile(atPath, held_.status) ||
        FileBytes::sizeAndChecksumOf(held_.file.get(), target) != read_) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                path_ +
                                    " was changed by another program meanwhile, and is left as "
                                    "it is");
    }
    // As for the document: a rename would lose the other links to the file,
    // an owner or group that this process cannot give, or extended attributes
    // such as an access control list; then the new feed goes into the file
    // itself, with a backup beside it meanwhile.
    const SideFiles sideFiles(target);
    if (InPlaceRewrite::isNeeded(held_.file.get(), held_.status) ||
        !replacement_.copyAttributes(held_.status)) {
        const FileDescriptor writable = openForWriting(held_);
        InPlaceRewrite(writable.get(), sideFiles).run(replacement_);
    } else {
        replacement_.saveAs(target);
    }
    FileBytes::syncFolder(
        sideFiles.folder(),
        " (" + target + " has its new content, but a power failure may undo that)");
}

void FeedFileOnDisk::create(const Feed& feed) {
    ReplacementFile replacement;
    replacement.create(path_, SideFiles(path_).temporaryTemplate());
    write(replacement, feed);
    replacement.commitNew();
}

void FeedFileOnDisk::removeLeftoverTemporaries() noexcept {
    try {
        if (!exists()) {
            SideFiles(path_).removeLeftoverTemporaries();
            return;
        }
        if (!held_.isRegular()) {
            hold();
        }
        SideFiles(held_.path).removeLeftoverTemporaries();
    } catch (...) {
        // Not a feed of ours, or in use: its leftovers wait for the next.
    }
}

FeedStamp FeedFileOnDisk::stamp() {
    return stampNow();
}

bool FeedFileOnDisk::isBeside(const std::string& path) noexcept {
    try {
        return FeedFileOnDisk(followLinks(path)).exists();
    } catch (...) {
        return false;
    }
}

}  // namespace tessaril

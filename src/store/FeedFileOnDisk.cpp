#include "store/FeedFileOnDisk.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>

#include "core/feed/FeedXml.h"
#include "posix/BoundedRead.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/ReplacementFile.h"
#include "posix/SystemCalls.h"
#include "store/FeedStamps.h"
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
// long story in it is never held whole.
void write(ReplacementFile& replacement, const Feed& feed) {
    XmlOutput out([&replacement](std::string_view text) { replacement.file().write(text); });
    writeFeed(feed, out);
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

Feed FeedFileOnDisk::read() {
    const OpenedFile file = openRegularFile(followLinks(path_), Access::Read);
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
    return readFeed(text);
}

void FeedFileOnDisk::replace(const Feed& feed) {
    const std::string target = followLinks(path_);
    // Looked at as it is opened for reading: only a regular file is replaced.
    const OpenedFile old = openRegularFile(target, Access::Read);
    // What a killed Add left of the feed goes, as the document's does: the
    // document's hold keeps every other Add away from both.
    SideFiles(target).removeLeftoverTemporaries();
    ReplacementFile replacement;
    replacement.create(target, SideFiles(target).temporaryTemplate());
    write(replacement, feed);
    replacement.commit(old.status);
}

void FeedFileOnDisk::create(const Feed& feed) {
    ReplacementFile replacement;
    replacement.create(path_, SideFiles(path_).temporaryTemplate());
    write(replacement, feed);
    replacement.commitNew();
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

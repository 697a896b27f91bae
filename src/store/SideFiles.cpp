#include "store/SideFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "posix/Checksum.h"
#include "posix/FilePaths.h"
#include "posix/SystemCalls.h"
#include "store/HexDigits.h"

namespace tessaril {
namespace {

constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kMark = ".tessaril-";
// "." + the document part + kMark + the longest ending fit in NAME_MAX.
constexpr std::size_t kLongestPart = NAME_MAX - 1 - kMark.size() - kRandomLength;
constexpr std::size_t kKeptOfLongName = kLongestPart - 1 - HexDigits::kCount;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool continuesACharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// The document's name as it appears in its side files' names: whole if it
// fits, else its start and a hash of all of it, so that two long names that
// start alike still get side files of their own.
std::string documentPart(const std::string& name) {
    if (name.size() <= kLongestPart) {
        return name;
    }
    std::size_t kept = kKeptOfLongName;
    while (kept > 0 && continuesACharacter(name[kept])) {
        --kept;
    }
    return name.substr(0, kept) + "~" + HexDigits::of(Checksum::of(name));
}

}  // namespace

SideFiles::SideFiles(const std::string& document)
    : document_(document), folder_(folderOf(document)) {
    const std::string stem =
        folder_ + "/." + documentPart(fileNameOf(document)) + std::string(kMark);
    prefix_ = stem;
    newContent_ = stem + "new";
    backup_ = stem + "old";
    record_ = stem + "log";
    previous_ = stem + "prev";
    lastBrief_ = stem + "brief";
    undoRecord_ = stem + "undo";
    spare_ = stem + "spare";
}

bool SideFiles::isTemporaryName(std::string_view fileName) const {
    const std::string_view namePrefix = std::string_view(prefix_).substr(folder_.size() + 1);
    if (fileName.size() != namePrefix.size() + kRandomLength || !fileName.starts_with(namePrefix)) {
        return false;
    }
    const std::string_view random = fileName.substr(namePrefix.size());
    return std::all_of(random.begin(), random.end(), isLetterOrDigit);
}

void SideFiles::removeLeftoverTemporaries() const {
    std::vector<std::string> names;
    if (systemCalls().scandir(folder_.c_str(), names) != 0) {
        return;
    }
    for (const std::string& name : names) {
        if (!isTemporaryName(name)) {
            continue;
        }
        const std::string path = folder_ + "/" + name;
        struct stat status {};
        if (systemCalls().lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            (void)systemCalls().unlink(path.c_str());
        }
    }
}

}  // namespace tessaril

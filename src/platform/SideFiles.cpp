/*
 * Names the hidden files kept beside a document and clears away abandoned temporary ones. The
 * names share one stem, so that for notes.txt they start with .notes.txt.tessaril- and end in new,
 * old or six random characters.
 */
#include "platform/SideFiles.h"

#include <algorithm>
#include <vector>

#include "platform/FilePaths.h"
#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

constexpr std::size_t kRandomLength = 6;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

SideFiles::SideFiles(const std::string& document)
    : document_(document), folder_(folderOf(document)) {
    const std::string stem = folder_ + "/." + fileNameOf(document) + ".tessaril-";
    prefix_ = stem;
    newContent_ = stem + "new";
    backup_ = stem + "old";
}

// Wants the stem and exactly six letters or digits, so the three-letter endings new and old do not
// match. The name alone decides: a temporary file still being written matches too, so clean up
// when no replacement is under way.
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
    if (systemCalls().listFolder(folder_.c_str(), names) != 0) {
        return;
    }
    for (const std::string& name : names) {
        if (isTemporaryName(name)) {
            (void)systemCalls().unlink((folder_ + "/" + name).c_str());
        }
    }
}

}  // namespace tessaril

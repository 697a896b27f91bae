/*
 * Reads and extends a word list kept as lines of a text file. read loads the file and splits it
 * into words, and add appends one line without looking at those already there, so a word added
 * twice is read back twice. They share nothing but the file.
 */
#include "app/common/PersonalWords.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "app/common/UserFolders.h"
#include "posix/BoundedRead.h"
#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/SystemCalls.h"

namespace tessaril::PersonalWords {
namespace {

// Far more words than anyone adds by hand.
constexpr std::size_t kLongestList = std::size_t{16} << 20;

}  // namespace

std::string path() {
    return dataFolder() + "/words";
}

std::vector<std::string> read(const std::string& file) {
    if (struct stat status{};
        systemCalls().lstat(file.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return {};
    }
    const OpenedFile list = openRegularFile(file, Access::Read);
    const std::string bytes = readAtMost(list.file.get(), file, kLongestList);
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A last line without a line end still counts as a word.
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string word = bytes.substr(at, end - at);
        if (word.ends_with('\r')) {
            word.pop_back();
        }
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
        at = end + 1;
    }
    return words;
}

void add(const std::string& file, std::string_view word) {
    makeFolders(folderOf(file));
    // The folders are made first because O_CREAT makes only the file. O_APPEND puts each write at
    // the file's current end, so words added by another process meanwhile are not overwritten.
    FileDescriptor list(
        systemCalls().open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (list.get() < 0) {
        throw fileError("Cannot open", file);
    }
    FileBytes::write(list.get(), file, std::string(word) + "\n");
    FileBytes::sync(list.get(), file);
    // Closed here and not left to the destructor, so that an error at close reaches the caller.
    if (const std::error_code error = list.close()) {
        throw std::system_error(error, "Cannot close " + file);
    }
}

}  // namespace tessaril::PersonalWords

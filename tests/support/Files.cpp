/*
 * Helpers for tests that compare files byte for byte: whole-file reading and writing in binary
 * mode, conversion between CR LF and "\n", and a comparison whose failure message makes line ends
 * visible.
 */
#include "support/Files.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tessaril::test {
namespace {

std::string escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    // An empty file sets the failbit of `bytes`, since nothing was inserted, but str() still gives
    // the empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool fileExists(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a symbolic link counts as existing even if its target is
    // gone. Any error gives false.
    return ::lstat(path.c_str(), &status) == 0;
}

bool isOnTmpfs(const std::string& folder) {
    struct statfs fileSystem {};
    return ::statfs(folder.c_str(), &fileSystem) == 0 && fileSystem.f_type == TMPFS_MAGIC;
}

std::string onDisk(std::string_view text) {
    std::string bytes;
    for (const char c : text) {
        // A CR already before the "\n" is kept and gets a second one: "a\r\n" becomes "a\r\r\n".
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return bytes;
}

std::string inMemory(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Drops a CR only when "\n" follows directly; a lone CR or one at the very end stays.
        // "a\r\r\n" becomes "a\r\n".
        if (!(bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')) {
            text += bytes[at];
        }
    }
    return text;
}

std::string dataFile(std::string_view name) {
    return std::string(TESSARIL_TEST_DATA) + "/" + std::string(name);
}

testing::AssertionResult sameBytes(std::string_view actual, std::string_view expected) {
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    // The form with both ends stops at the shorter text, so if one is a prefix of the other the
    // offset is the shorter size.
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto offset = static_cast<std::size_t>(a - actual.begin());
    // Shows up to 20 bytes before the difference: offset 50 starts at 30, offset 5 at 0. The start
    // never exceeds the offset, so it is in range for substr on both texts.
    const std::size_t from = offset < 20 ? 0 : offset - 20;
    return testing::AssertionFailure()
           << "first difference at byte " << offset << " (sizes " << actual.size() << " and "
           << expected.size() << ")\n  actual:   ..." << escaped(actual.substr(from, 60))
           << "\n  expected: ..." << escaped(expected.substr(from, 60));
}

std::string undoFilesOf(std::string_view fileName) {
    const std::string stem = std::string(".").append(fileName).append(".tessaril-");
    // For "a.htm" this gives ".a.htm.tessaril-brief .a.htm.tessaril-prev .a.htm.tessaril-undo";
    // the suffixes must stay in alphabetical order.
    return stem + "brief " + stem + "prev " + stem + "undo";
}

}  // namespace tessaril::test

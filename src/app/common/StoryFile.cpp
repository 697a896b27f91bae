/*
 * Reads a whole story into memory and refuses it by size first, then by content, so no partial
 * text is returned.
 */
#include "app/common/StoryFile.h"

#include <string_view>
#include <system_error>

#include "core/Utf8.h"
#include "posix/BoundedRead.h"
#include "posix/OpenFile.h"

namespace tessaril::StoryFile {

std::string readText(const std::string& path) {
    const OpenedFile file = openRegularFile(path, Access::Read);
    const auto tooLong = [&] {
        return std::system_error(std::make_error_code(std::errc::file_too_large),
                                 path + " is longer than 256 MiB");
    };
    const auto size = static_cast<std::size_t>(file.status.st_size);
    if (size > kLongest) {
        throw tooLong();
    }
    // Asking for one byte past the limit, 268,435,457, exposes a file that grew after its size was
    // taken.
    std::string text = readAtMost(file.file.get(), path, kLongest + 1, size);
    if (text.size() > kLongest) {
        throw tooLong();  // it grew meanwhile
    }
    Utf8Check check;
    check.add(text);
    // NUL is well-formed UTF-8, so it needs its own search.
    if (!check.isValid() || text.find('\0') != std::string::npos) {
        throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence),
                                path + " is not UTF-8 text");
    }
    return text;
}

}  // namespace tessaril::StoryFile

#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

// HTML's names are ASCII and compared in any letter case.

[[nodiscard]] inline char lowerCase(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

[[nodiscard]] inline bool startsWithInAnyCase(std::string_view text,
                                              std::string_view lowerCaseWord) {
    if (text.size() < lowerCaseWord.size()) {
        return false;
    }
    for (std::size_t index = 0; index < lowerCaseWord.size(); ++index) {
        if (lowerCase(text[index]) != lowerCaseWord[index]) {
            return false;
        }
    }
    return true;
}

// Where `lowerCaseWord` first stands in `text` from `from` on, in any letter
// case; npos where nowhere.
[[nodiscard]] inline std::size_t findInAnyCase(std::string_view text,
                                               std::string_view lowerCaseWord,
                                               std::size_t from = 0) {
    for (std::size_t at = from; at + lowerCaseWord.size() <= text.size(); ++at) {
        if (startsWithInAnyCase(text.substr(at), lowerCaseWord)) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace tessaril

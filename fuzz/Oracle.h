// What the fuzz targets judge their results by, written here on their own so
// that they do not share a fault with the code they judge.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace fuzzing {

inline void require(bool condition, std::string_view what) {
    if (!condition) {
        std::cerr << "broken: " << what << '\n';
        std::abort();
    }
}

// The Unicode scalar values of `text`, each sequence needing exactly as many
// bytes as it has; nothing if it is not UTF-8.
inline std::optional<std::vector<std::uint32_t>> codePointsOf(std::string_view text) {
    constexpr std::uint32_t kShortestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    std::vector<std::uint32_t> points;
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || text.size() - index < length) {
            return std::nullopt;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[index + next]);
            if ((byte & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (byte & 0x3Fu);
        }
        if ((length > 1 && point < kShortestOfLength[length]) || point > 0x10FFFF ||
            (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        points.push_back(point);
        index += length;
    }
    return points;
}

}  // namespace fuzzing

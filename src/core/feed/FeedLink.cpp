/*
 * Percent-encodes a file name byte by byte, so a character of several UTF-8 bytes becomes several
 * escapes.
 */
#include "core/feed/FeedLink.h"

namespace tessaril {
namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string relativeLink(std::string_view fileName) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string link;
    link.reserve(fileName.size());
    for (const char c : fileName) {
        if (isUnreserved(c)) {
            link += c;
        } else {
            // Where char is signed, bytes from 0x80 would index before the table; as unsigned,
            // 0xE9 gives digits 14 and 9: %E9.
            const auto byte = static_cast<unsigned char>(c);
            link += '%';
            link += kHexDigits[byte >> 4];
            link += kHexDigits[byte & 0x0F];
        }
    }
    return link;
}

}  // namespace tessaril

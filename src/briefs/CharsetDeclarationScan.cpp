/*
 * Looks for a character set declared in a meta tag of HTML that arrives in pieces. The scan moves
 * from text into a tag's name, then into a meta tag or past any other tag. Its place is kept in
 * members, so add() may be given a tag cut at any byte. Once a declaration is found, later text is
 * ignored.
 */
#include "briefs/CharsetDeclarationScan.h"

#include <algorithm>
#include <cstring>

namespace tessaril {
namespace {

constexpr std::string_view kMeta = "meta";

char lowerCase(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool isSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// What may follow a "<" that opens a tag.
bool startsATag(char byte) {
    const char lower = lowerCase(byte);
    return (lower >= 'a' && lower <= 'z') || byte == '/' || byte == '!' || byte == '?';
}

// Where `byte` is in `text` from `from` on, or the end of `text`.
std::size_t find(std::string_view text, std::size_t from, char byte) {
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                 : text.size();
}

}  // namespace

void CharsetDeclarationScan::add(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size() && !found_) {
        // Here only one byte can change the place, so the search jumps straight to it.
        if (place_ == Place::Text || place_ == Place::OtherTag) {
            const char awaited = place_ == Place::Text ? '<' : '>';
            index = find(text, index, awaited);
            if (index == text.size()) {
                break;
            }
            place_ = awaited == '<' ? Place::TagName : Place::Text;
            nameLength_ = 0;
        } else if (place_ == Place::TagName) {
            addToTagName(text[index]);
        } else {
            addToMetaTag(text[index]);
        }
        ++index;
    }
}

void CharsetDeclarationScan::addToTagName(char byte) {
    if (byte == '>') {
        place_ = Place::Text;
    } else if (nameLength_ == 0 && !startsATag(byte)) {
        // "1 < 2": the "<" was text; a second "<" may open a tag of its own.
        place_ = byte == '<' ? Place::TagName : Place::Text;
    } else if (nameLength_ < kMeta.size() && lowerCase(byte) == kMeta[nameLength_]) {
        ++nameLength_;
    } else if (nameLength_ == kMeta.size() && (isSpace(byte) || byte == '/')) {
        // The name has to end here: "<meta " gets in, while "<metadata" goes to OtherTag.
        place_ = Place::MetaTag;
        // Bytes left from an earlier meta tag must not complete a word in this one.
        recent_.fill('\0');
        httpEquiv_ = contentType_ = false;
    } else {
        place_ = Place::OtherTag;
    }
}

void CharsetDeclarationScan::addToMetaTag(char byte) {
    if (byte == '>') {
        place_ = Place::Text;
        return;
    }
    // The window slides by one byte, so a word matches when its last byte arrives, even if it was
    // split between pieces.
    std::copy(recent_.begin() + 1, recent_.end(), recent_.begin());
    recent_.back() = lowerCase(byte);
    const std::string_view recent(recent_.data(), recent_.size());
    httpEquiv_ = httpEquiv_ || recent.ends_with("http-equiv");
    contentType_ = contentType_ || recent.ends_with("content-type");
    // http-equiv and content-type count in either order, as each is remembered until the next meta
    // tag.
    found_ = recent.ends_with("charset") || (httpEquiv_ && contentType_);
}

}  // namespace tessaril

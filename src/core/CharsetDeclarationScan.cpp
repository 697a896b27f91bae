#include "core/CharsetDeclarationScan.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/TextShape.h"

namespace tessaril {
namespace {

constexpr std::string_view kMeta = "meta";
// No character set's name is longer.
constexpr std::size_t kLongestName = 40;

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

bool isTagStart(unsigned char byte) {
    return startsATag(static_cast<char>(byte));
}

// Whether a "<" in `text` opens a tag: it is followed by a letter, "/", "!"
// or "?" (a "<" before another "<" leaves the choice to that one).
bool opensATag(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (const void* found = std::memchr(bytes, '<', text.size()); found != nullptr;) {
        const auto index =
            static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes);
        if (index + 1 < text.size() && isTagStart(bytes[index + 1])) {
            return true;
        }
        found = std::memchr(bytes + index + 1, '<', text.size() - index - 1);
    }
    return false;
}

}  // namespace

bool CharsetDeclarationScan::namesUtf8() const {
    return found_ && name_ == Name::Read && !notAName_ &&
           (charsetName_ == "utf-8" || charsetName_ == "utf8");
}

void CharsetDeclarationScan::add(std::string_view text) {
    addShaped(text, nullptr);
}

void CharsetDeclarationScan::add(std::string_view text, const TextShape& shape) {
    addShaped(text, &shape);
}

void CharsetDeclarationScan::addShaped(std::string_view text, const TextShape* shape) {
    const std::size_t given = text.size();
    // Where a tag name or a meta tag goes on from the last piece, byte by byte.
    while (!text.empty() && !settled_ && (place_ == Place::TagName || place_ == Place::MetaTag)) {
        addByte(text.front());
        text.remove_prefix(1);
    }
    if (settled_ || text.empty()) {
        return;
    }
    // The shape found before is of the whole piece: of no use once part of it
    // has gone by.
    if ((shape != nullptr && text.size() == given) ? shape->mayHoldAMetaTag
                                                   : mayHoldAMetaTag(text)) {
        followEveryTag(text);
        return;
    }
    // No meta tag starts here: only where the text ends matters, inside a
    // tag or not. After the last ">" a tag opens only at a "<" that starts one.
    const void* lastClose = ::memrchr(text.data(), '>', text.size());
    if (lastClose != nullptr) {
        const auto after =
            static_cast<std::size_t>(static_cast<const char*>(lastClose) - text.data()) + 1;
        place_ = Place::Text;
        text.remove_prefix(after);
    }
    if (place_ == Place::Text && opensATag(text)) {
        place_ = Place::OtherTag;
    }
}

void CharsetDeclarationScan::followEveryTag(std::string_view text) {
    const auto find = [&](std::size_t from, char byte) {
        const void* found = std::memchr(text.data() + from, byte, text.size() - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                     : text.size();
    };
    std::size_t index = 0;
    while (index < text.size() && !settled_) {
        if (place_ == Place::Text || place_ == Place::OtherTag) {
            const char awaited = place_ == Place::Text ? '<' : '>';
            index = find(index, awaited);
            if (index == text.size()) {
                break;
            }
            place_ = awaited == '<' ? Place::TagName : Place::Text;
            nameLength_ = 0;
        } else {
            addByte(text[index]);
        }
        ++index;
    }
}

void CharsetDeclarationScan::addByte(char byte) {
    if (place_ == Place::Text) {
        if (byte == '<') {
            place_ = Place::TagName;
            nameLength_ = 0;
        }
    } else if (place_ == Place::OtherTag) {
        if (byte == '>') {
            place_ = Place::Text;
        }
    } else if (place_ == Place::TagName) {
        addToTagName(byte);
    } else {
        addToMetaTag(byte);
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
        place_ = Place::MetaTag;
        recent_.fill('\0');
        httpEquiv_ = contentType_ = false;
        name_ = Name::Sought;
        charsetName_.clear();
        spaceAfterName_ = notAName_ = false;
    } else {
        place_ = Place::OtherTag;
    }
}

void CharsetDeclarationScan::addToMetaTag(char byte) {
    if (byte == '>') {
        place_ = Place::Text;
        if (name_ == Name::Inside && quote_ == '\0') {
            name_ = Name::Read;
        }
        settled_ = found_;
        return;
    }
    const char lower = lowerCase(byte);
    std::copy(recent_.begin() + 1, recent_.end(), recent_.begin());
    recent_.back() = lower;
    const std::string_view recent(recent_.data(), recent_.size());
    httpEquiv_ = httpEquiv_ || recent.ends_with("http-equiv");
    contentType_ = contentType_ || recent.ends_with("content-type");
    const bool charsetWord = recent.ends_with("charset");
    found_ = found_ || charsetWord || (httpEquiv_ && contentType_);
    if (charsetWord && name_ == Name::Sought) {
        name_ = Name::AfterWord;
    } else {
        addToName(lower);
    }
}

// After "charset": white space, "=", white space, and the name, quoted or not.
void CharsetDeclarationScan::addToName(char lower) {
    switch (name_) {
        case Name::Sought:
        case Name::Read:
            return;
        case Name::AfterWord:
            if (lower == '=') {
                name_ = Name::AfterEquals;
            } else if (!isSpace(lower)) {
                name_ = Name::Sought;  // "charset" as part of some other word
            }
            return;
        case Name::AfterEquals:
            if (isSpace(lower)) {
                return;
            }
            name_ = Name::Inside;
            quote_ = lower == '"' || lower == '\'' ? lower : '\0';
            if (quote_ == '\0') {
                charsetName_.push_back(lower);
            }
            return;
        case Name::Inside:
            break;
    }
    const bool ends = quote_ != '\0' ? lower == quote_
                                     : isSpace(lower) || lower == ';' || lower == '"' ||
                                           lower == '\'' || lower == '/';
    if (ends) {
        name_ = Name::Read;
        settled_ = found_;
    } else if (isSpace(lower)) {
        // A name in quotes may have white space around it, not in it.
        spaceAfterName_ = !charsetName_.empty();
    } else if (spaceAfterName_ || charsetName_.size() == kLongestName) {
        notAName_ = true;
    } else {
        charsetName_.push_back(lower);
    }
}

}  // namespace tessaril

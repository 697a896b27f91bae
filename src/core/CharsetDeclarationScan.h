#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessaril {

// Whether HTML text, given in pieces of any size, declares its own character
// set: a meta tag with "charset" in it, or one with both "http-equiv" and
// "content-type", in any letter case. A tag runs from "<" to the next ">"; a
// ">" inside a quoted value ends it early, which can only hide a declaration
// that follows it in the same tag.
class CharsetDeclarationScan {
public:
    void add(std::string_view text);

    [[nodiscard]] bool found() const { return found_; }

private:
    enum class Place { Text, TagName, MetaTag, OtherTag };

    void followEveryTag(std::string_view text);
    void addByte(char byte);
    void addToTagName(char byte);
    void addToMetaTag(char byte);

    Place place_ = Place::Text;
    std::size_t nameLength_ = 0;  // how much of "meta" follows the "<"
    // The meta tag's latest bytes, lower-cased: enough for the longest word.
    std::array<char, 12> recent_{};
    bool httpEquiv_ = false;
    bool contentType_ = false;
    bool found_ = false;
};

}  // namespace tessaril

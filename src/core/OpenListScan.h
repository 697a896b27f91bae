#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessaril {

// Follows the tags of HTML text, given in pieces of any size, to tell whether
// a list stands open at its end: a "<ul>" or "<ol>" (any letter case, with
// attributes or without) opened and not closed, so that an entry put there is
// a list item. Comments are stepped over; a ">" inside a quoted value ends a
// tag early, as in CharsetDeclarationScan.
class OpenListScan {
public:
    void add(std::string_view text);

    [[nodiscard]] bool insideAList() const { return openLists_ > 0; }

private:
    enum class Place { Text, TagStart, TagName, InsideTag, Bang, BangDash, Comment };

    void addByte(char byte);
    void endName();

    Place place_ = Place::Text;
    bool endTag_ = false;
    std::array<char, 2> name_{};  // the first bytes of the tag's name, lower-cased
    std::size_t nameLength_ = 0;  // bytes of the tag's name so far
    std::size_t dashes_ = 0;      // in a comment, the dashes just before
    std::size_t openLists_ = 0;
};

}  // namespace tessaril

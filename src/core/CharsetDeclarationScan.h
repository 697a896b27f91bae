#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessaril {

struct TextShape;

// Whether HTML text, given in pieces of any size, declares its own character
// set: a meta tag with "charset" in it, or one with both "http-equiv" and
// "content-type", in any letter case. A tag runs from "<" to the next ">"; a
// ">" inside a quoted value ends it early, which can only hide a declaration
// that follows it in the same tag. The first declaration is the one that
// counts, as it is for a browser: its tag is read to its end for the name of
// the character set, after the first "charset" with "=" after it (in a
// content-type's "content" as much as in a "charset" attribute).
class CharsetDeclarationScan {
public:
    void add(std::string_view text);
    // The same, with what shapeOf() found of `text`.
    void add(std::string_view text, const TextShape& shape);

    // Whether the first declaration's tag has ended: nothing added counts now.
    [[nodiscard]] bool settled() const { return settled_; }

    [[nodiscard]] bool found() const { return found_; }
    // Whether the first declaration names UTF-8 ("utf-8" or "utf8", in any
    // letter case). One that names nothing that can be read does not.
    [[nodiscard]] bool namesUtf8() const;

private:
    enum class Place { Text, TagName, MetaTag, OtherTag };
    // Where a meta tag's reading of "charset=NAME" stands.
    enum class Name { Sought, AfterWord, AfterEquals, Inside, Read };

    void addShaped(std::string_view text, const TextShape* shape);
    void followEveryTag(std::string_view text);
    void addByte(char byte);
    void addToTagName(char byte);
    void addToMetaTag(char byte);
    void addToName(char lower);

    Place place_ = Place::Text;
    std::size_t nameLength_ = 0;  // how much of "meta" follows the "<"
    // The meta tag's latest bytes, lower-cased: enough for the longest word.
    std::array<char, 12> recent_{};
    bool httpEquiv_ = false;
    bool contentType_ = false;
    bool found_ = false;
    bool settled_ = false;  // the first declaration's tag has ended: nothing more counts
    Name name_ = Name::Sought;
    char quote_ = '\0';        // around the name, if any
    std::string charsetName_;  // without white space around it
    bool spaceAfterName_ = false;
    bool notAName_ = false;  // white space inside it, or longer than any
};

}  // namespace tessaril

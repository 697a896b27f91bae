#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tessaril::test {

// A whole file's bytes, read in large blocks: documents here reach 20 MB.
[[nodiscard]] std::string readFile(const std::string& path);

// The ways a document can stand in its folder that a rewrite must not break.
enum class Layout {
    Missing,            // no document yet
    Plain,              // a file of its own
    Symlink,            // the Add is given "link.htm", a symbolic link to it
    HardLinked,         // "Copy.htm" is a second name of the same file
    ForeignOwner,       // owned by another user (needs root to lay out)
    ExtendedAttribute,  // carries a user.* attribute, as an ACL would be
};

[[nodiscard]] std::string_view nameOf(Layout layout);

// A briefs document laid out in a folder of its own, as "Briefs.htm".
class DocumentLayout {
public:
    DocumentLayout(Layout layout, std::string folder);

    // Empty if the layout can be made here, else why not (to skip the test).
    [[nodiscard]] static std::string unavailableBecause(Layout layout, const std::string& folder);

    // Empties the folder and lays the document out with these bytes.
    void create(std::string_view bytes) const;

    [[nodiscard]] std::string addPath() const;  // what the Add is given
    [[nodiscard]] std::string document() const { return folder_ + "/Briefs.htm"; }
    // The folder's names when nothing is left over, sorted.
    [[nodiscard]] std::string names() const;
    // The same after an Add that worked: with what it keeps for Undo.
    [[nodiscard]] std::string namesAfterAnAdd() const;
    // A folder's `listing` without the spare that an Add keeps of a large
    // document to write its next version over, which is there or not
    // depending on the Adds before; fails the test where the spare is not a
    // regular file of mode 0600 with one link.
    [[nodiscard]] std::string withoutTheSpare(const std::string& listing) const;

    // The document's bytes, or nothing if there is no document.
    [[nodiscard]] std::optional<std::string> content() const;

    // What must hold whatever an Add did: the link is still a link, the second
    // name still the same file, and permission bits, owner and attribute kept.
    [[nodiscard]] testing::AssertionResult keptItsShape() const;

private:
    Layout layout_;
    std::string folder_;
};

}  // namespace tessaril::test

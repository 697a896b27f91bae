#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril {

// A name as a namespace-aware parser reads it.
struct XmlName {
    std::string space;  // the namespace, empty for none
    std::string local;
    std::string prefix;  // as written, empty for none

    // As written: "dc:creator".
    [[nodiscard]] std::string qualified() const;
    // As written in a start tag: "<dc:creator>".
    [[nodiscard]] std::string written() const;
};

struct XmlAttribute {
    XmlName name;
    std::string value;
};

// An element with all of its character data outside its children joined.
struct XmlElement {
    XmlName name;
    std::vector<XmlAttribute> attributes;
    std::string text;
    std::vector<XmlElement> children;
    std::size_t offset = 0;  // of its start tag, in bytes from the start of the text
    std::size_t line = 0;    // of its start tag, from 1
};

// The root element of `text`, parsed by expat with namespaces, with the
// elements down to `depthLimit` (the root is at 1) and nothing of those deeper,
// so that the tree stays small and shallow whatever the text. Throws
// FeedNotOurs for text that is not well-formed XML, and for what a feed of ours
// never holds: a DOCTYPE (so that no entity is ever declared, let alone
// loaded), a processing instruction, or a comment anywhere but after the root
// element (where the feed file keeps its proof).
[[nodiscard]] XmlElement parseXmlTree(std::string_view text, std::size_t depthLimit);

}  // namespace tessaril

#include "core/HtmlText.h"

#include <gumbo.h>

#include <new>
#include <vector>

#include "core/Utf8.h"

namespace tessaril {
namespace {

// One parse by gumbo, freed with this.
class ParsedHtml {
public:
    // A `context` of GUMBO_TAG_LAST parses a whole page; any other tag, a
    // fragment inside that element.
    ParsedHtml(std::string_view html, GumboTag context) : options_(kGumboDefaultOptions) {
        options_.fragment_context = context;
        options_.max_errors = 0;  // only the tree is wanted
        output_ = gumbo_parse_with_options(&options_, html.empty() ? "" : html.data(), html.size());
        if (output_ == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~ParsedHtml() { gumbo_destroy_output(&options_, output_); }
    ParsedHtml(const ParsedHtml&) = delete;
    ParsedHtml& operator=(const ParsedHtml&) = delete;

    // The <html> element.
    [[nodiscard]] const GumboNode& root() const { return *output_->root; }

private:
    GumboOptions options_;
    GumboOutput* output_ = nullptr;
};

// The children of an element; other nodes have none that show.
std::vector<const GumboNode*> childrenOf(const GumboNode& node) {
    std::vector<const GumboNode*> children;
    if (node.type == GUMBO_NODE_ELEMENT) {
        const GumboVector& vector = node.v.element.children;
        for (unsigned int index = 0; index < vector.length; ++index) {
            children.push_back(static_cast<const GumboNode*>(vector.data[index]));
        }
    }
    return children;
}

bool isText(const GumboNode& node) {
    return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE ||
           node.type == GUMBO_NODE_CDATA;
}

// Elements whose content a page never shows as text. A <template> is a node
// of its own type, and shows nothing either.
bool showsNoText(GumboTag tag) {
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TITLE;
}

// All the text under `root` that shows, in document order. The walk keeps its
// own stack: elements may be nested as deep as the text goes.
std::string shownTextUnder(const GumboNode& root) {
    std::string text;
    std::vector<const GumboNode*> pending{&root};
    while (!pending.empty()) {
        const GumboNode& node = *pending.back();
        pending.pop_back();
        if (isText(node)) {
            text.append(node.v.text.text);
        } else if (node.type == GUMBO_NODE_ELEMENT && node.v.element.tag == GUMBO_TAG_BR) {
            text.push_back(' ');
        } else if (node.type == GUMBO_NODE_ELEMENT && !showsNoText(node.v.element.tag)) {
            const std::vector<const GumboNode*> children = childrenOf(node);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    return text;
}

bool isHtmlWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

// The parser's text with white space collapsed and trimmed, and each
// character that stands for no text (a control, a noncharacter at the end of
// the first plane, bytes that are not UTF-8) as U+FFFD. The parser's text is meant to
// be UTF-8, but a character reference too big for its arithmetic comes out
// as bytes that are not, so each character is decoded here.
std::string asShown(std::string_view parsed) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string shown;
    shown.reserve(parsed.size());
    bool spacePending = false;
    for (std::size_t index = 0; index < parsed.size();) {
        if (isHtmlWhiteSpace(parsed[index])) {
            spacePending = !shown.empty();
            ++index;
            continue;
        }
        if (spacePending) {
            shown.push_back(' ');
            spacePending = false;
        }
        const DecodedCharacter character = decodeUtf8(parsed, index);
        const char32_t point = character.codePoint;
        if (point < 0x20 || (point >= kReplacementCharacter && point <= 0xFFFF)) {
            shown.append(kReplacement);
        } else {
            shown.append(parsed.substr(index, character.length));
        }
        index += character.length;
    }
    return shown;
}

const GumboNode* childElement(const GumboNode& parent, GumboTag tag) {
    for (const GumboNode* child : childrenOf(parent)) {
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == tag &&
            child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::string textOfHtml(std::string_view fragment) {
    const ParsedHtml parsed(fragment, GUMBO_TAG_BODY);
    return asShown(shownTextUnder(parsed.root()));
}

std::string titleOfPage(std::string_view html) {
    const ParsedHtml parsed(html, GUMBO_TAG_LAST);
    const GumboNode* head = childElement(parsed.root(), GUMBO_TAG_HEAD);
    const GumboNode* title = head == nullptr ? nullptr : childElement(*head, GUMBO_TAG_TITLE);
    if (title == nullptr) {
        return {};
    }
    std::string text;
    for (const GumboNode* child : childrenOf(*title)) {
        if (isText(*child)) {
            text.append(child->v.text.text);
        }
    }
    return asShown(text);
}

}  // namespace tessaril

/*
 * Turns Atom text into a Feed, throwing FeedNotOurs at the first departure from the expected
 * shape. The text is parsed into a tree first; then the root and the generator are checked, and
 * the tree is walked from top to bottom. A Children cursor steps through each element that holds
 * elements, and its take functions check a child's name, order and attributes before they move its
 * text into the Feed. The tree is thereby used up: an element can be read once, and its name and
 * line are what error messages still rely on.
 */
#include "core/feed/FeedXml.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>

#include "core/HtmlText.h"
#include "core/feed/AtomNames.h"
#include "core/feed/XmlTree.h"

namespace tessaril {
namespace {

// The children of each element that holds elements.
constexpr std::string_view kFeedChildren[] = {"id",   "title",   "author", "generator",
                                              "link", "updated", "entry"};
constexpr std::string_view kAuthorChildren[] = {"name"};
constexpr std::string_view kEntryChildren[] = {"id", "title", "updated", "link", "content"};

[[noreturn]] void refuse(const XmlElement& element, std::string_view what) {
    throw FeedNotOurs("its " + element.name.written() + " at line " + std::to_string(element.line) +
                      " " + std::string(what));
}

bool isAtom(const XmlName& name, std::string_view local) {
    return name.space == kAtomNamespace && name.local == local;
}

// Empty text counts as white space: find_first_not_of gives npos for it as well.
bool isWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// An attribute without a prefix is in no namespace, even under a default xmlns, so {"", "type"}
// matches type="..." but not a prefixed x:type. The views are not owned and must outlive the
// object.
struct AttributeName {
    std::string_view space;
    std::string_view local;

    [[nodiscard]] bool names(const XmlName& name) const {
        return name.space == space && name.local == local;
    }
};

// Says nothing of attributes that are missing: requiredAttribute checks for those. An empty list
// allows no attributes at all.
void allowOnlyAttributes(const XmlElement& element, std::initializer_list<AttributeName> allowed) {
    for (const XmlAttribute& attribute : element.attributes) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const AttributeName& name) { return name.names(attribute.name); })) {
            refuse(element, "has an attribute " + attribute.name.qualified() +
                                " that this program does not write");
        }
    }
}

// The first match is the only one, since a well-formed element cannot repeat an attribute. The
// pointer leads into the tree, so that callers can move the value out.
std::string* findAttribute(XmlElement& element, AttributeName name) {
    const auto found =
        std::find_if(element.attributes.begin(), element.attributes.end(),
                     [&](const XmlAttribute& attribute) { return name.names(attribute.name); });
    return found == element.attributes.end() ? nullptr : &found->value;
}

std::string& requiredAttribute(XmlElement& element, std::string_view local) {
    std::string* value = findAttribute(element, {"", local});
    if (value == nullptr) {
        refuse(element, "has no " + std::string(local));
    }
    return *value;
}

void requireAttributeValue(XmlElement& element, std::string_view local, std::string_view value) {
    if (requiredAttribute(element, local) != value) {
        refuse(element,
               "has a " + std::string(local) + " other than \"" + std::string(value) + "\"");
    }
}

// The text of an element that holds only text.
std::string& textOf(XmlElement& element) {
    // Checked before the text is used, because the parser joins the character data around child
    // elements: "a<b/>c" would otherwise pass as "ac".
    if (!element.children.empty()) {
        const XmlElement& child = element.children.front();
        throw FeedNotOurs("it holds an element " + child.name.written() + " inside " +
                          element.name.written() + " at line " + std::to_string(child.line) +
                          ", where this program writes only text");
    }
    return element.text;
}

// The children of an element that holds only elements, taken in the order that
// this program writes them; the texts taken are moved out of the tree.
class Children {
public:
    // Indentation between the children ends up in the parent's text, so white space is let through
    // and anything else refused. `parent` and the array behind `known` are kept by reference and
    // must outlive this object.
    Children(XmlElement& parent, std::span<const std::string_view> known)
        : parent_(parent), known_(known) {
        if (!isWhiteSpace(parent.text)) {
            throw FeedNotOurs("it holds text inside " + parent.name.written() + " at line " +
                              std::to_string(parent.line) +
                              ", where this program writes only elements");
        }
    }

    [[nodiscard]] bool atEnd() const { return next_ == parent_.children.size(); }

    // The next child, which must be the Atom element `local`.
    XmlElement& take(std::string_view local) {
        if (atEnd()) {
            refuse(parent_, "has no <" + std::string(local) + ">");
        }
        // Tells an element that has no place in this parent at all from one that is known but out
        // of order. With <title> left out of an entry, <updated> is known, so the refusal below
        // names it as standing where <title> belongs.
        XmlElement& child = nextKnownChild();
        if (child.name.local != local) {
            refuse(parent_, "has " + child.name.written() + " at line " +
                                std::to_string(child.line) + " where this program writes <" +
                                std::string(local) + ">");
        }
        // The cursor moves on only once the child is accepted. The reference returned stays valid
        // because nothing adds to the tree after parsing.
        ++next_;
        return child;
    }

    // The next child's text, for an element with no attributes.
    std::string takeText(std::string_view local) {
        XmlElement& child = take(local);
        allowOnlyAttributes(child, {});
        // textOf returns a reference, so without the move the text would be copied; a story can be
        // long.
        return std::move(textOf(child));
    }

    // The next child's text, for an element of type="html".
    std::string takeHtml(std::string_view local) {
        XmlElement& child = take(local);
        allowOnlyAttributes(child, {{"", "type"}});
        requireAttributeValue(child, "type", "html");
        return std::move(textOf(child));
    }

    // The next child's text as a reader sees it, for an element of
    // type="text", or of type="html" as the program wrote titles before.
    std::string takeTextOrHtml(std::string_view local) {
        XmlElement& child = take(local);
        allowOnlyAttributes(child, {{"", "type"}});
        const std::string& type = requiredAttribute(child, "type");
        if (type == "html") {
            // Decoded to plain text here, so both kinds of title reach FeedEntry::title in the
            // same form.
            return textOfHtml(textOf(child));
        }
        if (type != "text") {
            refuse(child, "has a type other than \"text\" or \"html\"");
        }
        return std::move(textOf(child));
    }

    // Links share one element name, so `relation` is what tells the feed's link to itself from its
    // link to the page.
    std::string takeLink(std::string_view relation, std::string_view type) {
        XmlElement& child = take("link");
        allowOnlyAttributes(child, {{"", "rel"}, {"", "type"}, {"", "href"}});
        requireAttributeValue(child, "rel", relation);
        requireAttributeValue(child, "type", type);
        // Stricter than for elements that hold elements: even white space is refused here.
        if (!textOf(child).empty()) {
            refuse(child, "holds text, where this program writes none");
        }
        return std::move(requiredAttribute(child, "href"));
    }

    // Refuses any child left.
    void finish() {
        if (!atEnd()) {
            const XmlElement& child = nextKnownChild();
            refuse(parent_, "has " + child.name.written() + " at line " +
                                std::to_string(child.line) +
                                ", after all that this program writes");
        }
    }

private:
    // Must not be called at the end, where the index would be out of range; take and finish both
    // check atEnd first. It does not move the cursor.
    XmlElement& nextKnownChild() const {
        XmlElement& child = parent_.children[next_];
        if (child.name.space != kAtomNamespace ||
            std::find(known_.begin(), known_.end(), child.name.local) == known_.end()) {
            throw FeedNotOurs("it holds an element " + child.name.written() + " at line " +
                              std::to_string(child.line) + " that this program does not write in " +
                              parent_.name.written());
        }
        return child;
    }

    XmlElement& parent_;
    std::span<const std::string_view> known_;
    // Index of the first child not yet taken.
    std::size_t next_ = 0;
};

// Shared by both generator checks, so that they give the same message.
[[noreturn]] void refuseAsAnotherProgramsFeed() {
    throw FeedNotOurs("it has no <generator>" + std::string(kGeneratorName) + "</generator>");
}

// Checked before the feed's shape: another program's Atom feed says so here.
void requireOurGenerator(const XmlElement& root) {
    // Looks at the root's children in any position, so a foreign feed is named as such before its
    // order or attributes are complained of.
    if (std::none_of(root.children.begin(), root.children.end(), [](const XmlElement& child) {
            return isAtom(child.name, "generator") && child.children.empty() &&
                   child.text == kGeneratorName;
        })) {
        refuseAsAnotherProgramsFeed();
    }
}

std::string authorName(XmlElement& author) {
    allowOnlyAttributes(author, {});
    Children children(author, kAuthorChildren);
    std::string name = children.takeText("name");
    children.finish();
    return name;
}

// Takes the children in the fixed order id, title, updated, link, content; a missing, repeated or
// swapped one throws. contentInPieces and written stay unset, so the content is held whole.
FeedEntry readEntry(XmlElement& element) {
    allowOnlyAttributes(element, {});
    Children children(element, kEntryChildren);
    FeedEntry entry;
    entry.id = children.takeText("id");
    entry.title = children.takeTextOrHtml("title");
    entry.updated = children.takeText("updated");
    entry.link = children.takeLink("alternate", "text/html");
    entry.content = children.takeHtml("content");
    children.finish();
    return entry;
}

}  // namespace

Feed readFeed(std::string_view text) {
    // Caught before parsing, which would report it as XML that is not well-formed.
    if (text.empty()) {
        throw FeedNotOurs("it is empty");
    }
    // Nothing this program writes is nested deeper than <feed><entry><title>,
    // so a fourth level is enough to show what was found there.
    XmlElement root = parseXmlTree(text, 4);
    if (!isAtom(root.name, "feed")) {
        throw FeedNotOurs("its root element is " + root.name.written() + ", not an Atom <feed>");
    }
    requireOurGenerator(root);
    allowOnlyAttributes(root, {{kXmlNamespace, "base"}, {kXmlNamespace, "lang"}});
    Feed feed;
    // Both attributes are optional: a missing one leaves the field empty, just as an empty value
    // does.
    if (std::string* base = findAttribute(root, {kXmlNamespace, "base"})) {
        feed.base = std::move(*base);
    }
    if (std::string* language = findAttribute(root, {kXmlNamespace, "lang"})) {
        feed.language = std::move(*language);
    }
    Children children(root, kFeedChildren);
    feed.id = children.takeText("id");
    feed.title = children.takeText("title");
    feed.author = authorName(children.take("author"));
    // The earlier check proves that some generator matches, not that this one does: with two of
    // them, the one in this place could hold another name.
    if (children.takeText("generator") != kGeneratorName) {
        refuseAsAnotherProgramsFeed();
    }
    feed.selfLink = children.takeLink("self", "application/atom+xml");
    feed.pageLink = children.takeLink("alternate", "text/html");
    feed.updated = children.takeText("updated");
    // Needs no finish() after it: each pass takes an <entry> or throws on anything else, so the
    // loop ends only with no child left. A feed with no entries is accepted, and the order of the
    // entries is kept.
    while (!children.atEnd()) {
        feed.entries.push_back(readEntry(children.take("entry")));
    }
    return feed;
}

}  // namespace tessaril

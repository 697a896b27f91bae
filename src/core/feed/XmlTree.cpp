#include "core/feed/XmlTree.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>

#include "core/feed/FeedXml.h"

namespace tessaril {
namespace {

// Splits the names that expat gives as "namespace name prefix": no namespace
// name can hold a space, and expat refuses one that holds this separator.
constexpr XML_Char kNamespaceSeparator = ' ';

// XML_Parse takes an int length.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

XmlName splitName(std::string_view whole) {
    XmlName name;
    const std::size_t first = whole.find(kNamespaceSeparator);
    if (first == std::string_view::npos) {
        name.local = whole;
        return name;
    }
    name.space = whole.substr(0, first);
    const std::size_t second = whole.find(kNamespaceSeparator, first + 1);
    name.local = whole.substr(first + 1, second - (first + 1));
    if (second != std::string_view::npos) {
        name.prefix = whole.substr(second + 1);
    }
    return name;
}

// Builds the tree from expat's events, and stops the parser at the first thing
// refused, keeping why.
class TreeBuilder {
public:
    TreeBuilder(XML_Parser parser, std::size_t depthLimit)
        : parser_(parser), depthLimit_(depthLimit) {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, startElement, endElement);
        XML_SetCharacterDataHandler(parser, characterData);
        XML_SetStartDoctypeDeclHandler(parser, startDoctype);
        XML_SetCommentHandler(parser, comment);
        XML_SetProcessingInstructionHandler(parser, processingInstruction);
    }

    [[nodiscard]] const std::string& refusal() const { return refusal_; }
    [[nodiscard]] XmlElement takeRoot() { return std::move(root_); }

private:
    static TreeBuilder& of(void* userData) { return *static_cast<TreeBuilder*>(userData); }

    static void XMLCALL startElement(void* userData, const XML_Char* name,
                                     const XML_Char** attributes) {
        TreeBuilder& builder = of(userData);
        if (!builder.refusal_.empty()) {
            return;
        }
        ++builder.depth_;
        if (builder.isKept()) {
            builder.open(splitName(name), attributes);
        }
    }

    static void XMLCALL endElement(void* userData, const XML_Char* /*name*/) {
        TreeBuilder& builder = of(userData);
        if (!builder.refusal_.empty()) {
            return;
        }
        if (builder.isKept()) {
            builder.open_.pop_back();
        }
        --builder.depth_;
        builder.rootEnded_ = builder.depth_ == 0;
    }

    static void XMLCALL characterData(void* userData, const XML_Char* text, int length) {
        TreeBuilder& builder = of(userData);
        if (builder.refusal_.empty() && builder.depth_ > 0 && builder.isKept()) {
            builder.open_.back()->text.append(text, static_cast<std::size_t>(length));
        }
    }

    static void XMLCALL startDoctype(void* userData, const XML_Char* /*name*/,
                                     const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                                     int /*hasInternalSubset*/) {
        of(userData).refuse("it has a DOCTYPE, which this program never writes");
    }

    static void XMLCALL comment(void* userData, const XML_Char* /*text*/) {
        TreeBuilder& builder = of(userData);
        // After the root element, where the feed file's proof stands.
        if (builder.depth_ == 0 && builder.rootEnded_) {
            return;
        }
        builder.refuse("it holds a comment at line " + builder.currentLine() +
                       ", which this program never writes");
    }

    static void XMLCALL processingInstruction(void* userData, const XML_Char* /*target*/,
                                              const XML_Char* /*data*/) {
        TreeBuilder& builder = of(userData);
        builder.refuse("it holds a processing instruction at line " + builder.currentLine() +
                       ", which this program never writes");
    }

    // Whether the innermost open element is in the tree.
    [[nodiscard]] bool isKept() const { return depth_ <= depthLimit_; }

    void open(XmlName name, const XML_Char** attributes) {
        // An open element gets no siblings, so the pointers to those open stay valid.
        XmlElement& element = open_.empty() ? root_ : open_.back()->children.emplace_back();
        element.name = std::move(name);
        // Lines are counted once the whole text is parsed: asking expat here
        // would have it count them again from the last element each time.
        element.offset = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
            element.attributes.push_back({splitName(attribute[0]), attribute[1]});
        }
        open_.push_back(&element);
    }

    void refuse(std::string reason) {
        if (refusal_.empty()) {
            refusal_ = std::move(reason);
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    [[nodiscard]] std::string currentLine() const {
        return std::to_string(XML_GetCurrentLineNumber(parser_));
    }

    XML_Parser parser_;
    std::size_t depthLimit_;
    std::size_t depth_ = 0;  // of the innermost open element, kept or not
    bool rootEnded_ = false;
    XmlElement root_;
    std::vector<XmlElement*> open_;  // those kept
    std::string refusal_;
};

// The line of each element's start tag, as XML counts lines (CR LF, CR and
// LF each end one), in one pass over the text: elements come in the order of
// their start tags.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text) : text_(text) {}

    void number(XmlElement& element) {
        element.line = lineAt(element.offset);
        for (XmlElement& child : element.children) {
            number(child);
        }
    }

private:
    std::size_t lineAt(std::size_t offset) {
        // A start tag follows what is counted, so no CR LF is cut in two.
        const std::string_view counted = text_.substr(counted_, offset - counted_);
        line_ += static_cast<std::size_t>(std::count(counted.begin(), counted.end(), '\n'));
        for (std::size_t cr = counted.find('\r'); cr != std::string_view::npos;
             cr = counted.find('\r', cr + 1)) {
            if (cr + 1 == counted.size() || counted[cr + 1] != '\n') {
                ++line_;
            }
        }
        counted_ = offset;
        return line_;
    }

    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

std::string XmlName::qualified() const {
    return prefix.empty() ? local : prefix + ":" + local;
}

std::string XmlName::written() const {
    // Appended, not "<" + qualified() + ">": GCC 12 warns of an overlap there
    // that cannot be (its bug 105329).
    std::string tag = "<";
    return tag.append(qualified()).append(">");
}

XmlElement parseXmlTree(std::string_view text, std::size_t depthLimit) {
    const Parser parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
    if (!parser) {
        throw std::bad_alloc();
    }
    XML_SetReturnNSTriplet(parser.get(), XML_TRUE);
    TreeBuilder builder(parser.get(), depthLimit);
    std::size_t parsed = 0;
    do {
        const std::size_t size = std::min(kPieceSize, text.size() - parsed);
        const bool isLast = parsed + size == text.size();
        if (XML_Parse(parser.get(), text.data() + parsed, static_cast<int>(size),
                      isLast ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            if (!builder.refusal().empty()) {
                throw FeedNotOurs(builder.refusal());
            }
            throw FeedNotOurs(std::string("it is not well-formed XML: ") +
                              XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                              std::to_string(XML_GetCurrentLineNumber(parser.get())));
        }
        parsed += size;
    } while (parsed < text.size());
    XmlElement root = builder.takeRoot();
    LineNumbers(text).number(root);
    return root;
}

}  // namespace tessaril

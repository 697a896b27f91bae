/*
 * Turns a Feed into the text of an Atom document, built up in one string that each helper appends
 * to. Values taken from the feed go through appendXmlText or appendXmlAttributeValue, while
 * element names, indents and ready-made attributes are written as they stand. The feed's own
 * elements come first, then its entries in the order they are held.
 */
#include "feed/FeedXml.h"

#include "feed/AtomNames.h"
#include "feed/XmlText.h"

namespace tessaril {
namespace {

void appendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendXmlAttributeValue(out, value);
    out += '"';
}

// `attributes` goes out unescaped right after the name, so it has to be well-formed already and
// begin with its own space.
void appendTextElement(std::string& out, std::string_view indent, std::string_view name,
                       std::string_view text, std::string_view attributes = {}) {
    out += indent;
    out += '<';
    out += name;
    out += attributes;
    out += '>';
    appendXmlText(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

void appendLink(std::string& out, std::string_view indent, std::string_view relation,
                std::string_view type, std::string_view address) {
    out += indent;
    out += "<link";
    appendAttribute(out, "rel", relation);
    appendAttribute(out, "type", type);
    appendAttribute(out, "href", address);
    out += "/>\n";
}

void appendEntry(std::string& out, const FeedEntry& entry) {
    out += "  <entry>\n";
    appendTextElement(out, "    ", "id", entry.id);
    // With the type html, a feed reader first undoes the XML escaping and then reads the result as
    // HTML, so the title and content here are markup, unlike the feed's own title below.
    appendTextElement(out, "    ", "title", entry.title, " type=\"html\"");
    appendTextElement(out, "    ", "updated", entry.updated);
    appendLink(out, "    ", "alternate", "text/html", entry.link);
    appendTextElement(out, "    ", "content", entry.content, " type=\"html\"");
    out += "  </entry>\n";
}

}  // namespace

std::string writeFeed(const Feed& feed) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"";
    out += kAtomNamespace;
    out += '"';
    // The start tag is still open, so attributes can be added until the bracket that closes it; an
    // empty base or language leaves its attribute out.
    if (!feed.base.empty()) {
        appendAttribute(out, "xml:base", feed.base);
    }
    if (!feed.language.empty()) {
        appendAttribute(out, "xml:lang", feed.language);
    }
    out += ">\n";
    appendTextElement(out, "  ", "id", feed.id);
    appendTextElement(out, "  ", "title", feed.title);
    out += "  <author><name>";
    appendXmlText(out, feed.author);
    out += "</name></author>\n";
    appendTextElement(out, "  ", "generator", kGeneratorName);
    appendLink(out, "  ", "self", "application/atom+xml", feed.selfLink);
    appendLink(out, "  ", "alternate", "text/html", feed.pageLink);
    appendTextElement(out, "  ", "updated", feed.updated);
    for (const FeedEntry& entry : feed.entries) {
        appendEntry(out, entry);
    }
    out += "</feed>\n";
    return out;
}

}  // namespace tessaril

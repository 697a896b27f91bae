/*
 * Writes a feed as an Atom XML document: the head first, then the entries in their order, then the
 * closing markup. Texts and attribute values are escaped on the way, while markup goes out as it
 * stands. readWrittenFeed reads the head back by comparing it with this exact markup, so a change
 * of order, indent or spacing here has to be made there too, or it refuses the feed.
 */
#include "core/feed/FeedXml.h"

#include <utility>

#include "core/feed/AtomNames.h"
#include "core/feed/WrittenFeedLayout.h"
#include "core/feed/XmlText.h"

namespace tessaril {
namespace {

void appendAttribute(XmlOutput& out, std::string_view name, std::string_view value) {
    out.append(" ");
    out.append(name);
    out.append("=\"");
    appendXmlAttributeValue(out, value);
    out.append("\"");
}

// `attributes` goes in unescaped right after the name, so it has to bring its own leading space
// and quotes, as " type=\"text\"" does.
void appendTextElement(XmlOutput& out, std::string_view indent, std::string_view name,
                       std::string_view text, std::string_view attributes = {}) {
    out.append(indent);
    out.append("<");
    out.append(name);
    out.append(attributes);
    out.append(">");
    appendXmlText(out, text);
    out.append("</");
    out.append(name);
    out.append(">\n");
}

void appendLink(XmlOutput& out, std::string_view indent, std::string_view relation,
                std::string_view type, std::string_view address) {
    out.append(indent);
    out.append("<link");
    appendAttribute(out, "rel", relation);
    appendAttribute(out, "type", type);
    appendAttribute(out, "href", address);
    out.append("/>\n");
}

void appendEntry(XmlOutput& out, const FeedEntry& entry) {
    // An entry from readWrittenFeed has only its link and these bytes filled in, so it goes out
    // verbatim; built from its fields, it would lose its id, title and content.
    if (!entry.written.empty()) {
        out.append(entry.written);
        return;
    }
    out.append(kEntryStart);
    appendTextElement(out, "    ", "id", entry.id);
    appendTextElement(out, "    ", "title", entry.title, " type=\"text\"");
    appendTextElement(out, "    ", "updated", entry.updated);
    appendLink(out, "    ", "alternate", "text/html", entry.link);
    // A callback here takes precedence: `content` is then not looked at.
    if (entry.contentInPieces) {
        out.append("    <content type=\"html\">");
        // Each piece ends or starts with ASCII, so escaping it alone gives the
        // bytes the whole would.
        entry.contentInPieces([&out](std::string_view piece) { appendXmlText(out, piece); });
        out.append("</content>\n");
    } else {
        appendTextElement(out, "    ", "content", entry.content, " type=\"html\"");
    }
    out.append(kEntryEnd);
}

}  // namespace

void writeFeed(const Feed& feed, XmlOutput& out) {
    out.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"");
    out.append(kAtomNamespace);
    out.append("\"");
    // An empty base or language gets no attribute at all; the reader lets either be missing, but
    // takes them only in this order.
    if (!feed.base.empty()) {
        appendAttribute(out, "xml:base", feed.base);
    }
    if (!feed.language.empty()) {
        appendAttribute(out, "xml:lang", feed.language);
    }
    out.append(">\n");
    appendTextElement(out, "  ", "id", feed.id);
    appendTextElement(out, "  ", "title", feed.title);
    out.append("  <author><name>");
    appendXmlText(out, feed.author);
    out.append("</name></author>\n");
    appendTextElement(out, "  ", "generator", kGeneratorName);
    appendLink(out, "  ", "self", "application/atom+xml", feed.selfLink);
    appendLink(out, "  ", "alternate", "text/html", feed.pageLink);
    appendTextElement(out, "  ", "updated", feed.updated);
    for (const FeedEntry& entry : feed.entries) {
        appendEntry(out, entry);
    }
    out.append(kFeedEnd);
    out.finish();
}

std::string writeFeed(const Feed& feed) {
    XmlOutput out;
    writeFeed(feed, out);
    return std::move(out.text());
}

}  // namespace tessaril

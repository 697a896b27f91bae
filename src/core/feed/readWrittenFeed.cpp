#include "core/feed/FeedXml.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "core/feed/AtomNames.h"
#include "core/feed/WrittenFeedLayout.h"

namespace tessaril {
namespace {

[[noreturn]] void refuseAsNotWritten(std::string_view what) {
    throw FeedNotOurs("it is not as this program wrote it: " + std::string(what));
}

// A text or an attribute's value as appendXmlText or appendXmlAttributeValue
// wrote it, read back: they write no references but these.
std::string readWrittenText(std::string_view written) {
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'},  {"&lt;", '<'},  {"&gt;", '>'},   {"&quot;", '"'},
        {"&#13;", '\r'}, {"&#9;", '\t'}, {"&#10;", '\n'},
    };
    std::string text;
    text.reserve(written.size());
    for (std::size_t at = 0;;) {
        const std::size_t reference = written.find('&', at);
        text.append(written.substr(at, reference - at));
        if (reference == std::string_view::npos) {
            return text;
        }
        const std::string_view rest = written.substr(reference);
        const auto* known =
            std::find_if(std::begin(kReferences), std::end(kReferences),
                         [&](const auto& each) { return rest.starts_with(each.first); });
        if (known == std::end(kReferences)) {
            refuseAsNotWritten("a reference it never writes");
        }
        text += known->second;
        at = reference + known->first.size();
    }
}

// The feed's head, read in the order writeFeed writes it: its fixed markup
// must stand exactly as written, and each text in it ends where the markup
// after it starts, since a written text holds no '<' and a written value no
// '"'.
class WrittenHead {
public:
    explicit WrittenHead(std::string_view head) : rest_(head) {}

    void expect(std::string_view markup) {
        if (!skip(markup)) {
            refuseAsNotWritten("its head is not as written");
        }
    }
    bool skip(std::string_view markup) {
        if (!rest_.starts_with(markup)) {
            return false;
        }
        rest_.remove_prefix(markup.size());
        return true;
    }
    // A text up to the tag after it, or a value up to its closing quote.
    std::string text() { return readUpTo('<'); }
    std::string value() {
        std::string value = readUpTo('"');
        expect("\"");
        return value;
    }
    [[nodiscard]] bool atEnd() const { return rest_.empty(); }

private:
    std::string readUpTo(char end) {
        const std::size_t length = rest_.find(end);
        if (length == std::string_view::npos) {
            refuseAsNotWritten("its head is not as written");
        }
        std::string text = readWrittenText(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return text;
    }

    std::string_view rest_;
};

Feed readWrittenHead(std::string_view head) {
    WrittenHead in(head);
    Feed feed;
    in.expect("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"");
    in.expect(kAtomNamespace);
    in.expect("\"");
    if (in.skip(" xml:base=\"")) {
        feed.base = in.value();
    }
    if (in.skip(" xml:lang=\"")) {
        feed.language = in.value();
    }
    in.expect(">\n  <id>");
    feed.id = in.text();
    in.expect("</id>\n  <title>");
    feed.title = in.text();
    in.expect("</title>\n  <author><name>");
    feed.author = in.text();
    in.expect("</name></author>\n  <generator>");
    in.expect(kGeneratorName);
    in.expect("</generator>\n  <link rel=\"self\" type=\"application/atom+xml\" href=\"");
    feed.selfLink = in.value();
    in.expect("/>\n  <link rel=\"alternate\" type=\"text/html\" href=\"");
    feed.pageLink = in.value();
    in.expect("/>\n  <updated>");
    feed.updated = in.text();
    in.expect("</updated>\n");
    if (!in.atEnd()) {
        refuseAsNotWritten("its head is not as written");
    }
    return feed;
}

// The entry at the start of `entries`, kept as written, with its link.
FeedEntry writtenEntry(std::string_view entries) {
    const std::size_t end = entries.find(kEntryEnd);
    if (end == std::string_view::npos) {
        refuseAsNotWritten("an entry does not end");
    }
    const std::string_view element = entries.substr(0, end + kEntryEnd.size());
    const std::size_t link = element.find(kEntryLinkStart);
    const std::size_t value = link + kEntryLinkStart.size();
    const std::size_t linkEnd = link == std::string_view::npos ? link : element.find('"', value);
    if (linkEnd == std::string_view::npos) {
        refuseAsNotWritten("an entry has no link");
    }
    FeedEntry entry;
    entry.link = readWrittenText(element.substr(value, linkEnd - value));
    entry.written = element;
    return entry;
}

}  // namespace

Feed readWrittenFeed(std::string_view text) {
    // Nothing is parsed: the head is read by its fixed markup, and the
    // entries are kept as they stand.
    const std::size_t firstEntry = text.find(kEntryStart);
    std::size_t at = firstEntry != std::string_view::npos
                         ? firstEntry
                         : text.size() - std::min(text.size(), kFeedEnd.size());
    Feed feed = readWrittenHead(text.substr(0, at));
    while (text.substr(at).starts_with(kEntryStart)) {
        feed.entries.push_back(writtenEntry(text.substr(at)));
        at += feed.entries.back().written.size();
    }
    if (text.substr(at) != kFeedEnd) {
        refuseAsNotWritten("something stands between its entries and its end");
    }
    return feed;
}

}  // namespace tessaril

#include "core/feed/FeedXml.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "core/feed/WrittenFeedLayout.h"

namespace tessaril {
namespace {

[[noreturn]] void refuseAsNotWritten(std::string_view what) {
    throw FeedNotOurs("it is not as this program wrote it: " + std::string(what));
}

// An attribute's value as appendXmlAttributeValue wrote it, read back.
std::string readWrittenAttribute(std::string_view value) {
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'},  {"&lt;", '<'},  {"&gt;", '>'},   {"&quot;", '"'},
        {"&#13;", '\r'}, {"&#9;", '\t'}, {"&#10;", '\n'},
    };
    std::string text;
    text.reserve(value.size());
    for (std::size_t at = 0;;) {
        const std::size_t reference = value.find('&', at);
        text.append(value.substr(at, reference - at));
        if (reference == std::string_view::npos) {
            return text;
        }
        const std::string_view rest = value.substr(reference);
        const auto* known =
            std::find_if(std::begin(kReferences), std::end(kReferences),
                         [&](const auto& each) { return rest.starts_with(each.first); });
        if (known == std::end(kReferences)) {
            refuseAsNotWritten("a reference it never writes in a link");
        }
        text += known->second;
        at = reference + known->first.size();
    }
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
    entry.link = readWrittenAttribute(element.substr(value, linkEnd - value));
    entry.written = element;
    return entry;
}

}  // namespace

Feed readWrittenFeed(std::string_view text) {
    // The head is all that is parsed: it is short, and what an Add changes.
    const std::size_t firstEntry = text.find(kEntryStart);
    std::size_t at = firstEntry != std::string_view::npos
                         ? firstEntry
                         : text.size() - std::min(text.size(), kFeedEnd.size());
    Feed feed = readFeed(std::string(text.substr(0, at)).append(kFeedEnd));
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

#include "briefs/markUpBrief.h"

#include <cstring>
#include <string_view>

namespace tessaril {
namespace {

constexpr std::string_view kParagraphBreak = "</blockquote>\n\n<blockquote>";

// A carriage return takes the character after it along and is replaced by a
// paragraph break; the scan then steps over the next character without looking
// at it. So in a run of line breaks only the first, third, fifth... become
// breaks, and the others stay in the paragraph as CR LF.
std::string splitParagraphs(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    std::size_t index = 0;
    while (index < text.size()) {
        const void* found = std::memchr(text.data() + index, '\r', text.size() - index);
        const std::size_t carriageReturn =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                  : text.size();
        result.append(text.substr(index, carriageReturn - index));
        if (carriageReturn == text.size()) {
            break;
        }
        result.append(kParagraphBreak);
        const std::size_t unexamined = carriageReturn + 2;
        if (unexamined < text.size()) {
            result.push_back(text[unexamined]);
        }
        index = unexamined + 1;
    }
    return result;
}

}  // namespace

BriefFragments markUpBrief(const Brief& brief) {
    return {
        "<h1>" + brief.headline + "</h1>\n",
        "<h3>" + brief.byline + "</h3>\n\n",
        splitParagraphs("<blockquote>" + brief.story + "</blockquote>\n\n"),
    };
}

}  // namespace tessaril

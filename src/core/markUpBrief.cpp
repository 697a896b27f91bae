#include "core/markUpBrief.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessaril {
namespace {

constexpr std::string_view kParagraphBreak = "</blockquote>\n\n<blockquote>";
constexpr std::string_view kStoryOpening = "<blockquote>";
constexpr std::string_view kStoryClosing = "</blockquote>\n\n";

// A carriage return takes the character after it along and is replaced by a
// paragraph break; the scan then steps over the next character without looking
// at it. So in a run of line breaks only the first, third, fifth... become
// breaks, and the others stay in the paragraph as CR LF. The story goes
// between `opening` and `closing`; room is made once, as a long story would
// otherwise be copied and grown to several times its size.
std::string splitParagraphs(std::string_view opening, std::string_view text,
                            std::string_view closing) {
    // Counted from one to the next with memchr: a story has few, far apart.
    std::size_t carriageReturns = 0;
    for (const void* found = std::memchr(text.data(), '\r', text.size()); found != nullptr;
         ++carriageReturns) {
        const auto after =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1;
        found = std::memchr(text.data() + after, '\r', text.size() - after);
    }
    std::string result;
    result.reserve(opening.size() + text.size() + carriageReturns * kParagraphBreak.size() +
                   closing.size());
    result.append(opening);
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
        // At the end of the story, the characters taken along are the
        // closing's.
        const std::size_t unexamined = carriageReturn + 2;
        if (unexamined < text.size()) {
            result.push_back(text[unexamined]);
        } else if (unexamined - text.size() < closing.size()) {
            result.push_back(closing[unexamined - text.size()]);
        }
        index = unexamined + 1;
    }
    const std::size_t closingTaken = index > text.size() ? index - text.size() : 0;
    result.append(closing.substr(std::min(closingTaken, closing.size())));
    return result;
}

std::string bylineFragment(const Brief& brief) {
    return "<h3>" + brief.byline + "</h3>\n\n";
}

}  // namespace

BriefFragments markUpBrief(const Brief& brief) {
    return {
        "<h1>" + brief.headline + "</h1>\n",
        bylineFragment(brief),
        splitParagraphs(kStoryOpening, brief.story, kStoryClosing),
    };
}

std::string markUpBylineAndStory(const Brief& brief) {
    return splitParagraphs(bylineFragment(brief).append(kStoryOpening), brief.story, kStoryClosing);
}

}  // namespace tessaril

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
// between `opening` and `closing`, handed on as views of it between the
// breaks.
void splitParagraphs(std::string_view opening, std::string_view text, std::string_view closing,
                     const TextPieces& to) {
    const auto handOn = [&to](std::string_view piece) {
        if (!piece.empty()) {
            to(piece);
        }
    };
    handOn(opening);
    // The run being handed on starts at the character after the one taken
    // along, which is not looked at; the search goes on after it.
    std::size_t runStart = 0;
    // At the end of the story, the characters taken along are the closing's.
    std::size_t closingTaken = 0;
    for (std::size_t from = 0; from < text.size();) {
        // Found one after the other with memchr: a story has few, far apart.
        const void* found = std::memchr(text.data() + from, '\r', text.size() - from);
        if (found == nullptr) {
            break;
        }
        const auto carriageReturn =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        handOn(text.substr(runStart, carriageReturn - runStart));
        handOn(kParagraphBreak);
        runStart = std::min(carriageReturn + 2, text.size());
        closingTaken = carriageReturn + 2 - runStart;
        from = carriageReturn + 3;
    }
    handOn(text.substr(runStart));
    handOn(closing.substr(std::min(closingTaken, closing.size())));
}

// The pieces made one text, with room made once: a long story would otherwise
// be copied and grown to several times its size.
std::string splitParagraphs(std::string_view opening, std::string_view text,
                            std::string_view closing) {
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
    splitParagraphs(opening, text, closing,
                    [&result](std::string_view piece) { result.append(piece); });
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

void markUpStory(const Brief& brief, const TextPieces& to) {
    splitParagraphs(kStoryOpening, brief.story, kStoryClosing, to);
}

void markUpBylineAndStory(const Brief& brief, const TextPieces& to) {
    splitParagraphs(bylineFragment(brief).append(kStoryOpening), brief.story, kStoryClosing, to);
}

}  // namespace tessaril

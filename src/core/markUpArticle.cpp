/*
 * Builds the two HTML parts that a brief adds to a page: a contents entry and the article it links
 * to. The link finds its target only if both are given the same number. The article's markup is
 * made piece by piece, and the string form just collects those pieces.
 */
#include "core/markUpArticle.h"

#include <algorithm>

namespace tessaril {
namespace {

void paragraphs(std::string_view story, const TextPieces& to) {
    while (!story.empty()) {
        const std::size_t end = std::min(story.find_first_of("\r\n"), story.size());
        // For "a\r\n\r\nb", the second CR LF is found at 0 and only dropped, so the blank line
        // makes no empty paragraph between a and b.
        if (end > 0) {
            to("<p>");
            to(story.substr(0, end));
            to("</p>\n");
        }
        story.remove_prefix(end);
        if (story.starts_with("\r\n")) {
            story.remove_prefix(2);
        } else if (!story.empty()) {
            story.remove_prefix(1);
        }
    }
}

}  // namespace

std::string contentsEntry(const Brief& brief, std::string_view briefNumber, bool insideAList) {
    const std::string_view element = insideAList ? "li" : "p";
    std::string entry;
    entry.append("<").append(element).append("><a href=\"#B").append(briefNumber).append("\">");
    entry.append(brief.headline).append("</a></").append(element).append(">\n");
    return entry;
}

void article(const Brief& brief, std::string_view briefNumber, const TextPieces& to) {
    to("<article id=\"B");
    to(briefNumber);
    to("\">\n<h2>");
    to(brief.headline);
    to("</h2>\n");
    if (!brief.byline.empty()) {
        to("<p class=\"byline\">");
        to(brief.byline);
        to("</p>\n");
    }
    paragraphs(brief.story, to);
    to("</article>\n");
}

std::string article(const Brief& brief, std::string_view briefNumber) {
    std::string html;
    // With a three-digit number and a byline the fixed markup takes 64 bytes, and each paragraph 8
    // more, so 100 covers at least four paragraphs.
    html.reserve(brief.headline.size() + brief.byline.size() + brief.story.size() + 100);
    article(brief, briefNumber, [&html](std::string_view piece) { html.append(piece); });
    return html;
}

}  // namespace tessaril

#include "core/markUpArticle.h"

#include <algorithm>

namespace tessaril {
namespace {

void appendParagraphs(std::string& html, std::string_view story) {
    while (!story.empty()) {
        const std::size_t end = std::min(story.find_first_of("\r\n"), story.size());
        if (end > 0) {
            html.append("<p>").append(story.substr(0, end)).append("</p>\n");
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

std::string article(const Brief& brief, std::string_view briefNumber) {
    std::string html;
    html.reserve(brief.headline.size() + brief.byline.size() + brief.story.size() + 100);
    html.append("<article id=\"B").append(briefNumber).append("\">\n");
    html.append("<h2>").append(brief.headline).append("</h2>\n");
    if (!brief.byline.empty()) {
        html.append("<p class=\"byline\">").append(brief.byline).append("</p>\n");
    }
    appendParagraphs(html, brief.story);
    html.append("</article>\n");
    return html;
}

}  // namespace tessaril

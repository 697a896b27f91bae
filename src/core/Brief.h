#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// One brief as it was typed. A line break in the story is CR LF.
struct Brief {
    std::string headline;
    std::string byline;
    std::string story;

    [[nodiscard]] bool isEmpty() const {
        return headline.empty() && byline.empty() && story.empty();
    }
};

// A brief read where its bytes are held by something else, such as the file
// an Add kept it in: a long story is not copied to be handed on. Valid while
// that holder lives.
struct BriefView {
    std::string_view headline;
    std::string_view byline;
    std::string_view story;

    BriefView() = default;
    BriefView(std::string_view headlineText, std::string_view bylineText,
              std::string_view storyText)
        : headline(headlineText), byline(bylineText), story(storyText) {}
    // Not explicit: a brief passes wherever its view is taken.
    BriefView(const Brief& brief)
        : headline(brief.headline), byline(brief.byline), story(brief.story) {}

    [[nodiscard]] Brief copied() const {
        return {std::string(headline), std::string(byline), std::string(story)};
    }
};

}  // namespace tessaril

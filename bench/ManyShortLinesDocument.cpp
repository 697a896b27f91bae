#include "ManyShortLinesDocument.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "SampleBriefs.h"

namespace tessaril {
namespace {

constexpr std::string_view kHead =
    "<html>\n<head>\n<title>Club news</title>\n</head>\n<body>\n"
    "<!-- 000 DO NOT EDIT THIS LINE! -->\n<!-- 000 DO NOT EDIT THIS LINE! -->\n";
constexpr std::string_view kFoot = "</body>\n</html>\n";

// The lines of one brief's text as a hand-made page has them: a heading, the
// byline, and each paragraph on a line of its own.
void appendSection(std::string& chunk, const Brief& brief) {
    chunk.append("<h2>").append(brief.headline).append("</h2>\n");
    chunk.append("<p class=\"byline\">").append(brief.byline).append("</p>\n");
    std::string_view story = brief.story;
    while (!story.empty()) {
        const std::size_t end = std::min(story.find("\r\n"), story.size());
        if (end > 0) {
            chunk.append("<p>").append(story.substr(0, end)).append("</p>\n");
        }
        story.remove_prefix(std::min(end + 2, story.size()));
    }
}

std::uint64_t bytesOnDisk(std::string_view text) {
    return text.size() + static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void ManyShortLinesDocument::write(std::uint64_t bytes, DocumentSink& output) {
    constexpr std::size_t kChunkSize = 1 << 16;
    std::string chunk(kHead);
    std::uint64_t written = bytesOnDisk(kHead) + bytesOnDisk(kFoot);
    for (std::size_t index = 0; written < bytes; ++index) {
        const std::size_t before = chunk.size();
        appendSection(chunk, SampleBriefs::typed(index));
        written += bytesOnDisk(std::string_view(chunk).substr(before));
        if (chunk.size() >= kChunkSize) {
            output.insert(chunk);
            chunk.clear();
        }
    }
    chunk.append(kFoot);
    output.insert(chunk);
}

}  // namespace tessaril

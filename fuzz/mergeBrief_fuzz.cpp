// Arbitrary fields and documents through markUpBrief and mergeBrief. Besides
// not crashing (under ASan and UBSan), the new document must keep its shape:
// the head and foot lines, every carried-over line and every renumbered marker
// line in their old order, the new link just before the first marker line, the
// new body just before the second, or the first-brief layout at the end. Lines
// read in pieces of any size make the same document.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "briefs/MarkerLine.h"
#include "briefs/MemoryDocument.h"
#include "briefs/markUpBrief.h"
#include "briefs/mergeBrief.h"

namespace {

using tessaril::isHeadOrFootLine;
using tessaril::MarkerLine::matches;
using tessaril::MarkerLine::nextBriefNumber;

void require(bool condition, std::string_view what) {
    if (!condition) {
        std::cerr << "broken: " << what << '\n';
        std::abort();
    }
}

class Output {
public:
    explicit Output(std::string_view text) : text_(text) {}

    // Finds `part` at or after where the last one ended.
    void expectNext(std::string_view part, std::string_view what) {
        const std::size_t at = text_.find(part, position_);
        require(at != std::string_view::npos, what);
        position_ = at + part.size();
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool everyCarriageReturnEndsALine(std::string_view text) {
    for (std::size_t at = text.find('\r'); at != std::string_view::npos;
         at = text.find('\r', at + 1)) {
        if (at + 1 == text.size() || text[at + 1] != '\n') {
            return false;
        }
    }
    return true;
}

void checkMarkUp(std::string_view headline, std::string_view byline, std::string_view story,
                 const std::string& headlineFragment, const std::string& bylineFragment,
                 const std::string& storyFragment) {
    require(headlineFragment == "<h1>" + std::string(headline) + "</h1>\n", "headline fragment");
    require(bylineFragment == "<h3>" + std::string(byline) + "</h3>\n\n", "byline fragment");
    require(storyFragment.starts_with("<blockquote>"), "story fragment");
    // A line break from the window is CR LF; a lone CR takes a character of
    // the closing tag along, as the paragraph rule says.
    if (everyCarriageReturnEndsALine(story)) {
        require(storyFragment.ends_with("</blockquote>\n\n"), "story fragment's end");
    }
    if (story.find('\r') == std::string_view::npos) {
        require(storyFragment == "<blockquote>" + std::string(story) + "</blockquote>\n\n",
                "story without line breaks");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto pieceSize = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::string typedHeadline = input.ConsumeRandomLengthString(256);
    const std::string typedByline = input.ConsumeRandomLengthString(256);
    const std::string typedStory = input.ConsumeRandomLengthString(4096);
    const std::string document = input.ConsumeRemainingBytesAsString();

    const tessaril::Brief brief{typedHeadline, typedByline, typedStory};
    const tessaril::BriefFragments fragments = tessaril::markUpBrief(brief);
    const std::string& headline = fragments.headline;
    const std::string& byline = fragments.byline;
    const std::string& story = fragments.story;
    checkMarkUp(typedHeadline, typedByline, typedStory, headline, byline, story);

    tessaril::StringLineSource source(document);
    tessaril::StringSink sink;
    tessaril::mergeBrief(source, sink, brief);
    const std::string_view merged = sink.text();

    tessaril::StringLineSource pieces(document, pieceSize);
    tessaril::StringSink piecesSink;
    tessaril::mergeBrief(pieces, piecesSink, brief);
    require(piecesSink.text() == merged, "the same document from lines read in pieces");

    require(merged.starts_with("<link rel>\n<body>\n\n"), "head lines");
    require(merged.ends_with("</body>"), "foot line");

    Output output(merged);
    output.expectNext("<link rel>\n<body>\n\n", "head");
    tessaril::StringLineSource lines(document);
    int markerCount = 0;
    for (tessaril::LinePiece piece; lines.readPiece(piece);) {
        const std::string_view line = piece.text;
        if (matches(line)) {
            const std::string number = nextBriefNumber(line);
            const std::string marker = tessaril::MarkerLine::write(number);
            ++markerCount;
            if (markerCount == 1) {
                output.expectNext(
                    "\n<a href=\"#B" + number + "\">" + typedHeadline + "</a><br>\n" + marker,
                    "new link before the first marker line");
            } else if (markerCount == 2) {
                output.expectNext("<hr>\n\n<a name=\"B" + number + "\"></a>\n" + headline + byline +
                                      story + marker,
                                  "new body before the second marker line");
            } else {
                output.expectNext(marker, "later marker line renumbered");
            }
        } else if (!line.empty() && !isHeadOrFootLine(line)) {
            output.expectNext(line, "carried-over line in its place");
        }
    }
    if (markerCount == 0) {
        const std::string marker = tessaril::MarkerLine::write("000");
        require(merged.ends_with("<a href=\"#B000\">" + typedHeadline + "</a><br>\n\n" + marker +
                                 "\n<a name=\"B000\"></a>\n\n" + headline + byline + story +
                                 "\n\n" + marker + "</body>"),
                "first-brief layout at the end");
    }
    output.expectNext("</body>", "foot after everything");
    return 0;
}

// Arbitrary fields and documents through markUpBrief and mergeBrief. Besides
// not crashing (under ASan and UBSan), the new document must keep its shape:
// the head and foot lines, with the charset line exactly when the rest of the
// document is UTF-8 and declares no character set (judged here on its own, from
// the whole document), every carried-over line and every renumbered marker line
// in their old order, the new link just before the first marker line, the new
// body just before the second, or the first-brief layout at the end. Lines read
// in pieces of any size make the same document.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Oracle.h"
#include "core/DocumentStore.h"
#include "core/MarkerLine.h"
#include "core/markUpBrief.h"
#include "core/mergeBrief.h"
#include "support/MemoryDocument.h"

namespace {

using fuzzing::require;

using tessaril::isHeadOrFootLine;
using tessaril::MarkerLine::matches;
using tessaril::MarkerLine::nextBriefNumber;

constexpr std::string_view kCharsetLine = "<meta charset=\"utf-8\">";
constexpr std::string_view kHead = "<link rel>\n<body>\n\n";
constexpr std::string_view kHeadWithCharsetLine =
    "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n";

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

bool isUtf8(std::string_view text) {
    return fuzzing::codePointsOf(text).has_value();
}

// Tag by tag: a "<" that opens a tag runs to the next ">" (or the end).
bool declaresCharset(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const auto opensTag = [](char c) {
        return (c >= 'a' && c <= 'z') || c == '/' || c == '!' || c == '?';
    };
    for (std::size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at)) {
        if (at + 1 < lower.size() && !opensTag(lower[at + 1])) {
            ++at;
            continue;
        }
        const std::size_t end = lower.find('>', at);
        const std::string_view tag = std::string_view(lower).substr(at, end - at);
        const bool isMeta = tag.size() > 5 && tag.starts_with("<meta") &&
                            std::string_view(" \t\n\r\f/").find(tag[5]) != std::string_view::npos;
        const auto has = [&](std::string_view word) {
            return tag.find(word) != std::string_view::npos;
        };
        if (isMeta && (has("charset") || (has("http-equiv") && has("content-type")))) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return false;
}

// The head, and the document as it would be without the charset line.
void checkHead(std::string_view merged) {
    const bool withCharsetLine = merged.starts_with(kHeadWithCharsetLine);
    require(withCharsetLine || merged.starts_with(kHead), "head lines");
    std::string rest(merged);
    if (withCharsetLine) {
        rest.erase(std::string_view("<link rel>\n").size(), kCharsetLine.size() + 1);
    }
    require(withCharsetLine == (isUtf8(rest) && !declaresCharset(rest)),
            "the charset line exactly when all is UTF-8 and nothing declares a charset");
}

// Text outside tags that is not white space, or a marker line's text.
bool holdsPageText(std::string_view line) {
    if (line.find(" DO NOT EDIT THIS LINE! -->") != std::string_view::npos) {
        return true;
    }
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t open = std::min(line.find('<', at), line.size());
        if (line.substr(at, open - at).find_first_not_of(" \t\r\f\v") != std::string_view::npos) {
            return true;
        }
        at = std::min(line.find('>', open), line.size() - 1) + 1;
    }
    return false;
}

// Whether the merge must refuse `document`: it would drop page text with a
// head or foot line, or it has one marker line, which places a link only.
bool mustBeRefused(std::string_view document) {
    tessaril::StringLineSource lines(document);
    int markerCount = 0;
    bool dropsPageText = false;
    for (tessaril::LinePiece piece; lines.readPiece(piece);) {
        if (matches(piece.text)) {
            ++markerCount;
        } else if (isHeadOrFootLine(piece.text) && holdsPageText(piece.text)) {
            dropsPageText = true;
        }
    }
    return dropsPageText || markerCount == 1;
}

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

    const bool refusal = mustBeRefused(document);
    tessaril::StringLineSource source(document);
    tessaril::StringSink sink;
    tessaril::StringLineSource pieces(document, pieceSize);
    tessaril::StringSink piecesSink;
    try {
        tessaril::mergeBrief(source, sink, brief);
        tessaril::mergeBrief(pieces, piecesSink, brief);
        require(!refusal, "a document that keeps no place for the brief or drops text refused");
    } catch (const tessaril::DocumentRefused&) {
        require(refusal, "only such a document refused");
        require(sink.text().empty() && piecesSink.text().empty(), "nothing written when refused");
        return 0;
    }
    const std::string_view merged = sink.text();
    require(piecesSink.text() == merged, "the same document from lines read in pieces");

    checkHead(merged);
    require(merged.ends_with("</body>"), "foot line");

    Output output(merged);
    output.expectNext(merged.starts_with(kHead) ? kHead : kHeadWithCharsetLine, "head");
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
        } else if (!line.empty() && !isHeadOrFootLine(line) && line != kCharsetLine) {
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

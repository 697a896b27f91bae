#include "briefs/BriefsDocument.h"

#include <string>
#include <string_view>

#include "briefs/LineBuffer.h"
#include "briefs/LineReader.h"
#include "briefs/MarkerLine.h"

namespace tessaril {
namespace {

constexpr std::string_view kFirstBriefNumber = "000";

// The headline as typed: the fragment without "<h1>" and "</h1>\n".
std::string_view headlineText(std::string_view headlineFragment) {
    constexpr std::size_t kMarkupLength = 10;
    if (headlineFragment.size() < kMarkupLength) {
        return {};
    }
    return headlineFragment.substr(4, headlineFragment.size() - kMarkupLength);
}

std::string contentsLink(std::string_view briefNumber, std::string_view headline,
                         std::string_view ending) {
    std::string link;
    link.append("<a href=\"#B").append(briefNumber).append("\">");
    link.append(headline).append("</a>").append(ending);
    return link;
}

std::string anchorLine(std::string_view briefNumber, std::string_view ending) {
    std::string line;
    line.append("<a name=\"B").append(briefNumber).append("\"></a>").append(ending);
    return line;
}

// Lines that the merge writes itself, so any old copy of them is dropped.
bool isHeadOrFootLine(std::string_view line) {
    return line.starts_with("</body>") || line.starts_with("<link") || line.starts_with("<body>");
}

// A document without marker lines: the first brief and both marker lines.
void appendFirstBriefLayout(LineBuffer& buffer, const BriefFragments& fragments) {
    const std::string marker = MarkerLine::write(kFirstBriefNumber);
    buffer.append(contentsLink(kFirstBriefNumber, headlineText(fragments.headline), "\n\n"));
    buffer.append(marker + "\n");
    buffer.append(anchorLine(kFirstBriefNumber, "\n\n"));
    buffer.append(fragments.headline);
    buffer.append(fragments.byline);
    buffer.append(std::string(fragments.story) + "\n\n");
    buffer.append(marker);
}

}  // namespace

void BriefsDocument::mergeBrief(LineSource& document, TextSink& output,
                                const BriefFragments& fragments) {
    LineBuffer buffer(output);
    buffer.append("<link rel>\n");
    buffer.append("<body>\n\n");

    // Seven bytes tell every kind of line apart ("</body>" is the longest
    // prefix looked for); the rest of a carried-over line goes straight on.
    constexpr std::size_t kDecidingLength = 7;
    LineReader lines(document, kDecidingLength);
    int markerCount = 0;
    while (lines.nextLine()) {
        std::string_view line = lines.start();
        if (MarkerLine::matches(line)) {
            while (!lines.startIsWholeLine() && line.size() < MarkerLine::lengthToRead(line)) {
                line = lines.extendStart(MarkerLine::lengthToRead(line));
            }
            const std::string briefNumber = MarkerLine::nextBriefNumber(line);
            ++markerCount;
            if (markerCount == 1) {
                buffer.append("\n");
                buffer.append(
                    contentsLink(briefNumber, headlineText(fragments.headline), "<br>\n"));
            } else if (markerCount == 2) {
                buffer.append("<hr>\n\n");
                buffer.append(anchorLine(briefNumber, "\n"));
                buffer.append(fragments.headline);
                buffer.append(fragments.byline);
                buffer.append(fragments.story);
            }
            buffer.append(MarkerLine::write(briefNumber));
        } else if (line.empty()) {
            // A blank line ends the entry before it; as an entry of its own it
            // is empty, so it adds nothing more to the document.
            buffer.extendLast();
        } else if (!isHeadOrFootLine(line)) {
            buffer.append(line);
            for (std::string_view piece; lines.readRest(piece);) {
                buffer.continueLast(piece);
            }
        }
    }
    if (markerCount == 0) {
        appendFirstBriefLayout(buffer, fragments);
    }
    buffer.append("</body>");
}

}  // namespace tessaril

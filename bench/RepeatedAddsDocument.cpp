#include "RepeatedAddsDocument.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/markUpBrief.h"

namespace tessaril {
namespace {

std::string briefNumber(std::size_t index) {
    std::string number = std::to_string(index);
    if (number.size() < 3) {
        number.insert(0, 3 - number.size(), '0');
    }
    return number;
}

std::string markerLine(std::size_t index) {
    return "<!-- " + briefNumber(index) + " DO NOT EDIT THIS LINE! -->\n";
}

// Text as a merge wrote it, after `merges` later merges have each taken one
// line end from every run of line ends in it.
void appendAged(std::string& output, std::string_view text, std::size_t merges) {
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t runStart = text.find('\n', index);
        if (runStart == std::string_view::npos) {
            output.append(text.substr(index));
            return;
        }
        output.append(text.substr(index, runStart - index));
        const std::size_t runEnd = std::min(text.find_first_not_of('\n', runStart), text.size());
        const std::size_t run = runEnd - runStart;
        output.append(run > merges ? run - merges : 0, '\n');
        index = runEnd;
    }
}

// The first brief's link has two line ends. Every later merge
// takes one line end from each run, but also puts one back after the newest
// carried-over link before adding its own; so a run keeps its length for one
// merge more than other text does.
void appendContentsLink(std::string& output, std::size_t index, std::size_t briefCount,
                        std::string_view headline) {
    output.append("<a href=\"#B").append(briefNumber(index)).append("\">");
    output.append(headline);
    output.append("</a><br>");
    const std::size_t written = index == 0 ? 2 : 1;
    const std::size_t merges = briefCount - 1 - index;
    const std::size_t taken = merges == 0 ? 0 : merges - 1;
    output.append(written > taken ? written - taken : 0, '\n');
}

// A brief's body as its own merge wrote it.
std::string freshBody(std::size_t index, const Brief& typed) {
    const BriefFragments brief = markUpBrief(typed);
    std::string body;
    const std::string anchor = "<a name=\"B" + briefNumber(index) + "\"></a>";
    if (index == 0) {
        body.append(anchor).append("\n\n");
        body.append(brief.headline).append(brief.byline).append(brief.story).append("\n\n");
    } else {
        body.append("<hr>\n\n").append(anchor).append("\n");
        body.append(brief.headline).append(brief.byline).append(brief.story);
    }
    return body;
}

}  // namespace

void RepeatedAddsDocument::write(std::size_t briefCount, const Briefs& briefs,
                                 DocumentSink& output) {
    if (briefCount == 0) {
        return;  // a new, empty document
    }
    constexpr std::size_t kChunkSize = 1 << 16;
    std::string chunk;
    const auto flushChunk = [&](bool always) {
        if (always || chunk.size() >= kChunkSize) {
            output.insert(chunk);
            chunk.clear();
        }
    };

    // Each Add puts one more blank line after "<body>".
    chunk.append("<link rel>\n<meta charset=\"utf-8\">\n<body>\n").append(briefCount, '\n');
    for (std::size_t index = 0; index < briefCount; ++index) {
        appendContentsLink(chunk, index, briefCount, briefs(index).headline);
        flushChunk(false);
    }
    chunk.append(markerLine(briefCount - 1)).append("\n");
    for (std::size_t index = 0; index < briefCount; ++index) {
        appendAged(chunk, freshBody(index, briefs(index)), briefCount - 1 - index);
        flushChunk(false);
    }
    chunk.append(markerLine(briefCount - 1)).append("</body>");
    flushChunk(true);
}

std::size_t RepeatedAddsDocument::briefCountForSize(std::uint64_t bytes) {
    // Measured on a small document; all but its newest few briefs have their
    // final size already.
    class DiskBytes : public DocumentSink {
    public:
        void insert(std::string_view text) override {
            count +=
                text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        }
        void carryOver(std::string_view bytes) override { count += bytes.size(); }
        void startOver() override { count = 0; }
        std::uint64_t count = 0;
    };
    constexpr std::size_t kSampleCount = 1000;
    DiskBytes sample;
    write(kSampleCount, SampleBriefs::typed, sample);
    return static_cast<std::size_t>(
        std::max<std::uint64_t>(1, bytes * kSampleCount / sample.count));
}

}  // namespace tessaril

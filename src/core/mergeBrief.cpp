#include "core/mergeBrief.h"

#include <array>
#include <string>
#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentStore.h"
#include "core/DroppedLineCheck.h"
#include "core/LineReader.h"
#include "core/MarkerLine.h"
#include "core/markUpBrief.h"

namespace tessaril {
namespace {

constexpr std::string_view kFirstBriefNumber = "000";
constexpr std::string_view kCharsetLine = "<meta charset=\"utf-8\">";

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

std::string headLines(bool withCharsetLine, std::string_view feedLink) {
    std::string head = "<link rel>\n";
    if (withCharsetLine) {
        head.append(kCharsetLine).append("\n");
    }
    if (!feedLink.empty()) {
        head.append("<link rel=\"alternate\" type=\"application/atom+xml\" href=\"")
            .append(feedLink)
            .append("\">\n");
    }
    return head + "<body>\n\n";
}

// Only the whole line, byte for byte: anything more is the page's own text.
bool isOldCharsetLine(LineReader& lines) {
    if (!lines.start().starts_with("<meta")) {
        return false;
    }
    const std::string_view line = lines.extendStart(kCharsetLine.size() + 1);
    return lines.startIsWholeLine() && line == kCharsetLine;
}

// A head or foot line is written anew, so the old one goes: only if nothing
// of the page would go with it.
void requireOnlyTags(LineReader& lines) {
    DroppedLineCheck check;
    check.add(lines.start());
    for (LinePiece piece; check.onlyTags() && lines.readRest(piece);) {
        check.add(piece.text);
    }
    if (!check.onlyTags()) {
        throw DocumentRefused(
            "a line that every Add writes anew (one that starts with <link, <body> or </body>) "
            "holds text of the page, which the Add would drop");
    }
}

// Texts that the merge puts in at one place, in order: an opening, the
// brief's body (its headline, byline and story) where it goes there, and a
// closing.
struct Insertion {
    std::string opening;
    bool withBody = false;
    std::string closing;

    [[nodiscard]] std::array<std::string_view, 5> texts(const BriefFragments& fragments) const {
        if (!withBody) {
            return {opening, {}, {}, {}, closing};
        }
        return {opening, fragments.headline, fragments.byline, fragments.story, closing};
    }
};

// The marker line at the start of `lines`, read far enough to tell its number.
std::string_view markerLineStart(LineReader& lines) {
    std::string_view line = lines.start();
    while (!lines.startIsWholeLine() && line.size() < MarkerLine::lengthToRead(line)) {
        line = lines.extendStart(MarkerLine::lengthToRead(line));
    }
    return line;
}

// The new brief's link before the first marker line, its body before the
// second, and the marker line itself renumbered.
Insertion atMarkerLine(int markerCount, const std::string& briefNumber, const Brief& brief) {
    Insertion insertion;
    if (markerCount == 1) {
        insertion.opening = "\n" + contentsLink(briefNumber, brief.headline, "<br>\n");
    } else if (markerCount == 2) {
        insertion.opening = "<hr>\n\n" + anchorLine(briefNumber, "\n");
        insertion.withBody = true;
    }
    insertion.closing = MarkerLine::write(briefNumber);
    return insertion;
}

// The foot; a document without marker lines gets the first brief and both
// marker lines before it.
Insertion atTheEnd(int markerCount, const Brief& brief) {
    Insertion insertion;
    if (markerCount == 0) {
        const std::string marker = MarkerLine::write(kFirstBriefNumber);
        insertion.opening = contentsLink(kFirstBriefNumber, brief.headline, "<br>\n\n") + marker +
                            "\n" + anchorLine(kFirstBriefNumber, "\n\n");
        insertion.withBody = true;
        insertion.closing = "\n\n" + marker;
    }
    insertion.closing.append("</body>");
    return insertion;
}

// Most lines of a page are carried over, and most of those tell so by their
// first two bytes: every other kind of line starts "<!", "</", "<l", "<b" or
// "<m", or is blank.
bool isPlainlyCarriedOver(std::string_view line) {
    if (line.empty()) {
        return false;
    }
    if (line.front() != '<') {
        return true;
    }
    if (line.size() < 2) {
        return false;
    }
    switch (line[1]) {
        case '!':
        case '/':
        case 'l':
        case 'b':
        case 'm':
            return false;
        default:
            return true;
    }
}

// All of the new document after its head lines, shown to `decision` as it
// goes if there is one; returns the new brief's number. Every text goes to
// the sink from here, so that a write is never more than one call away.
std::string writeBody(LineSource& oldDocument, DocumentSink& newDocument,
                      CharsetLineDecision* decision, const Brief& brief,
                      const BriefFragments& fragments) {
    // Seven bytes tell every kind of line apart ("</body>" is the longest
    // prefix looked for); the rest of a carried-over line goes straight on.
    constexpr std::size_t kDecidingLength = 7;
    LineReader lines(oldDocument, kDecidingLength);
    int markerCount = 0;
    std::string briefNumber(kFirstBriefNumber);
    while (lines.nextLine()) {
        const std::string_view line = lines.start();
        // Most lines are told by their first two bytes; the rest are looked at
        // kind by kind.
        if (!isPlainlyCarriedOver(line)) {
            if (MarkerLine::matches(line)) {
                briefNumber = MarkerLine::nextBriefNumber(markerLineStart(lines));
                const Insertion insertion = atMarkerLine(++markerCount, briefNumber, brief);
                for (const std::string_view text : insertion.texts(fragments)) {
                    newDocument.insert(text);
                    if (decision != nullptr) {
                        decision->watch(text);
                    }
                }
                continue;
            }
            if (line.empty()) {
                // A blank line ends the line before it and adds nothing of its own.
                newDocument.insert("\n");
                if (decision != nullptr) {
                    decision->watch("\n");
                }
                continue;
            }
            if (isHeadOrFootLine(line)) {
                requireOnlyTags(lines);
                continue;
            }
            if (isOldCharsetLine(lines)) {
                continue;
            }
        }
        // Carried over without its line end, so it runs into the next line.
        // Most lines are short and come whole, in one call of the sink.
        std::string_view run = lines.start();
        for (LinePiece piece;; run = piece.text) {
            newDocument.carryOver(run);
            if (decision != nullptr) {
                decision->watch(run);
            }
            // A whole line has no rest; a long one goes on piece by piece.
            if (lines.startIsWholeLine() || !lines.readRest(piece)) {
                break;
            }
        }
    }
    if (markerCount == 1) {
        throw DocumentRefused(
            "it has one marker line where an Add needs two: the brief's body would have no place");
    }
    const Insertion end = atTheEnd(markerCount, brief);
    for (const std::string_view text : end.texts(fragments)) {
        newDocument.insert(text);
        if (decision != nullptr) {
            decision->watch(text);
        }
    }
    return briefNumber;
}

// The head that a document had is nearly always the head it gets: a page that
// an Add wrote (its first line "<link rel>") keeps its charset line or goes on
// without one, and a page made by hand is most often all UTF-8 and declares
// nothing. Reads the first lines only, and goes back to the start.
bool expectsCharsetLine(LineSource& oldDocument) {
    LineReader lines(oldDocument, kCharsetLine.size() + 1);
    bool expected = true;
    if (lines.nextLine() && lines.startIsWholeLine() && lines.start() == "<link rel>") {
        expected = lines.nextLine() && isOldCharsetLine(lines);
    }
    oldDocument.rewind();
    return expected;
}

}  // namespace

bool isHeadOrFootLine(std::string_view line) {
    return line.starts_with("</body>") || line.starts_with("<link") || line.starts_with("<body>");
}

// The charset line stands first but depends on all of the new document: the
// merge writes the head the document is expected to get, and the decision
// watches the rest go by; only a wrong guess writes it all again.
std::string mergeBrief(LineSource& oldDocument, DocumentSink& newDocument, const Brief& brief,
                       std::string_view feedLink) {
    const BriefFragments fragments = markUpBrief(brief);
    const bool guessed = expectsCharsetLine(oldDocument);
    CharsetLineDecision decision;
    decision.watch(headLines(false, feedLink));
    newDocument.insert(headLines(guessed, feedLink));
    std::string briefNumber;
    try {
        briefNumber = writeBody(oldDocument, newDocument, &decision, brief, fragments);
    } catch (const DocumentRefused&) {
        newDocument.startOver();
        throw;
    }
    if (decision.declaresUtf8() == guessed) {
        return briefNumber;
    }
    newDocument.startOver();
    oldDocument.rewind();
    newDocument.insert(headLines(decision.declaresUtf8(), feedLink));
    return writeBody(oldDocument, newDocument, nullptr, brief, fragments);
}

}  // namespace tessaril

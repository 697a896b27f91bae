#include "core/mergeBrief.h"

#include <string>
#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentStore.h"
#include "core/DroppedLineCheck.h"
#include "core/LineReader.h"
#include "core/MarkerLine.h"
#include "core/WatchedSink.h"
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

// Carried over without its line end, so it runs into the next line. Most
// lines are short and come whole, in one call of the sink.
template <typename Sink>
void carryOverLine(LineReader& lines, Sink& newDocument) {
    newDocument.carryOver(lines.start());
    if (lines.startIsWholeLine()) {
        return;
    }
    for (LinePiece piece; lines.readRest(piece);) {
        newDocument.carryOver(piece.text);
    }
}

// The new brief's link before the first marker line, its body before the
// second, and the marker line itself renumbered.
template <typename Sink>
std::string insertAtMarkerLine(LineReader& lines, int markerCount, Sink& newDocument,
                               const Brief& brief, const BriefFragments& fragments) {
    std::string_view line = lines.start();
    while (!lines.startIsWholeLine() && line.size() < MarkerLine::lengthToRead(line)) {
        line = lines.extendStart(MarkerLine::lengthToRead(line));
    }
    std::string briefNumber = MarkerLine::nextBriefNumber(line);
    if (markerCount == 1) {
        newDocument.insert("\n" + contentsLink(briefNumber, brief.headline, "<br>\n"));
    } else if (markerCount == 2) {
        newDocument.insert("<hr>\n\n" + anchorLine(briefNumber, "\n"));
        newDocument.insert(fragments.headline);
        newDocument.insert(fragments.byline);
        newDocument.insert(fragments.story);
    }
    newDocument.insert(MarkerLine::write(briefNumber));
    return briefNumber;
}

// A document without marker lines: the first brief and both marker lines.
template <typename Sink>
void insertFirstBriefLayout(Sink& newDocument, const Brief& brief,
                            const BriefFragments& fragments) {
    const std::string marker = MarkerLine::write(kFirstBriefNumber);
    newDocument.insert(contentsLink(kFirstBriefNumber, brief.headline, "<br>\n\n"));
    newDocument.insert(marker + "\n");
    newDocument.insert(anchorLine(kFirstBriefNumber, "\n\n"));
    newDocument.insert(fragments.headline);
    newDocument.insert(fragments.byline);
    newDocument.insert(fragments.story);
    newDocument.insert("\n\n");
    newDocument.insert(marker);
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

// All of the new document after its head lines; returns the new brief's number.
// Takes the sink's own type, so that the calls for each line go straight to it.
template <typename Sink>
std::string writeBody(LineSource& oldDocument, Sink& newDocument, const Brief& brief,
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
                briefNumber =
                    insertAtMarkerLine(lines, ++markerCount, newDocument, brief, fragments);
                continue;
            }
            if (line.empty()) {
                // A blank line ends the line before it and adds nothing of its own.
                newDocument.insert("\n");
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
        carryOverLine(lines, newDocument);
    }
    if (markerCount == 1) {
        throw DocumentRefused(
            "it has one marker line where an Add needs two: the brief's body would have no place");
    }
    if (markerCount == 0) {
        insertFirstBriefLayout(newDocument, brief, fragments);
    }
    newDocument.insert("</body>");
    return briefNumber;
}

std::string writeMerged(LineSource& oldDocument, DocumentSink& newDocument, const Brief& brief,
                        const BriefFragments& fragments, bool withCharsetLine,
                        std::string_view feedLink) {
    newDocument.insert(headLines(withCharsetLine, feedLink));
    return writeBody(oldDocument, newDocument, brief, fragments);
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
    WatchedSink watched(newDocument, decision);
    std::string briefNumber;
    try {
        briefNumber = writeBody(oldDocument, watched, brief, fragments);
    } catch (const DocumentRefused&) {
        newDocument.startOver();
        throw;
    }
    if (decision.declaresUtf8() == guessed) {
        return briefNumber;
    }
    newDocument.startOver();
    oldDocument.rewind();
    return writeMerged(oldDocument, newDocument, brief, fragments, decision.declaresUtf8(),
                       feedLink);
}

}  // namespace tessaril

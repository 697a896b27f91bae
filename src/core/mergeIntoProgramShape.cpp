#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/CarriedLines.h"
#include "core/DocumentStore.h"
#include "core/DroppedLineCheck.h"
#include "core/FootLine.h"
#include "core/GatheredPieces.h"
#include "core/LineReader.h"
#include "core/MarkerLine.h"
#include "core/MergePass.h"
#include "core/markUpBrief.h"
#include "core/mergeBrief.h"

namespace tessaril {
namespace {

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

// The charset line is not the decision's to watch: it is what it decides.
void writeHead(MergeOutput& newDocument, bool withCharsetLine, std::string_view feedLink) {
    newDocument.insert("<link rel>\n");
    if (withCharsetLine) {
        newDocument.insertCharsetLine(std::string(kCharsetLine) + "\n");
    }
    if (!feedLink.empty()) {
        newDocument.insert(feedLinkLine(feedLink) + "\n");
    }
    newDocument.insert("<body>\n\n");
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
// of the page would go with it, and no tag would be cut in two.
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
    if (check.endsInsideATag()) {
        throw DocumentRefused(
            "a line that every Add writes anew (one that starts with <link, <body> or </body>) "
            "holds a tag that goes on to the next line, which the Add would cut in two");
    }
}

// A foot line of end tags only, in any case and spacing ("</html>",
// "</BODY> </HTML>"), read whole if it may be one.
bool isFootLineOfEndTags(LineReader& lines) {
    if (!FootLine::mayStartOne(lines.start())) {
        return false;
    }
    const std::string_view line = lines.extendStart(FootLine::kLongest);
    return lines.startIsWholeLine() && line.size() <= FootLine::kLongest && FootLine::matches(line);
}

// Texts that the merge puts in at one place, in order: an opening, the
// brief's body (its headline, byline and story) where it goes there, and a
// closing. All of it takes the form that the page had shown when it began.
struct Insertion {
    bool readsAsUtf8 = true;
    std::string opening;
    bool withBody = false;
    std::string closing;
};

// The marker line at the start of `lines`, read far enough to tell its number.
std::string_view markerLineStart(LineReader& lines) {
    std::string_view line = lines.start();
    while (!lines.startIsWholeLine() && line.size() < MarkerLine::lengthToRead(line)) {
        line = lines.extendStart(MarkerLine::lengthToRead(line));
    }
    return line;
}

// The brief's body, in the form the page has shown so far. The story goes
// on in runs of its pieces, so that its markup is never held whole.
void writeBody(MergeOutput& newDocument, const Brief& brief, InsertedText& inserted,
               bool readsAsUtf8) {
    const BriefFragments fields = markUpBrief({brief.headline, brief.byline, {}});
    newDocument.insert(inserted.forPage(fields.headline, readsAsUtf8));
    newDocument.insert(inserted.forPage(fields.byline, readsAsUtf8));
    const TextPieces toDocument = [&newDocument](std::string_view text) {
        newDocument.insert(text);
    };
    GatheredPieces story(
        [&](std::string_view run) { inserted.forPage(run, readsAsUtf8, toDocument); });
    markUpStory(brief, [&story](std::string_view piece) { story.add(piece); });
    story.flush();
}

void write(MergeOutput& newDocument, const Insertion& insertion, const Brief& brief,
           InsertedText& inserted) {
    newDocument.insert(insertion.opening);
    if (insertion.withBody) {
        writeBody(newDocument, brief, inserted, insertion.readsAsUtf8);
    }
    newDocument.insert(insertion.closing);
}

// The new brief's link before the first marker line, its body before the
// second, and the marker line itself renumbered.
Insertion atMarkerLine(int markerCount, const std::string& briefNumber, const Brief& brief,
                       InsertedText& inserted, const MergeOutput& newDocument) {
    Insertion insertion;
    insertion.readsAsUtf8 = newDocument.readsAsUtf8();
    // Appended, not "\n" + text: GCC 12 warns of an overlap there that cannot
    // be (its bug 105329).
    if (markerCount == 1) {
        insertion.opening = "\n";
        insertion.opening.append(inserted.forPage(
            contentsLink(briefNumber, brief.headline, "<br>\n"), insertion.readsAsUtf8));
    } else if (markerCount == 2) {
        insertion.opening = "<hr>\n\n";
        insertion.opening.append(anchorLine(briefNumber, "\n"));
        insertion.withBody = true;
    }
    insertion.closing = MarkerLine::write(briefNumber);
    return insertion;
}

// The foot; a document without marker lines gets the first brief and both
// marker lines before it.
Insertion atTheEnd(int markerCount, const Brief& brief, InsertedText& inserted,
                   const MergeOutput& newDocument) {
    Insertion insertion;
    insertion.readsAsUtf8 = newDocument.readsAsUtf8();
    if (markerCount == 0) {
        const std::string marker = MarkerLine::write(kFirstBriefNumber);
        insertion.opening =
            inserted.forPage(contentsLink(kFirstBriefNumber, brief.headline, "<br>\n\n"),
                             insertion.readsAsUtf8) +
            marker + "\n" + anchorLine(kFirstBriefNumber, "\n\n");
        insertion.withBody = true;
        insertion.closing = "\n\n" + marker;
    }
    insertion.closing.append("</body>");
    return insertion;
}

// The line end between two carried-over lines, where it stays.
void joinLine(MergeOutput& newDocument, const Join& join, char firstByte) {
    if (join.runningOn && !runTogether(join.lastByte, firstByte)) {
        newDocument.insert("\n");
    }
}

// The plainly carried-over lines that the reader has at hand after the
// current one, carried over together: short ones joined in the sink's own
// buffer (or in `joined`), long ones as they stand, and the line ends that
// stay between them. Most of a page goes this way, in a few calls of the sink.
void carryOverPlainLines(LineReader& lines, MergeOutput& newDocument, Join& join,
                         std::span<char> joined) {
    WholeLines ahead = lines.wholeLinesAhead();
    std::size_t taken = 0;
    const auto take = [&](std::size_t bytes) {
        ahead.bytes.remove_prefix(bytes);
        taken += bytes;
    };
    for (;;) {
        // Joined straight into the sink's buffer where it has room for a
        // line; else in `joined`, and where the sink's buffer is nearly full,
        // only a few lines, to fill it.
        const std::span<char> room = newDocument.room();
        const bool inRoom = room.size() >= kLongestJoined + kJoinSlack;
        const JoinedLines run =
            joinPlainLines(ahead, join,
                           inRoom         ? room
                           : room.empty() ? joined
                                          : joined.first(2 * (kLongestJoined + kJoinSlack)));
        if (run.written > 0 && inRoom) {
            newDocument.carriedOverInRoom(run.written);
        } else if (run.written > 0) {
            newDocument.carryOver({joined.data(), run.written});
        }
        take(run.taken);
        switch (run.stop) {
            case JoinedLines::Stop::LineEndStays:
                newDocument.insert("\n");
                join.runningOn = false;  // the next line goes on after the line end
                break;
            case JoinedLines::Stop::LongLine:
                newDocument.carryOver(run.longLine);
                take(run.longLineTaken);
                break;
            case JoinedLines::Stop::Full:
                break;
            case JoinedLines::Stop::End:
            case JoinedLines::Stop::NotPlain:
                lines.skipAhead(taken);
                return;
        }
    }
}

}  // namespace

std::string feedLinkLine(std::string_view feedLink) {
    std::string line = "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"";
    return line.append(feedLink).append("\">");
}

MergePass mergeIntoProgramShape(LineSource& oldDocument, MergeOutput& newDocument,
                                const Brief& brief, InsertedText& inserted, bool withCharsetLine,
                                std::string_view feedLink) {
    writeHead(newDocument, withCharsetLine, feedLink);
    // Seven bytes tell every kind of line apart ("</body>" is the longest
    // prefix looked for); the rest of a carried-over line goes straight on.
    constexpr std::size_t kDecidingLength = 7;
    LineReader lines(oldDocument, kDecidingLength);
    int markerCount = 0;
    std::string briefNumber(kFirstBriefNumber);
    Join join;
    // Room for a run of short lines joined where the sink has none of its
    // own: at least a few lines' worth. Not cleared first: a page of long
    // lines, or a sink with room, never touches most of it.
    constexpr std::size_t kJoinedRoom = 64 << 10;
    const auto joined = std::make_unique_for_overwrite<char[]>(kJoinedRoom);
    for (;;) {
        carryOverPlainLines(lines, newDocument, join, {joined.get(), kJoinedRoom});
        if (!lines.nextLine()) {
            break;
        }
        const std::string_view line = lines.start();
        // Most lines are told by their first two bytes; the rest are looked at
        // kind by kind.
        if (!isPlainlyCarriedOver(line)) {
            if (MarkerLine::matches(line)) {
                briefNumber = MarkerLine::nextBriefNumber(markerLineStart(lines));
                write(newDocument,
                      atMarkerLine(++markerCount, briefNumber, brief, inserted, newDocument), brief,
                      inserted);
                join.runningOn = false;
                continue;
            }
            if (line.empty()) {
                // A blank line ends the line before it and adds nothing of its own.
                newDocument.insert("\n");
                join.runningOn = false;
                continue;
            }
            if (isHeadOrFootLine(line)) {
                requireOnlyTags(lines);
                continue;
            }
            if (isOldCharsetLine(lines) || isFootLineOfEndTags(lines)) {
                continue;
            }
        }
        joinLine(newDocument, join, lines.start().front());
        join.runningOn = true;
        // Carried over without its line end, so it runs into the next line.
        // Most lines are short and come whole, in one call of the sink.
        std::string_view run = lines.start();
        for (LinePiece piece;; run = piece.text) {
            newDocument.carryOver(run);
            if (!run.empty()) {
                join.lastByte = run.back();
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
    write(newDocument, atTheEnd(markerCount, brief, inserted, newDocument), brief, inserted);
    return {briefNumber, true, withCharsetLine};
}

bool isHeadOrFootLine(std::string_view line) {
    return line.starts_with("</body>") || line.starts_with("<link") || line.starts_with("<body>");
}

}  // namespace tessaril

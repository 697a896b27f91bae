#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DocumentStore.h"
#include "core/GatheredPieces.h"
#include "core/LineReader.h"
#include "core/MarkerLine.h"
#include "core/MergePass.h"
#include "core/OpenListScan.h"
#include "core/UsersPage.h"
#include "core/markUpArticle.h"

namespace tessaril {
namespace {

// A browser finds the charset declaration only in the page's first bytes.
constexpr std::uint64_t kCharsetDeclarationRoom = 1024;
// The program's own line end, for text put in where the page gives none.
constexpr std::string_view kProgramsLineEnd = "\r\n";

// Text whose lines end in "\n", carried over as it comes, in pieces of any
// size, with the page's line end, each line indented as the marker line it
// goes before.
class IndentedLines {
public:
    IndentedLines(MergeOutput& newDocument, std::string_view indent, std::string_view lineEnd)
        : newDocument_(newDocument), indent_(indent), lineEnd_(lineEnd) {}

    void add(std::string_view text) {
        while (!text.empty()) {
            if (atLineStart_) {
                newDocument_.carryOver(indent_);
                atLineStart_ = false;
            }
            const std::size_t end = std::min(text.find('\n'), text.size());
            newDocument_.carryOver(text.substr(0, end));
            if (end < text.size()) {
                newDocument_.carryOver(lineEnd_);
                atLineStart_ = true;
            }
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }

private:
    MergeOutput& newDocument_;
    std::string_view indent_;
    std::string_view lineEnd_;
    bool atLineStart_ = true;
};

// Reads a page of the user's own and writes it again with the brief in it.
// Before the first marker line it looks at the head, for the places of the
// charset line and the feed's link, and follows the lists, since the
// contents entry must be valid where the marker line stands.
class UsersPageMerge {
public:
    UsersPageMerge(LineSource& oldDocument, MergeOutput& newDocument, const Brief& brief,
                   InsertedText& inserted, bool withCharsetLine, std::string_view feedLink)
        : lines_(oldDocument, kStartLength),
          newDocument_(newDocument),
          brief_(brief),
          inserted_(inserted),
          withCharsetLine_(withCharsetLine),
          feedLink_(feedLink),
          seekingHeadEnd_(!feedLink.empty()) {}

    MergePass run() {
        while (lines_.nextLine()) {
            if (!atMarkerLine()) {
                atOtherLine();
            }
        }
        if (markerCount_ == 0) {
            throw DocumentRefused(
                "it is a page of its own (it starts with <!DOCTYPE) without the two marker "
                "lines that tell an Add where the contents and the briefs go");
        }
        if (markerCount_ == 1) {
            throw DocumentRefused(
                "it has one marker line where an Add needs two: the brief's body would have no "
                "place");
        }
        return {briefNumber_, charsetLinePlace_, charsetLinePlace_ && withCharsetLine_};
    }

private:
    // Enough for a marker line's start after some indent.
    static constexpr std::size_t kStartLength = 16;

    bool atMarkerLine() {
        if (!MarkerLine::mayStartWrittenForm(lines_.start())) {
            return false;
        }
        const std::string_view line = lines_.extendStart(MarkerLine::kLongestWrittenForm);
        if (!lines_.startIsWholeLine() || line.size() > MarkerLine::kLongestWrittenForm) {
            return false;
        }
        const auto number = MarkerLine::numberInWrittenForm(line);
        if (!number) {
            return false;
        }
        briefNumber_ = MarkerLine::numberAfter(line.substr(number->start, number->length));
        const std::string_view indent = line.substr(0, line.find('<'));
        const std::string_view lineEnd = lines_.lineEnd();
        if (++markerCount_ == 1) {
            firstLineEnd_ = lineEnd;
            seekingHeadLine_ = seekingHeadEnd_ = false;
            IndentedLines(newDocument_, indent, lineEnd)
                .add(inserted_.forPage(contentsEntry(brief_, briefNumber_, lists_.insideAList()),
                                       newDocument_.readsAsUtf8()));
        } else if (markerCount_ == 2) {
            // A last line has no line end; the first marker line's stands in.
            const std::string_view ending = lineEnd.empty() ? firstLineEnd_ : lineEnd;
            // The article goes on in runs of its pieces, each in the page's
            // form as it was before any of it: a long story is never copied.
            const bool readsAsUtf8 = newDocument_.readsAsUtf8();
            IndentedLines lines(newDocument_, indent, ending);
            const TextPieces toLines = [&lines](std::string_view text) { lines.add(text); };
            GatheredPieces runs(
                [&](std::string_view run) { inserted_.forPage(run, readsAsUtf8, toLines); });
            article(brief_, briefNumber_, [&runs](std::string_view piece) { runs.add(piece); });
            runs.flush();
        }
        newDocument_.carryOver(line.substr(0, number->start));
        newDocument_.carryOver(briefNumber_);
        newDocument_.carryOver(line.substr(number->start + number->length));
        newDocument_.carryOver(lineEnd);
        return true;
    }

    void atOtherLine() {
        if (markerCount_ > 0 || (!seekingHeadLine_ && !seekingHeadEnd_)) {
            carryOverLine(0);
            return;
        }
        // However the line comes, in one piece or many, only so much of it.
        const std::string_view line =
            lines_.extendStart(UsersPage::kLongestLookedAt).substr(0, UsersPage::kLongestLookedAt);
        const bool wholeLine = lines_.startIsWholeLine() && lines_.start().size() == line.size();
        const std::size_t headEnd = UsersPage::headEnd(line);
        if (seekingHeadEnd_ && UsersPage::pointsToAFeed(line.substr(0, headEnd))) {
            seekingHeadEnd_ = false;  // the page has a feed link of its own, or ours already
        }
        if (headEnd != std::string_view::npos) {
            seekingHeadLine_ = false;
            if (seekingHeadEnd_) {
                seekingHeadEnd_ = false;
                linkFeedBefore(line, headEnd, wholeLine);
                return;
            }
        }
        const bool opensTheHead = seekingHeadLine_ && wholeLine && UsersPage::opensTheHead(line);
        carryOverLine(0);
        if (opensTheHead) {
            seekingHeadLine_ = false;
            putCharsetLineAfterTheHeadLine();
        }
        if (newDocument_.size() >= kCharsetDeclarationRoom) {
            seekingHeadLine_ = false;
        }
    }

    // The feed's link goes just before "</head>": on a line of its own where
    // that starts the line, else into the line, so that it is in the head even
    // where a line ends "...</style></head>".
    void linkFeedBefore(std::string_view line, std::size_t headEnd, bool wholeLine) {
        const std::string link = feedLinkLine(feedLink_);
        if (wholeLine && line.find_first_not_of(" \t") == headEnd) {
            newDocument_.carryOver(link);
            newDocument_.carryOver(lines_.lineEnd().empty() ? kProgramsLineEnd : lines_.lineEnd());
            carryOverLine(0);
            return;
        }
        newDocument_.carryOver(line.substr(0, headEnd));
        lists_.add(line.substr(0, headEnd));
        newDocument_.carryOver(link);
        carryOverLine(headEnd);
    }

    // Only where it ends within the page's first bytes, where a browser looks.
    void putCharsetLineAfterTheHeadLine() {
        const std::string_view lineEnd = lines_.lineEnd();
        if (lineEnd.empty() ||
            newDocument_.size() + kCharsetLine.size() + lineEnd.size() > kCharsetDeclarationRoom) {
            return;
        }
        charsetLinePlace_ = true;
        if (withCharsetLine_) {
            newDocument_.carryOverCharsetLine(std::string(kCharsetLine).append(lineEnd));
        }
    }

    // The current line from `from` on, with its line end, as it was.
    void carryOverLine(std::size_t from) {
        const bool followLists = markerCount_ == 0;
        std::string_view run = lines_.start().substr(from);
        for (LinePiece piece;; run = piece.text) {
            newDocument_.carryOver(run);
            if (followLists) {
                lists_.add(run);
            }
            if (lines_.startIsWholeLine() || !lines_.readRest(piece)) {
                break;
            }
        }
        newDocument_.carryOver(lines_.lineEnd());
        if (followLists) {
            lists_.add(lines_.lineEnd());
        }
    }

    LineReader lines_;
    MergeOutput& newDocument_;
    const Brief& brief_;
    InsertedText& inserted_;
    const bool withCharsetLine_;
    const std::string_view feedLink_;
    int markerCount_ = 0;
    std::string briefNumber_{kFirstBriefNumber};
    std::string_view firstLineEnd_ = kProgramsLineEnd;
    OpenListScan lists_;
    bool seekingHeadLine_ = true;  // for the place of the charset line
    bool seekingHeadEnd_;          // for the place of the feed's link
    bool charsetLinePlace_ = false;
};

}  // namespace

MergePass mergeIntoUsersPage(LineSource& oldDocument, MergeOutput& newDocument, const Brief& brief,
                             InsertedText& inserted, bool withCharsetLine,
                             std::string_view feedLink) {
    return UsersPageMerge(oldDocument, newDocument, brief, inserted, withCharsetLine, feedLink)
        .run();
}

}  // namespace tessaril

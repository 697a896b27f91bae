// Arbitrary fields and documents through markUpBrief and mergeBrief. Besides
// not crashing (under ASan and UBSan), the new document must be the one the
// page's kind asks for, judged here on its own from the whole document:
// - a page of the user's own (a doctype first) is the old document byte for
//   byte with only the brief put in at its marker lines, the marker numbers
//   advanced, and the charset line and the feed's link where they belong;
// - any other page keeps its shape: the head and foot lines, every
//   carried-over line and every renumbered marker line in their old order, run
//   together only where that joins white space or two tags, the new link just
//   before the first marker line, the new body just before the second, or the
//   first-brief layout at the end.
// In both, the charset line stands exactly when the rest of the document is
// UTF-8 and declares no character set, and the typed text's characters outside
// ASCII are character references where the page does not read as UTF-8. Lines
// read in pieces of any size make the same document.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
constexpr std::string_view kFeedLink = "f.atom";
constexpr std::string_view kFeedLinkLine =
    "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"f.atom\">";
constexpr std::string_view kSpace = " \t\r\f\v";

class Output {
public:
    explicit Output(std::string_view text) : text_(text) {}

    // Finds `part` at or after where the last one ended.
    void expectNext(std::string_view part, std::string_view what) {
        const std::size_t at = text_.find(part, position_);
        require(at != std::string_view::npos, what);
        position_ = at + part.size();
    }
    // Finds `part` exactly where the last one ended.
    void expectHere(std::string_view part, std::string_view what) {
        require(text_.substr(position_, part.size()) == part, what);
        position_ += part.size();
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

struct Line {
    std::string_view text;
    std::string_view end;  // "\n", or nothing for a last line without one
};

std::vector<Line> linesOf(std::string_view document) {
    std::vector<Line> lines;
    while (!document.empty()) {
        const std::size_t end = document.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back({document, {}});
            break;
        }
        lines.push_back({document.substr(0, end), document.substr(end, 1)});
        document.remove_prefix(end + 1);
    }
    return lines;
}

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool isUtf8(std::string_view text) {
    return fuzzing::codePointsOf(text).has_value();
}

// The first meta tag that declares a character set, lower-cased and without
// its ">", tag by tag: a "<" that opens a tag runs to the next ">" (or the
// end); whether it was closed by a ">".
struct Declaration {
    bool found = false;
    std::string tag;
    bool closed = false;
};

Declaration firstDeclaration(std::string_view text) {
    const std::string lower = lowerCased(text);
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
            return {true, std::string(tag), end != std::string::npos};
        }
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return {};
}

bool declaresCharset(std::string_view text) {
    return firstDeclaration(text).found;
}

// The name after the first "charset" that "=" follows, as a browser takes it.
bool namesUtf8(const Declaration& declaration) {
    const std::string_view tag = declaration.tag;
    constexpr std::string_view kHtmlSpace = " \t\n\r\f";
    for (std::size_t at = tag.find("charset"); at != std::string_view::npos;
         at = tag.find("charset", at + 1)) {
        std::size_t next = tag.find_first_not_of(kHtmlSpace, at + 7);
        if (next == std::string_view::npos || tag[next] != '=') {
            continue;
        }
        next = tag.find_first_not_of(kHtmlSpace, next + 1);
        if (next == std::string_view::npos) {
            return false;
        }
        std::string_view name;
        if (tag[next] == '"' || tag[next] == '\'') {
            const std::size_t close = tag.find(tag[next], next + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            name = tag.substr(next + 1, close - next - 1);
            name.remove_prefix(std::min(name.find_first_not_of(kHtmlSpace), name.size()));
            name = name.substr(0, name.find_last_not_of(kHtmlSpace) + 1);
        } else {
            const std::size_t close = tag.find_first_of(" \t\n\r\f;\"'/", next);
            if (close == std::string_view::npos && !declaration.closed) {
                return false;
            }
            name = tag.substr(next, close - next);
        }
        return name == "utf-8" || name == "utf8";
    }
    return false;
}

// How a browser reads the page: as UTF-8 when it is, and its first charset
// declaration, if any, names UTF-8.
bool readsAsUtf8(std::string_view text) {
    const Declaration declaration = firstDeclaration(text);
    return isUtf8(text) && (!declaration.found || namesUtf8(declaration));
}

// Each well-formed character outside ASCII as "&#N;"; other bytes as they are.
std::string withReferences(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        const auto points = length > 1 && text.size() - at >= length
                                ? fuzzing::codePointsOf(text.substr(at, length))
                                : std::nullopt;
        if (length == 1 || !points) {
            result.push_back(text[at]);
            ++at;
            continue;
        }
        result.append("&#").append(std::to_string(points->front())).push_back(';');
        at += length;
    }
    return result;
}

// Text that the merge puts in, in the form for a page that reads as UTF-8 or
// not: its markup made first, then the references.
std::string inPageForm(const std::string& text, bool utf8) {
    return utf8 ? text : withReferences(text);
}

// Text outside tags that is not white space, or a marker line's text.
bool holdsPageText(std::string_view line) {
    if (line.find(" DO NOT EDIT THIS LINE! -->") != std::string_view::npos) {
        return true;
    }
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t open = std::min(line.find('<', at), line.size());
        if (line.substr(at, open - at).find_first_not_of(kSpace) != std::string_view::npos) {
            return true;
        }
        at = std::min(line.find('>', open), line.size() - 1) + 1;
    }
    return false;
}

// A "<" whose tag has no ">" after it on the line.
bool endsInsideATag(std::string_view line) {
    for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at)) {
        const std::size_t close = line.find('>', at);
        if (close == std::string_view::npos) {
            return true;
        }
        at = close + 1;
    }
    return false;
}

// Only "</body>" and "</html>" end tags, any case, and white space.
bool isFootLineOfEndTags(std::string_view line) {
    if (line.size() > 1024) {
        return false;
    }
    constexpr std::string_view kHtmlSpace = " \t\r\f";
    const std::string lower = lowerCased(line);
    std::string_view rest = lower;
    bool anyTag = false;
    for (;;) {
        rest.remove_prefix(std::min(rest.find_first_not_of(kHtmlSpace), rest.size()));
        if (rest.empty()) {
            return anyTag;
        }
        if (!rest.starts_with("</body") && !rest.starts_with("</html")) {
            return false;
        }
        rest.remove_prefix(6);
        rest.remove_prefix(std::min(rest.find_first_not_of(kHtmlSpace), rest.size()));
        if (!rest.starts_with(">")) {
            return false;
        }
        rest.remove_prefix(1);
        anyTag = true;
    }
}

// Whether the merge must refuse a page in the program's shape: it would drop
// page text or cut a tag with a head or foot line, or it has one marker line,
// which places a link only.
bool mustBeRefused(std::string_view document) {
    int markerCount = 0;
    bool dropsPageText = false;
    for (const Line& line : linesOf(document)) {
        if (matches(line.text)) {
            ++markerCount;
        } else if (isHeadOrFootLine(line.text) &&
                   (holdsPageText(line.text) || endsInsideATag(line.text))) {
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

// ---- A page in the program's own shape.

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void checkProgramShape(std::string_view document, std::string_view merged,
                       const tessaril::Brief& typed, bool withFeed) {
    const std::string feedHead = withFeed ? std::string(kFeedLinkLine) + "\n" : std::string();
    const std::string head = "<link rel>\n" + feedHead + "<body>\n\n";
    const std::string headWithCharsetLine =
        "<link rel>\n" + std::string(kCharsetLine) + "\n" + feedHead + "<body>\n\n";
    const bool withCharsetLine = merged.starts_with(headWithCharsetLine);
    require(withCharsetLine || merged.starts_with(head), "head lines");
    std::string rest(merged);
    if (withCharsetLine) {
        rest.erase(std::string_view("<link rel>\n").size(), kCharsetLine.size() + 1);
    }
    require(withCharsetLine == (isUtf8(rest) && !declaresCharset(rest)),
            "the charset line exactly when all is UTF-8 and nothing declares a charset");
    require(merged.ends_with("</body>"), "foot line");

    const bool utf8 = readsAsUtf8(rest);
    const tessaril::BriefFragments fragments = tessaril::markUpBrief(typed);
    const std::string body = inPageForm(fragments.headline, utf8) +
                             inPageForm(fragments.byline, utf8) + inPageForm(fragments.story, utf8);
    Output output(merged);
    output.expectNext(withCharsetLine ? headWithCharsetLine : head, "head");
    int markerCount = 0;
    // The last byte of the carried-over line that the new document ends in
    // so far; none after text of the merge's own.
    std::optional<char> runningOn;
    for (const Line& line : linesOf(document)) {
        const std::string_view text = line.text;
        if (matches(text)) {
            const std::string number = nextBriefNumber(text);
            const std::string marker = tessaril::MarkerLine::write(number);
            ++markerCount;
            if (markerCount == 1) {
                output.expectNext(
                    "\n" +
                        inPageForm("<a href=\"#B" + number + "\">" + typed.headline + "</a><br>\n",
                                   utf8) +
                        marker,
                    "new link before the first marker line");
            } else if (markerCount == 2) {
                output.expectNext("<hr>\n\n<a name=\"B" + number + "\"></a>\n" + body + marker,
                                  "new body before the second marker line");
            } else {
                output.expectNext(marker, "later marker line renumbered");
            }
            runningOn.reset();
        } else if (text.empty()) {
            runningOn.reset();
        } else if (!isHeadOrFootLine(text) && text != kCharsetLine && !isFootLineOfEndTags(text)) {
            if (runningOn) {
                const bool runTogether = isWhiteSpace(*runningOn) || isWhiteSpace(text.front()) ||
                                         (*runningOn == '>' && text.front() == '<');
                output.expectHere(runTogether ? std::string(text) : "\n" + std::string(text),
                                  "carried-over line run together only at white space or tags");
            } else {
                output.expectNext(text, "carried-over line in its place");
            }
            runningOn = text.back();
        }
    }
    if (markerCount == 0) {
        const std::string marker = tessaril::MarkerLine::write("000");
        require(merged.ends_with(
                    inPageForm("<a href=\"#B000\">" + typed.headline + "</a><br>\n\n", utf8) +
                    marker + "\n<a name=\"B000\"></a>\n\n" + body + "\n\n" + marker + "</body>"),
                "first-brief layout at the end");
    }
    output.expectNext("</body>", "foot after everything");
}

// ---- A page of the user's own.

// A doctype begins the first line that is not blank, after a byte-order mark,
// within the first kilobyte of that line.
bool isUsersPage(std::string_view document) {
    bool first = true;
    for (const Line& line : linesOf(document)) {
        const std::size_t from = first && line.text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        first = false;
        const std::size_t text = line.text.find_first_not_of(kSpace, from);
        if (text == std::string_view::npos || text >= 1024) {
            if (text == std::string_view::npos && line.text.size() <= 1024) {
                continue;
            }
            return false;
        }
        return lowerCased(line.text.substr(text, 9)) == "<!doctype";
    }
    return false;
}

// Where the digits stand in a marker line of written form, white space around
// it allowed; nothing for any other line.
std::optional<std::pair<std::size_t, std::size_t>> writtenMarker(std::string_view line) {
    constexpr std::string_view kOpening = "<!-- ";
    constexpr std::string_view kClosing = " DO NOT EDIT THIS LINE! -->";
    if (line.size() > 1024) {
        return std::nullopt;
    }
    const std::size_t start = std::min(line.find_first_not_of(kSpace), line.size());
    const std::size_t end = line.find_last_not_of(kSpace) + 1;
    const std::string_view core = line.substr(start, end - start);
    if (!core.starts_with(kOpening) || !core.ends_with(kClosing) ||
        core.size() <= kOpening.size() + kClosing.size()) {
        return std::nullopt;
    }
    const std::string_view digits =
        core.substr(kOpening.size(), core.size() - kOpening.size() - kClosing.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(start + kOpening.size(), digits.size());
}

std::string numberAfter(std::string_view digits) {
    std::string number(digits);
    int position = static_cast<int>(number.size()) - 1;
    while (position >= 0 && number[static_cast<std::size_t>(position)] == '9') {
        number[static_cast<std::size_t>(position--)] = '0';
    }
    if (position < 0) {
        number.insert(number.begin(), '1');
    } else {
        ++number[static_cast<std::size_t>(position)];
    }
    number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
    return std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
}

// Whether a "<ul>" or "<ol>" stands open at the end of `text`, tag by tag:
// a comment runs to "-->", "<!" to ">", a "<" or "</" before a letter opens
// a tag whose name runs to white space, "/" or ">", and the tag to ">".
bool insideAList(std::string_view text) {
    const std::string lower = lowerCased(text);
    int open = 0;
    for (std::size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at)) {
        if (lower.compare(at, 4, "<!--") == 0 || lower.compare(at, 2, "<!") == 0) {
            const bool comment = lower.compare(at, 4, "<!--") == 0;
            const std::size_t end = comment ? lower.find("-->", at + 4) : lower.find('>', at + 2);
            if (end == std::string::npos) {
                break;
            }
            at = end + (comment ? 3 : 1);
            continue;
        }
        const bool endTag = lower.compare(at, 2, "</") == 0;
        const std::size_t name = at + (endTag ? 2 : 1);
        if (name >= lower.size() || lower[name] < 'a' || lower[name] > 'z') {
            ++at;
            continue;
        }
        const std::size_t nameEnd = lower.find_first_of(" \t\n\r\f/>", name);
        if (nameEnd == std::string::npos) {
            break;
        }
        const std::string_view tagName = std::string_view(lower).substr(name, nameEnd - name);
        if (tagName == "ul" || tagName == "ol") {
            open = endTag ? std::max(0, open - 1) : open + 1;
        }
        const std::size_t close = lower.find('>', nameEnd);
        if (close == std::string::npos) {
            break;
        }
        at = close + 1;
    }
    return open > 0;
}

// Where a tag named `name` ("<head", "</head") starts in `text`.
std::size_t findTag(std::string_view text, std::string_view name) {
    const std::string lower = lowerCased(text);
    for (std::size_t at = lower.find(name); at != std::string::npos;
         at = lower.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        if (after == lower.size() ||
            std::string_view(" \t\r\f\v\n/>").find(lower[after]) != std::string_view::npos) {
            return at;
        }
    }
    return std::string_view::npos;
}

bool opensTheHead(std::string_view line) {
    const std::size_t start = findTag(line, "<head");
    const std::size_t close = start == std::string_view::npos ? start : line.find('>', start);
    return close != std::string_view::npos &&
           line.find_first_not_of(kSpace, close + 1) == std::string_view::npos;
}

std::string paragraphs(std::string_view story) {
    std::string html;
    std::string paragraph;
    for (std::size_t at = 0; at <= story.size(); ++at) {
        if (at == story.size() || story[at] == '\r' || story[at] == '\n') {
            if (!paragraph.empty()) {
                html += "<p>" + paragraph + "</p>\n";
            }
            paragraph.clear();
            if (at + 1 < story.size() && story[at] == '\r' && story[at + 1] == '\n') {
                ++at;
            }
        } else {
            paragraph.push_back(story[at]);
        }
    }
    return html;
}

// `text` with each "\n" the given line end, and each line indented.
std::string asLines(std::string_view text, std::string_view indent, std::string_view lineEnd) {
    std::string lines;
    for (const Line& line : linesOf(text)) {
        lines.append(indent).append(line.text).append(line.end.empty() ? "" : lineEnd);
    }
    return lines;
}

// The page as the merge must leave it: the old bytes with the brief put in,
// the brief in the form given and the charset line where asked for.
struct UsersPageMerge {
    std::string merged;
    bool charsetLinePlace = false;
};

UsersPageMerge usersPageMerged(std::string_view document, const tessaril::Brief& brief, bool utf8,
                               bool withCharsetLine, bool withFeed) {
    UsersPageMerge result;
    std::string& merged = result.merged;
    int markerCount = 0;
    std::string_view firstLineEnd = "\r\n";
    std::string beforeTheMarkers;
    bool seekingHeadLine = true;
    bool seekingHeadEnd = withFeed;
    for (const Line& line : linesOf(document)) {
        if (const auto marker = writtenMarker(line.text)) {
            const std::string number = numberAfter(line.text.substr(marker->first, marker->second));
            const std::string_view indent = line.text.substr(0, line.text.find('<'));
            if (++markerCount == 1) {
                firstLineEnd = line.end;
                seekingHeadLine = seekingHeadEnd = false;
                const std::string element = insideAList(beforeTheMarkers) ? "li" : "p";
                merged += asLines(inPageForm("<" + element + "><a href=\"#B" + number + "\">" +
                                                 brief.headline + "</a></" + element + ">\n",
                                             utf8),
                                  indent, line.end);
            } else if (markerCount == 2) {
                std::string article =
                    "<article id=\"B" + number + "\">\n<h2>" + brief.headline + "</h2>\n";
                if (!brief.byline.empty()) {
                    article += "<p class=\"byline\">" + brief.byline + "</p>\n";
                }
                article += paragraphs(brief.story) + "</article>\n";
                merged += asLines(inPageForm(article, utf8), indent,
                                  line.end.empty() ? firstLineEnd : line.end);
            }
            merged.append(line.text.substr(0, marker->first)).append(number);
            merged.append(line.text.substr(marker->first + marker->second)).append(line.end);
            continue;
        }
        const std::string_view looked = line.text.substr(0, 64 << 10);
        const bool whole = looked.size() == line.text.size();
        std::string kept = std::string(line.text) + std::string(line.end);
        bool headLine = false;
        if (markerCount == 0 && (seekingHeadLine || seekingHeadEnd)) {
            const std::size_t headEnd = findTag(looked, "</head");
            if (seekingHeadEnd &&
                lowerCased(looked.substr(0, headEnd)).find("application/atom+xml") !=
                    std::string::npos) {
                seekingHeadEnd = false;
            }
            if (headEnd != std::string_view::npos) {
                seekingHeadLine = false;
                if (seekingHeadEnd) {
                    seekingHeadEnd = false;
                    const bool ownLine = whole && looked.find_first_not_of(" \t") == headEnd;
                    kept.insert(
                        ownLine ? 0 : headEnd,
                        std::string(kFeedLinkLine) +
                            (ownLine ? std::string(line.end.empty() ? "\r\n" : line.end) : ""));
                }
            }
            headLine = seekingHeadLine && whole && opensTheHead(looked);
        }
        merged += kept;
        if (markerCount == 0) {
            beforeTheMarkers += kept;
        }
        if (headLine) {
            seekingHeadLine = false;
            if (!line.end.empty() &&
                merged.size() + kCharsetLine.size() + line.end.size() <= 1024) {
                result.charsetLinePlace = true;
                if (withCharsetLine) {
                    merged.append(kCharsetLine).append(line.end);
                }
            }
        }
        if (merged.size() >= 1024) {
            seekingHeadLine = false;
        }
    }
    return result;
}

void checkUsersPage(std::string_view document, std::string_view merged,
                    const tessaril::Brief& typed, bool withFeed) {
    // Which form and whether a charset line: judged on the page as it is
    // without the charset line, whose text the form does not change.
    const UsersPageMerge plain = usersPageMerged(document, typed, true, false, withFeed);
    const bool utf8 = readsAsUtf8(plain.merged);
    const bool withCharsetLine =
        plain.charsetLinePlace && isUtf8(plain.merged) && !declaresCharset(plain.merged);
    const UsersPageMerge expected =
        usersPageMerged(document, typed, utf8, withCharsetLine, withFeed);
    require(merged == expected.merged,
            "a page of the user's own kept byte for byte, with only the brief put in");
}

bool hasTwoWrittenMarkers(std::string_view document) {
    int count = 0;
    for (const Line& line : linesOf(document)) {
        count += writtenMarker(line.text) ? 1 : 0;
    }
    return count >= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto pieceSize = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const bool withFeed = input.ConsumeBool();
    const std::string typedHeadline = input.ConsumeRandomLengthString(256);
    const std::string typedByline = input.ConsumeRandomLengthString(256);
    const std::string typedStory = input.ConsumeRandomLengthString(4096);
    const std::string document = input.ConsumeRemainingBytesAsString();

    const tessaril::Brief brief{typedHeadline, typedByline, typedStory};
    const tessaril::BriefFragments fragments = tessaril::markUpBrief(brief);
    checkMarkUp(typedHeadline, typedByline, typedStory, fragments.headline, fragments.byline,
                fragments.story);

    const bool usersPage = isUsersPage(document);
    const bool refusal = usersPage ? !hasTwoWrittenMarkers(document) : mustBeRefused(document);
    const std::string_view feedLink = withFeed ? kFeedLink : std::string_view();
    tessaril::StringLineSource source(document);
    tessaril::StringSink sink;
    tessaril::StringLineSource pieces(document, pieceSize);
    tessaril::StringSink piecesSink;
    try {
        tessaril::mergeBrief(source, sink, brief, feedLink);
        tessaril::mergeBrief(pieces, piecesSink, brief, feedLink);
        require(!refusal, "a document that keeps no place for the brief or drops text refused");
    } catch (const tessaril::DocumentRefused&) {
        require(refusal, "only such a document refused");
        require(sink.text().empty() && piecesSink.text().empty(), "nothing written when refused");
        return 0;
    }
    const std::string_view merged = sink.text();
    require(piecesSink.text() == merged, "the same document from lines read in pieces");
    if (usersPage) {
        checkUsersPage(document, merged, brief, withFeed);
    } else {
        checkProgramShape(document, merged, brief, withFeed);
    }
    return 0;
}

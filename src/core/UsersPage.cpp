/*
 * Answers questions about a page's head from the text of each call alone, keeping no state between
 * calls; tag names and the feed type are matched in any case.
 */
#include "core/UsersPage.h"

#include "core/AsciiCase.h"

namespace tessaril::UsersPage {
namespace {

// Leaves out "\n": findTag tests for it separately, and in opensTheHead one after the tag makes
// the answer false.
bool isSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\f' || byte == '\v';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// Where a tag named `lowerCaseStart` ("<head", "</head") starts in `text`:
// the name must end there, at white space, "/" or ">".
std::size_t findTag(std::string_view text, std::string_view lowerCaseStart) {
    for (std::size_t at = findInAnyCase(text, lowerCaseStart); at != std::string_view::npos;
         at = findInAnyCase(text, lowerCaseStart, at + 1)) {
        const std::size_t after = at + lowerCaseStart.size();
        // Passes over "<header>" when looking for "<head", and goes on from the next byte; a name
        // cut off by the end of the text counts as whole.
        if (after == text.size() || isSpace(text[after]) || text[after] == '/' ||
            text[after] == '>' || text[after] == '\n') {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool beginsWithDoctype(std::string_view line) {
    return startsWithInAnyCase(line.substr(skipSpace(line, 0)), "<!doctype");
}

bool opensTheHead(std::string_view line) {
    const std::size_t start = findTag(line, "<head");
    if (start == std::string_view::npos) {
        return false;
    }
    // A tag without its ">" on this line gives false, and so does "<head><title>".
    const std::size_t close = line.find('>', start);
    return close != std::string_view::npos && skipSpace(line, close + 1) == line.size();
}

std::size_t headEnd(std::string_view line) {
    return findTag(line, "</head");
}

bool pointsToAFeed(std::string_view text) {
    return findInAnyCase(text, "application/atom+xml") != std::string_view::npos;
}

}  // namespace tessaril::UsersPage

#include "core/FootLine.h"

#include "core/AsciiCase.h"

namespace tessaril::FootLine {
namespace {

// HTML's white space (a line holds no line feed).
bool isSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\f';
}

std::size_t skipSpace(std::string_view line, std::size_t at) {
    while (at < line.size() && isSpace(line[at])) {
        ++at;
    }
    return at;
}

// The end tag "</body>" or "</html>" (white space allowed before its ">")
// that starts at `at`: where it ends, or 0 when there is none.
std::size_t endTagEnd(std::string_view line, std::size_t at) {
    constexpr std::size_t kNameLength = 4;
    if (line.substr(at, 2) != "</") {
        return 0;
    }
    const std::string_view name = line.substr(at + 2);
    if (!startsWithInAnyCase(name, "body") && !startsWithInAnyCase(name, "html")) {
        return 0;
    }
    const std::size_t close = skipSpace(line, at + 2 + kNameLength);
    return close < line.size() && line[close] == '>' ? close + 1 : 0;
}

}  // namespace

bool mayStartOne(std::string_view start) {
    const std::size_t at = skipSpace(start, 0);
    return at == start.size() ||
           (start[at] == '<' && (at + 1 == start.size() || start[at + 1] == '/'));
}

bool matches(std::string_view line) {
    bool anyTag = false;
    for (std::size_t at = skipSpace(line, 0); at < line.size(); at = skipSpace(line, at)) {
        at = endTagEnd(line, at);
        if (at == 0) {
            return false;
        }
        anyTag = true;
    }
    return anyTag;
}

}  // namespace tessaril::FootLine

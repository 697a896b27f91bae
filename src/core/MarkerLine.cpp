#include "core/MarkerLine.h"

#include <algorithm>

namespace tessaril::MarkerLine {
namespace {

constexpr std::string_view kOpening = "<!-- ";
constexpr std::string_view kClosing = " DO NOT EDIT THIS LINE! -->";
constexpr std::size_t kNumberStart = 5;
constexpr std::size_t kNumberWidth = 3;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t indentOf(std::string_view line) {
    return static_cast<std::size_t>(std::find_if_not(line.begin(), line.end(), isSpace) -
                                    line.begin());
}

// The digits of the number: normally at most three, read from index 5. A line
// in exactly the written form is read by all its digits, so that numbering goes
// on past 999 instead of wrapping back to 100.
std::string_view numberDigits(std::string_view line) {
    const std::string_view rest = line.substr(kNumberStart);
    const auto digitsEnd = std::find_if_not(rest.begin(), rest.end(), isDigit);
    const auto length = static_cast<std::size_t>(digitsEnd - rest.begin());
    const bool writtenForm = line.starts_with(kOpening) && rest.substr(length) == kClosing;
    if (length > kNumberWidth && writtenForm) {
        return rest.substr(0, length);
    }
    return rest.substr(0, std::min(length, kNumberWidth));
}

// Decimal increment on the digit text itself, so that no width can overflow.
std::string incremented(std::string_view digits) {
    std::string number(digits);
    auto position = number.rbegin();
    while (position != number.rend() && *position == '9') {
        *position++ = '0';
    }
    if (position == number.rend()) {
        number.insert(number.begin(), '1');
    } else {
        ++*position;
    }
    number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
    if (number.size() < kNumberWidth) {
        number.insert(0, kNumberWidth - number.size(), '0');
    }
    return number;
}

}  // namespace

bool matches(std::string_view line) {
    return line.size() > kNumberStart && line.starts_with("<!--") && isDigit(line[kNumberStart]);
}

std::string nextBriefNumber(std::string_view line) {
    return incremented(numberDigits(line));
}

std::size_t lengthToRead(std::string_view lineStart) {
    const std::string_view rest = lineStart.substr(std::min(kNumberStart, lineStart.size()));
    const auto digitsEnd = std::find_if_not(rest.begin(), rest.end(), isDigit);
    if (digitsEnd == rest.end()) {
        // The digits may go on: read on, at least twice as far.
        return 2 * lineStart.size() + kClosing.size() + 1;
    }
    // One byte past the closing of the written form, if the line has one.
    return kNumberStart + static_cast<std::size_t>(digitsEnd - rest.begin()) + kClosing.size() + 1;
}

std::optional<NumberPlace> numberInWrittenForm(std::string_view line) {
    const std::size_t indent = indentOf(line);
    std::string_view rest = line.substr(indent);
    if (!rest.starts_with(kOpening)) {
        return std::nullopt;
    }
    rest.remove_prefix(kOpening.size());
    const auto length = static_cast<std::size_t>(
        std::find_if_not(rest.begin(), rest.end(), isDigit) - rest.begin());
    rest.remove_prefix(length);
    if (length == 0 || !rest.starts_with(kClosing) ||
        indentOf(rest.substr(kClosing.size())) != rest.size() - kClosing.size()) {
        return std::nullopt;
    }
    return NumberPlace{indent + kOpening.size(), length};
}

std::string numberAfter(std::string_view digits) {
    return incremented(digits);
}

bool mayStartWrittenForm(std::string_view start) {
    const std::string_view rest = start.substr(indentOf(start));
    const std::size_t compared = std::min(rest.size(), kOpening.size());
    return rest.substr(0, compared) == kOpening.substr(0, compared) &&
           (rest.size() <= kOpening.size() || isDigit(rest[kOpening.size()]));
}

std::string write(std::string_view briefNumber) {
    std::string line;
    line.reserve(kOpening.size() + briefNumber.size() + kClosing.size() + 1);
    line.append(kOpening).append(briefNumber).append(kClosing).append("\n");
    return line;
}

}  // namespace tessaril::MarkerLine

#include "app/gui/CheckedWords.h"

#include <algorithm>

namespace tessaril {
namespace {

bool isWordCharacter(QChar character) {
    return character.isLetterOrNumber() || character.isMark();
}

bool isApostrophe(QChar character) {
    return character == u'\'' || character == u'\u2019';
}

// "<" begins a tag, a comment or a declaration only with one of these after it;
// "a < b" is text.
bool startsTag(QChar next) {
    return next.isLetter() || next == u'/' || next == u'!' || next == u'?';
}

// The end of a character reference that starts at `at` ("&"), or `at` when
// none does: "&name;", "&#digits;" or "&#xhex;".
qsizetype referenceEnd(QStringView line, qsizetype at) {
    qsizetype end = at + 1;
    const bool numeric = end < line.size() && line[end] == u'#';
    if (numeric) {
        ++end;
        if (end < line.size() && (line[end] == u'x' || line[end] == u'X')) {
            ++end;
        }
    }
    const qsizetype first = end;
    while (end < line.size() && line[end].isLetterOrNumber() && line[end].unicode() < 0x80) {
        ++end;
    }
    if (end == first || end == line.size() || line[end] != u';') {
        return at;
    }
    return end + 1;
}

}  // namespace

std::vector<WordSpan> checkedWords(QStringView line, bool& insideTag) {
    std::vector<WordSpan> words;
    qsizetype at = 0;
    qsizetype referenceEndedAt = -1;
    while (at < line.size()) {
        if (insideTag) {
            const qsizetype close = line.indexOf(u'>', at);
            if (close < 0) {
                return words;
            }
            insideTag = false;
            at = close + 1;
        } else if (line[at] == u'<' && at + 1 < line.size() && startsTag(line[at + 1])) {
            insideTag = true;
            ++at;
        } else if (line[at] == u'&') {
            const qsizetype end = referenceEnd(line, at);
            referenceEndedAt = end > at ? end : -1;
            at = std::max(end, at + 1);
        } else if (isWordCharacter(line[at])) {
            const qsizetype start = at;
            bool hasDigit = false;
            while (at < line.size() &&
                   (isWordCharacter(line[at]) || (isApostrophe(line[at]) && at + 1 < line.size() &&
                                                  line[at + 1].isLetter() && at > start))) {
                hasDigit = hasDigit || line[at].isDigit();
                ++at;
            }
            // "&#233;tude" is a word whose letters are not all here.
            const bool joinsAReference =
                start == referenceEndedAt ||
                (at < line.size() && line[at] == u'&' && referenceEnd(line, at) > at);
            if (!hasDigit && !joinsAReference) {
                words.push_back({start, at - start});
            }
        } else {
            ++at;
        }
    }
    return words;
}

}  // namespace tessaril

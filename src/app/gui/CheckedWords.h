#pragma once

#include <QStringView>
#include <vector>

namespace tessaril {

// Where a word starts in a piece of text, and how many UTF-16 units it has.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of one line of a field that the spell checking looks at: runs of
// letters (with their combining marks), joined by an apostrophe between two
// letters ("don't"). Markup inside <...> and character references (&amp;,
// &#233;, &#x2014;) are the page's, not words, and are passed over; so is a
// word with a digit in it ("4pm", "MP3") or a reference ("&#233;tude"). A tag may run on to the
// next line: `insideTag` says whether this line starts inside one, and is left saying whether the
// next does.
[[nodiscard]] std::vector<WordSpan> checkedWords(QStringView line, bool& insideTag);

}  // namespace tessaril

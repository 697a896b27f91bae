/*
 * Checks which parts of a line of text with HTML markup are handed out as words to check. Each row
 * of the table gives a line and whether it begins inside a tag; the test passes both to
 * checkedWords() and compares the words cut out by the returned spans. The inside-a-tag flag goes
 * in and comes out through the same variable, which is how a tag can run on from one line to the
 * next.
 */
#include "app/gui/CheckedWords.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct Line {
    const char* name;
    // UTF-16, the form in which QString stores text, so the row gives the exact code units;
    // fromUtf16() reads up to the closing zero.
    const char16_t* text;
    bool startsInsideTag;
    // In the order of the line and in UTF-8, since toStdString() converts to it.
    std::vector<std::string> words;
    bool endsInsideTag;
};

void PrintTo(const Line& row, std::ostream* out) {
    *out << row.name;
}

class CheckedWordsOf : public testing::TestWithParam<Line> {};

TEST_P(CheckedWordsOf, aLineAreItsWordsOutsideMarkupAndReferences) {
    const QString line = QString::fromUtf16(GetParam().text);
    // A local copy, because the call overwrites it: before the loop it says how the line starts,
    // afterwards how it ends. The range expression is evaluated once, so the flag is changed by
    // one call only.
    bool insideTag = GetParam().startsInsideTag;
    std::vector<std::string> words;
    for (const WordSpan& word : checkedWords(line, insideTag)) {
        // Start and length count QString's UTF-16 units, not characters or bytes, so the word is
        // cut from the QString before it is converted.
        words.push_back(line.mid(word.start, word.length).toStdString());
    }
    EXPECT_EQ(words, GetParam().words);
    EXPECT_EQ(insideTag, GetParam().endsInsideTag);
}

// A word goes as a whole if a digit or a reference touches it: "caf&eacute;" gives nothing, not
// "caf", while "&c" without a semicolon gives "c". In the row ending in href="x" no ">" follows,
// so the flag comes out true; the next row starts that way, skips up to the ">" and gives "word"
// and "more".
INSTANTIATE_TEST_SUITE_P(
    Lines, CheckedWordsOf,
    testing::Values(
        Line{"plainWords",
             u"Harbour festival, opens!",
             false,
             {"Harbour", "festival", "opens"},
             false},
        Line{"apostrophesInsideWords",
             u"don't 'quote' it’s dogs'",
             false,
             {"don't", "quote", "it’s", "dogs"},
             false},
        Line{"anyScript",
             u"Grüße aus Ωμέγα — naïve café",
             false,
             {"Grüße", "aus", "Ωμέγα", "naïve", "café"},
             false},
        Line{"combiningMarks", u"cafe\u0301 au lait", false, {"cafe\u0301", "au", "lait"}, false},
        Line{"wordsWithDigitsSkipped", u"at 4pm the MP3 7", false, {"at", "the"}, false},
        Line{"tagsSkipped",
             u"<b>Bold</b> and <a href=\"teh\">link</a>",
             false,
             {"Bold", "and", "link"},
             false},
        Line{"commentAndDeclarationSkipped",
             u"<!-- teh --> <!DOCTYPE html> word",
             false,
             {"word"},
             false},
        Line{
            "lessThanInTextIsText", u"a < b and c <= d", false, {"a", "b", "and", "c", "d"}, false},
        Line{"referencesSkipped",
             u"Tom &amp; Jerry &#233; &#x2014; &nbsp;",
             false,
             {"Tom", "Jerry"},
             false},
        Line{"wordJoinedToAReferenceSkipped",
             u"&#233;tude caf&eacute; d&#233;j&#224; vu",
             false,
             {"vu"},
             false},
        Line{"ampersandAloneIsText", u"Fish & chips &c", false, {"Fish", "chips", "c"}, false},
        Line{"tagRunsOnToTheNextLine", u"word <a href=\"x\"", false, {"word"}, true},
        Line{"lineStartingInsideATag",
             u"class=\"teh\">word</a> more",
             true,
             {"word", "more"},
             false},
        Line{"lineWhollyInsideATag", u"title=\"teh\" lang=\"en\"", true, {}, true},
        Line{"empty", u"", false, {}, false}),
    test::caseName);

}  // namespace
}  // namespace tessaril

/*
 * Runs each story through the calls that hand out markup piece by piece and through those that
 * return one string, and requires the same bytes. piecesOf and wholeOf pair the two forms, and the
 * tests take the pieces a step further: joined as they are, put in a page's form, escaped for the
 * feed, or written as a feed entry. The last test leaves markup out and gives the bare story
 * character references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CharacterReferences.h"
#include "core/InsertedText.h"
#include "core/feed/FeedXml.h"
#include "core/feed/XmlText.h"
#include "core/markUpArticle.h"
#include "core/markUpBrief.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

// A long story's markup goes to the page and the feed in pieces, each
// escaped or given character references alone: every text made from the
// pieces must be the one made from the whole. Stories that cut a character
// near a line break are where a piece-wise path could go wrong.
struct StoryCase {
    const char* name;
    std::string story;
};

void PrintTo(const StoryCase& row, std::ostream* out) {
    *out << row.name;
}

// The three texts made in pieces: the story's markup, the feed's content
// and a page of the user's own's article.
enum class Markup { Story, BylineAndStory, Article };

// Copies each piece into a string of its own, since a string_view owns no bytes and the pieces are
// looked at after the call has returned. Keeping them apart lets the first test see where the cuts
// fall.
std::vector<std::string> piecesOf(const Brief& brief, Markup markup) {
    std::vector<std::string> pieces;
    const auto keep = [&pieces](std::string_view piece) { pieces.emplace_back(piece); };
    switch (markup) {
        case Markup::Story:
            markUpStory(brief, keep);
            break;
        case Markup::BylineAndStory:
            markUpBylineAndStory(brief, keep);
            break;
        case Markup::Article:
            article(brief, "007", keep);
            break;
    }
    return pieces;
}

// The Article case leaves the switch and returns below it. A new kind without a case here would
// end there too and be compared with the article's markup.
std::string wholeOf(const Brief& brief, Markup markup) {
    switch (markup) {
        case Markup::Story:
            return markUpBrief(brief).story;
        case Markup::BylineAndStory:
            return markUpBylineAndStory(brief);
        case Markup::Article:
            break;
    }
    return article(brief, "007");
}

constexpr Markup kMarkups[] = {Markup::Story, Markup::BylineAndStory, Markup::Article};

std::string joined(const std::vector<std::string>& pieces) {
    std::string whole;
    for (const std::string& piece : pieces) {
        whole += piece;
    }
    return whole;
}

// The cast matters where char is signed: 0xC3 would be negative there and pass as below 0x80.
bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

class MarkUpInPieces : public testing::TestWithParam<StoryCase> {
protected:
    [[nodiscard]] Brief brief() const { return {"H\xC3\xA9", "By \xC3\x85sa", GetParam().story}; }
};

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so a cut with ASCII on at least one
// side can't fall inside one. A cut between 0xC3 and 0xA9 would fail here.
TEST_P(MarkUpInPieces, piecesMakeTheWholeMarkupAndCutBesideAscii) {
    for (const Markup markup : kMarkups) {
        const std::vector<std::string> pieces = piecesOf(brief(), markup);
        EXPECT_EQ(joined(pieces), wholeOf(brief(), markup));
        for (std::size_t cut = 1; cut < pieces.size(); ++cut) {
            // An empty piece cuts nothing.
            if (pieces[cut - 1].empty() || pieces[cut].empty()) {
                // The byline and article forms may hand over an empty piece; in the story's
                // markup, one beside another piece is a failure.
                EXPECT_NE(markup, Markup::Story) << "cut " << cut;
                continue;
            }
            EXPECT_TRUE(isAscii(pieces[cut - 1].back()) || isAscii(pieces[cut].front()))
                << "cut " << cut;
        }
    }
}

TEST_P(MarkUpInPieces, eachPieceInThePagesFormMakesTheWholeInIt) {
    for (const Markup markup : {Markup::Story, Markup::Article}) {
        for (const bool readsAsUtf8 : {false, true}) {
            InsertedText wholeChoice;
            const std::string expected = wholeChoice.forPage(wholeOf(brief(), markup), readsAsUtf8);
            // One object takes all the pieces, since what it reports afterwards has to cover them
            // together, as wholeChoice does for the whole.
            InsertedText pieceChoice;
            std::string made;
            for (const std::string& piece : piecesOf(brief(), markup)) {
                pieceChoice.forPage(piece, readsAsUtf8,
                                    [&made](std::string_view text) { made.append(text); });
            }
            EXPECT_EQ(made, expected) << "reads as UTF-8: " << readsAsUtf8;
            for (const bool page : {false, true}) {
                EXPECT_EQ(pieceChoice.choseOtherThanFor(page), wholeChoice.choseOtherThanFor(page));
            }
        }
    }
}

TEST_P(MarkUpInPieces, eachPieceEscapedForTheFeedMakesTheWholeEscaped) {
    XmlOutput whole;
    appendXmlText(whole, markUpBylineAndStory(brief()));
    XmlOutput inPieces;
    markUpBylineAndStory(brief(),
                         [&inPieces](std::string_view piece) { appendXmlText(inPieces, piece); });
    EXPECT_EQ(inPieces.text(), whole.text());
}

TEST_P(MarkUpInPieces, anEntryMadeInPiecesIsWrittenAsOneHeldWhole) {
    const Brief typed = brief();
    Feed held;
    held.entries.push_back({"urn:uuid:1", "H", "2026-12-23T11:05:09+01:00", "Briefs.htm#B001",
                            markUpBylineAndStory(typed)});
    // The two feeds differ only in how the content is held: as a string, or as a function that
    // makes it on demand. The function refers to typed, which therefore has to outlive this feed.
    Feed made = held;
    made.entries.front().content.clear();
    made.entries.front().contentInPieces = [&typed](const TextPieces& to) {
        markUpBylineAndStory(typed, to);
    };
    EXPECT_EQ(writeFeed(made), writeFeed(held));
    // One content string is empty and the other is not, so equality has to go by the text an entry
    // gives, not by the stored field.
    EXPECT_EQ(made.entries.front(), held.entries.front());
}

TEST_P(MarkUpInPieces, referencesInPiecesMakeTheWholeWithReferences) {
    std::string made;
    withCharacterReferences(GetParam().story,
                            [&made](std::string_view text) { made.append(text); });
    EXPECT_EQ(made, withCharacterReferences(std::string_view(GetParam().story)));
}

// Some literals are split because a hex escape takes in every hex digit after it: \xA9 followed
// directly by B would be read as one escape. The row with a NUL gives its length, 7, or the string
// would end after the a. In characterCutByALineBreak the two bytes of one character lie on either
// side of the CR LF.
INSTANTIATE_TEST_SUITE_P(
    Stories, MarkUpInPieces,
    testing::Values(
        StoryCase{"empty", ""}, StoryCase{"oneLine", "It rained."},
        StoryCase{"lineBreaks", "One.\r\nTwo.\r\n\r\nThree.\r\n"},
        StoryCase{"emptyLines", "\r\n\r\n\r\nA\r\n\r\n"},
        StoryCase{"loneCarriageReturns", "A\rB\r\rC\r"}, StoryCase{"loneLineFeeds", "A\nB\n\nC\n"},
        StoryCase{"finalCarriageReturn", "A\r"},
        StoryCase{"nonAscii", "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.\r\n\xC3\xBC\xC3\xB6."},
        StoryCase{"characterTakenAlongIsALeadByte",
                  "A\r\xC3\xA9"
                  "B"},
        StoryCase{"characterAfterTheTakenOneContinuesIt", "A\r\n\xC3\xA9"},
        StoryCase{"characterCutByALineBreak",
                  "A\xC3\r\n\xA9"
                  "B"},
        StoryCase{"cutCharacterAtTheEnd", "A\xE2\x82\r"},
        StoryCase{"bytesThatAreNoCharacter", "bad \xC3 and \xE2\x82 and \xFF\r\n\xA9 after"},
        StoryCase{"replacementCharacterWritten", "\xEF\xBF\xBD\r\n\xEF\xBF"},
        StoryCase{"markupAndReferences", "<b>&amp;</b> & \"q\"\r\n</blockquote>"},
        StoryCase{"controlsAndNul", std::string("a\0\x01\r\n\x1F"
                                                "b",
                                                7)},
        StoryCase{"veryLongLine",
                  std::string(300000, 'w') + "\xC3\xA9\r\n" + std::string(70000, 'x')},
        StoryCase{"manyShortLines",
                  [] {
                      std::string story;
                      for (int line = 0; line < 2000; ++line) {
                          story += "Line " + std::to_string(line) + " \xC3\xA9t\xC3\xA9\r\n";
                      }
                      return story;
                  }()}),
    test::caseName);

}  // namespace
}  // namespace tessaril

/*
 * Checks a document's words block by block and underlines those the checker does not accept. Each
 * block starts from the tag state that the block before it left and stores its own for the next,
 * so a tag may run over several lines.
 */
#include "app/gui/SpellingHighlighter.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/gui/CheckedWords.h"
#include "app/gui/SpellChecker.h"

namespace tessaril {
namespace {

constexpr int kOutsideTag = 0;
constexpr int kInsideTag = 1;

}  // namespace

SpellingHighlighter::SpellingHighlighter(QTextDocument* document, const SpellChecker& checker)
    : QSyntaxHighlighter(document), checker_(checker) {}

QTextCharFormat SpellingHighlighter::misspeltFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

bool SpellingHighlighter::startsInsideTag(const QTextBlock& block) {
    return block.previous().isValid() && block.previous().userState() == kInsideTag;
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    // The first block has no predecessor and gets -1 here, which counts as outside a tag.
    bool insideTag = previousBlockState() == kInsideTag;
    const QTextCharFormat misspelt = misspeltFormat();
    // The cursor has moved past what the key typed by now.
    const int typing =
        typingIn_ != nullptr ? typingIn_->textCursor().position() - currentBlock().position() : -1;
    for (const WordSpan& word : checkedWords(text, insideTag)) {
        // Both ends count: a word at 4 of length 3 is being typed with the cursor at 4 to 7. A
        // typing of -1 matches no word.
        const bool beingTyped = typing >= word.start && typing <= word.start + word.length;
        if (!beingTyped && !checker_.isSpeltRight(text.mid(word.start, word.length))) {
            setFormat(static_cast<int>(word.start), static_cast<int>(word.length), misspelt);
        }
    }
    // When this value changes, QSyntaxHighlighter goes on to the next block, so opening or closing
    // a tag also updates the lines below.
    setCurrentBlockState(insideTag ? kInsideTag : kOutsideTag);
}

}  // namespace tessaril

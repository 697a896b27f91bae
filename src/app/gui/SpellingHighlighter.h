#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;
class QTextBlock;

namespace tessaril {

class SpellChecker;

// Underlines the misspelt words of a text document as the desktop does, one
// block at a time, so typing in a long story costs only its own line. A block's
// state says whether it ends inside a tag (CheckedWords). As desktop spell
// checkers do, a word is not marked while it is being typed: only once the
// cursor leaves it.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    SpellingHighlighter(QTextDocument* document, const SpellChecker& checker);

    // The look of a misspelt word: the style's spell-check underline in red.
    [[nodiscard]] static QTextCharFormat misspeltFormat();

    // Whether `block` starts inside a tag, as the highlighter last saw it.
    [[nodiscard]] static bool startsInsideTag(const QTextBlock& block);

    // The field whose key is being typed, or null: while it is, the word at its
    // cursor is left unmarked.
    void setTypingIn(const QPlainTextEdit* field) { typingIn_ = field; }

protected:
    void highlightBlock(const QString& text) override;

private:
    const SpellChecker& checker_;
    const QPlainTextEdit* typingIn_ = nullptr;
};

}  // namespace tessaril

#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class QMimeData;

namespace tessaril {

class SpellChecker;
class SpellingHighlighter;

// The story field: plain text, one paragraph a line. A text file dropped or
// pasted on it puts its text at that place, not its file:// URL; a file that
// is not UTF-8 text, or longer than a story may be, is refused with a message
// and the story stays as it was. With a spell checker, misspelt words are
// underlined, with suggestions and Add to Dictionary in the editing menu.
class StoryField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StoryField(QWidget* parent = nullptr);

    // Null for no checking: then no highlighter is at work at all.
    void setSpellChecker(SpellChecker* checker);

protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuseFile(const QString& reason);
    // The word typed last is marked, if misspelt, once the cursor leaves it.
    void checkTypedWord();

    QPointer<SpellChecker> checker_;
    SpellingHighlighter* highlighter_ = nullptr;
    int typedAt_ = -1;     // where the cursor was after the last key that typed, until it moves
    bool typing_ = false;  // a key is being handled
};

}  // namespace tessaril

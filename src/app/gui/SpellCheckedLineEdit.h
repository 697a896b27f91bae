#pragma once

#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "app/gui/CheckedWords.h"

namespace tessaril {

class SpellChecker;

// A line field whose misspelt words are underlined as in the story, with
// suggestions and Add to Dictionary in its editing menu. QLineEdit lays out
// and draws its own text and offers no formats for it, so the underline is
// drawn over it, at the places of the field's own layout: found from where
// the field says its cursor is. As in the story, a word is not marked while
// it is being typed, only once the cursor leaves it. A field without a
// checker is a plain QLineEdit.
class SpellCheckedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SpellCheckedLineEdit(QWidget* parent = nullptr);

    // Null for no checking.
    void setSpellChecker(SpellChecker* checker);

    // The misspelt words of the text, as the field underlines them.
    [[nodiscard]] const std::vector<WordSpan>& misspeltWords() const { return misspelt_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void findMisspeltWords();
    void paintUnderlines();

    QPointer<SpellChecker> checker_;
    std::vector<WordSpan> misspelt_;
    bool typing_ = false;     // a key is being typed: the word at the cursor waits
    bool wordWaits_ = false;  // a typed word was left unmarked
};

}  // namespace tessaril

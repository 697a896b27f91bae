#include "app/gui/SpellCheckedLineEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include "app/gui/SpellChecker.h"
#include "app/gui/SpellingHighlighter.h"
#include "app/gui/SpellingMenu.h"

namespace tessaril {
namespace {

// QLineEdit's cursor rectangle starts this far left of the cursor's place
// (QWidgetLineControl::rectForPos).
constexpr int kCursorRectangleLead = 5;

}  // namespace

SpellCheckedLineEdit::SpellCheckedLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &SpellCheckedLineEdit::findMisspeltWords);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (wordWaits_ && !typing_) {
            findMisspeltWords();
        }
    });
}

void SpellCheckedLineEdit::keyPressEvent(QKeyEvent* event) {
    typing_ = true;
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

void SpellCheckedLineEdit::setSpellChecker(SpellChecker* checker) {
    if (checker_ != nullptr) {
        disconnect(checker_, nullptr, this, nullptr);
    }
    checker_ = checker;
    if (checker_ != nullptr) {
        connect(checker_, &SpellChecker::dictionaryChanged, this,
                &SpellCheckedLineEdit::findMisspeltWords);
    }
    findMisspeltWords();
}

void SpellCheckedLineEdit::findMisspeltWords() {
    misspelt_.clear();
    wordWaits_ = false;
    if (checker_ != nullptr) {
        const QString line = text();
        const int typing = typing_ ? cursorPosition() : -1;
        bool insideTag = false;
        for (const WordSpan& word : checkedWords(line, insideTag)) {
            if (typing >= word.start && typing <= word.start + word.length) {
                wordWaits_ = true;
            } else if (!checker_->isSpeltRight(line.mid(word.start, word.length))) {
                misspelt_.push_back(word);
            }
        }
    }
    update();
}

void SpellCheckedLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!misspelt_.empty() && echoMode() == QLineEdit::Normal) {
        paintUnderlines();
    }
}

// The text laid out again as the field lays it out, drawn invisibly but for the
// underlines: the same wave, at the same places, as the story's.
void SpellCheckedLineEdit::paintUnderlines() {
    const QString line = text();
    QTextLayout layout(line, font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    QTextCharFormat unseen;
    unseen.setForeground(Qt::transparent);
    QList<QTextLayout::FormatRange> formats{{0, static_cast<int>(line.size()), unseen}};
    QTextCharFormat misspelt = SpellingHighlighter::misspeltFormat();
    misspelt.setForeground(Qt::transparent);
    for (const WordSpan& word : misspelt_) {
        formats.append({static_cast<int>(word.start), static_cast<int>(word.length), misspelt});
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid()) {
        return;
    }
    // Where the field draws the start of its text: its cursor's place less the
    // cursor's distance from that start.
    const QRect cursor = cursorRect();
    const QPointF origin(
        cursor.left() + kCursorRectangleLead - qRound(textLine.cursorToX(cursorPosition())),
        cursor.top());

    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                               .marginsRemoved(textMargins());
    QPainter painter(this);
    painter.setClipRect(contents);
    layout.draw(&painter, origin);
}

// The field's own menu, opened as QLineEdit opens it, with the spelling
// entries for the misspelt word at the click or, from the keyboard, at the
// cursor.
void SpellCheckedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = createStandardContextMenu();
    const int at = event->reason() == QContextMenuEvent::Mouse ? cursorPositionAt(event->pos())
                                                               : cursorPosition();
    for (const WordSpan& word : misspelt_) {
        if (checker_ != nullptr && at >= word.start && at <= word.start + word.length) {
            const QString misspelt = text().mid(word.start, word.length);
            addSpellingEntries(
                *menu, *this, *checker_, misspelt, [this, word](const QString& suggestion) {
                    setSelection(static_cast<int>(word.start), static_cast<int>(word.length));
                    insert(suggestion);
                });
            break;
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace tessaril

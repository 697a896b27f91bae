#include "app/gui/StoryField.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/common/StoryFile.h"
#include "app/gui/CheckedWords.h"
#include "app/gui/FieldText.h"
#include "app/gui/SpellChecker.h"
#include "app/gui/SpellingHighlighter.h"
#include "app/gui/SpellingMenu.h"

namespace tessaril {
namespace {

// Files only: a dragged web link is text like any other.
bool namesLocalFiles(const QMimeData& source) {
    const QList<QUrl> urls = source.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// A file's text as the field holds it: each line end a line break, and the
// one after the last line dropped, as tessaril-add reads a story file.
QString asStoryText(const std::string& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

StoryField::StoryField(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &StoryField::checkTypedWord);
}

void StoryField::setSpellChecker(SpellChecker* checker) {
    delete highlighter_;
    highlighter_ = nullptr;
    if (checker_ != nullptr) {
        disconnect(checker_, nullptr, this, nullptr);
    }
    checker_ = checker;
    if (checker_ != nullptr) {
        typedAt_ = -1;
        highlighter_ = new SpellingHighlighter(document(), *checker_);
        connect(checker_, &SpellChecker::dictionaryChanged, highlighter_,
                &QSyntaxHighlighter::rehighlight);
    }
}

// A key that types goes through with the word at the cursor left unmarked, so
// that a word half typed is not underlined (nor the whole view repainted) at
// each letter.
void StoryField::keyPressEvent(QKeyEvent* event) {
    if (highlighter_ == nullptr) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const int revision = document()->revision();
    typing_ = true;
    highlighter_->setTypingIn(this);
    QPlainTextEdit::keyPressEvent(event);
    highlighter_->setTypingIn(nullptr);
    typing_ = false;
    if (document()->revision() != revision) {
        typedAt_ = textCursor().position();
    } else {
        checkTypedWord();  // a key that only moved the cursor
    }
}

void StoryField::checkTypedWord() {
    if (typing_ || typedAt_ < 0 || highlighter_ == nullptr || textCursor().position() == typedAt_) {
        return;
    }
    const QTextBlock typedIn = document()->findBlock(typedAt_);
    typedAt_ = -1;
    if (typedIn.isValid()) {
        highlighter_->rehighlightBlock(typedIn);
    }
}

// The field's own menu, with the spelling entries for the misspelt word at
// the click or, from the keyboard, at the cursor.
void StoryField::contextMenuEvent(QContextMenuEvent* event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    QMenu* const menu =
        byMouse ? createStandardContextMenu(event->pos()) : createStandardContextMenu();
    const QTextCursor at = byMouse ? cursorForPosition(event->pos()) : textCursor();
    const QTextBlock block = at.block();
    bool insideTag = SpellingHighlighter::startsInsideTag(block);
    const QString line = block.text();
    const int column = at.positionInBlock();
    for (const WordSpan& word :
         checker_ != nullptr ? checkedWords(line, insideTag) : std::vector<WordSpan>()) {
        if (column < word.start || column > word.start + word.length) {
            continue;
        }
        const QString text = line.mid(word.start, word.length);
        if (!checker_->isSpeltRight(text)) {
            addSpellingEntries(
                *menu, *this, *checker_, text, [this, block, word](const QString& suggestion) {
                    QTextCursor replaced(block);
                    replaced.setPosition(block.position() + static_cast<int>(word.start));
                    replaced.setPosition(
                        block.position() + static_cast<int>(word.start + word.length),
                        QTextCursor::KeepAnchor);
                    replaced.insertText(suggestion);
                    setTextCursor(replaced);
                });
        }
        break;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool StoryField::canInsertFromMimeData(const QMimeData* source) const {
    return namesLocalFiles(*source) || QPlainTextEdit::canInsertFromMimeData(source);
}

// All the files or none: a story with only some of them would look whole.
void StoryField::insertFromMimeData(const QMimeData* source) {
    if (!namesLocalFiles(*source)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QStringList texts;
    for (const QUrl& url : source->urls()) {
        try {
            texts.append(
                asStoryText(StoryFile::readText(FieldText::fromWidget(url.toLocalFile()))));
        } catch (const std::exception& error) {
            refuseFile(FieldText::toWidget(error.what()));
            return;
        }
    }
    insertPlainText(texts.join(u'\n'));
}

void StoryField::refuseFile(const QString& reason) {
    QMessageBox box(QMessageBox::Warning, tr("Not dropped"),
                    tr("Only a text file in UTF-8 of at most 256 MiB can be put into the story."),
                    QMessageBox::Ok, window());
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(reason);
    // A path may hold "<" and "&"; show it as it is, not as markup.
    if (auto* reasonLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        reasonLabel->setTextFormat(Qt::PlainText);
    }
    (void)box.exec();
}

}  // namespace tessaril

// Spell checking of the three fields with a dictionary from Debian
// (hunspell-en-us): misspelt words underlined, markup and references left
// alone, suggestions and Add to Dictionary in the fields' menus, and nothing
// at all without a dictionary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <string>
#include <vector>

#include "BriefsWindowFixture.h"
#include "app/gui/SpellCheckedLineEdit.h"
#include "app/gui/SpellChecker.h"
#include "app/gui/SpellingHighlighter.h"
#include "app/gui/StoryField.h"
#include "support/Files.h"
#include "support/GuiEvents.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// The affix file comes first and the word list second; the tests that expect no checker pass their
// missing files in the same order.
const SpellDictionary kEnglish{"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"};

// Opens a checker on the installed English dictionary for each test, with the file of added words
// inside the test's own temporary folder. The fields in the tests get the bare pointer from
// `checker.get()`; that holds because the fixture outlives the locals of a test body.
class Spelling : public testing::Test {
public:
    TemporaryFolder folder;
    // Members are initialised in the order they are declared, so `folder` must stay above `words`,
    // and `words` above `checker`, which uses both the path and the dictionary.
    std::string words = folder.file("data/tessaril/words");
    std::unique_ptr<SpellChecker> checker = SpellChecker::open(kEnglish, words);

    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // dereference `checker` without a check of their own.
        ASSERT_NE(checker, nullptr) << "hunspell-en-us is not installed; ./dev installs it";
    }
};

// Spans count QString positions, so each word is cut out before it is turned into UTF-8. In
// "Harbor <b>festivel</b>" the span with start 10 and length 8 gives "festivel".
std::vector<std::string> wordsOf(const QString& text, const std::vector<WordSpan>& spans) {
    std::vector<std::string> found;
    found.reserve(spans.size());
    for (const WordSpan& span : spans) {
        found.push_back(text.mid(span.start, span.length).toStdString());
    }
    return found;
}

// The words that the highlighter underlined in the story, line by line.
std::vector<std::string> underlinedIn(const QTextDocument& document) {
    std::vector<std::string> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A syntax highlighter puts its formats in the block's layout and not in the document's
        // own character formats, so they have to be looked up here. Their positions count from the
        // start of the block.
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                found.push_back(block.text().mid(range.start, range.length).toStdString());
            }
        }
    }
    return found;
}

// The columns of `field` that show the red of the underline.
std::vector<int> redColumns(QWidget& field) {
    // The grabbed picture is measured in device pixels. At a ratio of 2, image column 100 becomes
    // 50 in the field's own coordinates, which makes the result comparable with `cursorX`.
    const QImage image = field.grab().toImage();
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // Red, as the wave's antialiased pixels are.
            if (pixel.red() > 200 && pixel.green() < 150 && pixel.blue() < 150) {
                columns.push_back(qRound(x / image.devicePixelRatio()));
                // One red pixel settles a column. As x only grows, the first and last entries of
                // the result are the left and right ends of the red.
                break;
            }
        }
    }
    return columns;
}

// Where the field shows the cursor before character `position`.
int cursorX(QLineEdit& field, int position) {
    // This really moves the field's cursor and leaves it there, so a caller that cares where the
    // cursor stands must set it again afterwards.
    field.setCursorPosition(position);
    return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

TEST_F(Spelling, theCheckerKnowsTheDictionarysWordsAndOffersTheRightOne) {
    EXPECT_TRUE(checker->isSpeltRight(QStringLiteral("receive")));
    EXPECT_TRUE(checker->isSpeltRight(QStringLiteral("don’t")));
    EXPECT_FALSE(checker->isSpeltRight(QStringLiteral("recieve")));
    EXPECT_FALSE(checker->isSpeltRight(QStringLiteral("recieve")));  // as it was the first time
    EXPECT_TRUE(
        checker->suggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
}

TEST_F(Spelling, aDictionaryThatCannotBeReadGivesNoChecker) {
    EXPECT_EQ(SpellChecker::open({folder.file("none.aff"), folder.file("none.dic")}, words),
              nullptr);
}

TEST_F(Spelling, theStoryUnderlinesMisspeltWordsButNoMarkupOrReference) {
    StoryField story;
    story.setSpellChecker(checker.get());
    // The second tag opens with "<a" on one line and closes on the next, so "wrnog" and the
    // title's "teh" stay unmarked only if the open tag is carried across the line break. The
    // "tude" left after "&#233;" must not be marked either.
    story.setPlainText(
        QStringLiteral("Teh storm <b class=\"teh\">recieve</b> &amp; &#233;tude fine\n"
                       "<a\nhref=\"wrnog\" title=\"teh\">linkk</a> fine"));
    EXPECT_EQ(underlinedIn(*story.document()),
              (std::vector<std::string>{"Teh", "recieve", "linkk"}));
}

TEST_F(Spelling, typingInTheStoryUnderlinesAsItGoes) {
    StoryField story;
    story.setSpellChecker(checker.get());
    story.setPlainText(QStringLiteral("First line.\nSecond line."));
    QTextCursor end(story.document()->lastBlock());
    end.movePosition(QTextCursor::EndOfBlock);
    // `end` is a cursor of its own; the typed keys go where the field's cursor is, so it has to be
    // handed over first.
    story.setTextCursor(end);
    // Not while the word is being typed: once the cursor leaves it.
    QTest::keyClicks(&story, QStringLiteral(" Wrnog"));
    EXPECT_EQ(underlinedIn(*story.document()), std::vector<std::string>());
    QTest::keyClicks(&story, QStringLiteral(" "));
    EXPECT_EQ(underlinedIn(*story.document()), (std::vector<std::string>{"Wrnog"}));
    QTest::keyClicks(&story, QStringLiteral("Agian"));
    // Home changes no text, so the mark on "Agian" has to come from the cursor's move alone.
    QTest::keyClick(&story, Qt::Key_Home);
    EXPECT_EQ(underlinedIn(*story.document()), (std::vector<std::string>{"Wrnog", "Agian"}));
    // A tag opened on the first line hides the rest of the story until closed.
    QTextCursor start(story.document()->firstBlock());
    // The edit is in the first block, while the marks that must vanish are in the second.
    start.insertText(QStringLiteral("<a title=\""));
    EXPECT_EQ(underlinedIn(*story.document()), std::vector<std::string>());
}

TEST_F(Spelling, aLineFieldUnderlinesItsMisspeltWordsWhereItShowsThem) {
    SpellCheckedLineEdit field;
    // A line edit scrolls to keep its cursor in view. The field must be wide enough for the whole
    // text, or `from`, `to` and the picture could be taken at different scroll positions.
    field.resize(400, field.sizeHint().height());
    field.setSpellChecker(checker.get());
    const QString text = QStringLiteral("Harbor <b>festivel</b> &amp; fine");
    field.setText(text);
    EXPECT_EQ(wordsOf(text, field.misspeltWords()), (std::vector<std::string>{"festivel"}));

    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    // The first "f" in the text is that of "festivel", at 10, and "</b>" follows the word at 18,
    // so the two positions enclose just the misspelt word.
    const int from = cursorX(field, static_cast<int>(text.indexOf(u'f')));
    const int to = cursorX(field, static_cast<int>(text.indexOf(QStringLiteral("</b>"))));
    // The last measurement left the cursor at the end of "festivel"; it is moved off the word
    // before the picture is taken.
    field.setCursorPosition(0);
    const std::vector<int> red = redColumns(field);
    ASSERT_FALSE(red.empty());
    EXPECT_GE(red.front(), from - 2);
    EXPECT_LE(red.back(), to + 2);
    // The two bounds above would also hold for a single red dot inside the word, so the red must
    // span more than half of its width as well.
    EXPECT_GT(red.back() - red.front(), (to - from) / 2);
}

TEST_F(Spelling, aLineFieldMarksATypedWordOnceTheCursorLeavesIt) {
    SpellCheckedLineEdit field;
    field.setSpellChecker(checker.get());
    QTest::keyClicks(&field, QStringLiteral("Festivel"));
    EXPECT_TRUE(field.misspeltWords().empty());
    QTest::keyClicks(&field, QStringLiteral(" opns"));
    EXPECT_EQ(wordsOf(field.text(), field.misspeltWords()), (std::vector<std::string>{"Festivel"}));
    // Left stops between "n" and "s", still inside "opns", so a move within the word must not mark
    // it.
    QTest::keyClick(&field, Qt::Key_Left);
    EXPECT_EQ(wordsOf(field.text(), field.misspeltWords()), (std::vector<std::string>{"Festivel"}));
    // The cursor now touches the start of "Festivel", which keeps its mark: a word already marked
    // does not lose it when the cursor comes back.
    field.setCursorPosition(0);
    EXPECT_EQ(wordsOf(field.text(), field.misspeltWords()),
              (std::vector<std::string>{"Festivel", "opns"}));
}

TEST_F(Spelling, withoutADictionaryNothingIsUnderlined) {
    const std::unique_ptr<SpellChecker> none =
        SpellChecker::open({folder.file("none.aff"), folder.file("none.dic")}, words);
    SpellCheckedLineEdit field;
    field.setSpellChecker(none.get());
    field.setText(QStringLiteral("Teh festivel"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    EXPECT_TRUE(field.misspeltWords().empty());
    // This also shows that a plain field has no red of its own that `redColumns` could mistake for
    // an underline.
    EXPECT_TRUE(redColumns(field).empty());

    StoryField story;
    story.setSpellChecker(none.get());
    story.setPlainText(QStringLiteral("Teh festivel"));
    EXPECT_EQ(underlinedIn(*story.document()), std::vector<std::string>());
    // The highlighter would be a child of the document; without a checker there must not even be
    // an idle one.
    EXPECT_EQ(story.document()->findChild<QSyntaxHighlighter*>(), nullptr);
}

// The field's menu as a right click on `at` opens it; null if none opened.
QMenu* openMenu(QWidget& field, QWidget& receiver, const QPoint& at) {
    // `at` is in the receiver's coordinates. For the story the receiver is its viewport, which is
    // also what `cursorRect` measures against.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, receiver.mapToGlobal(at));
    // The menu has to open without blocking: if the field ran it with its own event loop, this
    // call would not return until the menu closed, and the poll below would come too late.
    QCoreApplication::sendEvent(&receiver, &request);
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        },
        2000);
    (void)field;
    return menu;
}

QAction* entry(QMenu& menu, const QString& text) {
    // The whole text must match, including any mnemonic ampersand. Null means there is no such
    // entry, which some tests expect.
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(Spelling, aLineFieldsMenuOffersSuggestionsThatReplaceTheWord) {
    SpellCheckedLineEdit field;
    field.setSpellChecker(checker.get());
    field.setText(QStringLiteral("We recieve letters"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    // After `setText` the cursor is at the end of the text, not on the word; only the height of
    // this point is used.
    const QPoint onTheWord = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // Position 5 lies between "e" and "c" of "recieve", which starts at 3.
    field.setCursorPosition(5);
    const QPoint inside(cursorX(field, 5), onTheWord.y());
    QMenu* menu = openMenu(field, field, inside);
    ASSERT_NE(menu, nullptr);
    QAction* receive = entry(*menu, QStringLiteral("receive"));
    ASSERT_NE(receive, nullptr);
    EXPECT_NE(entry(*menu, QStringLiteral("Add to Dictionary")), nullptr);
    // The field's own entries are still there, after the spelling ones.
    EXPECT_LT(menu->actions().indexOf(receive), menu->actions().size() - 3);
    // Triggering an action from code leaves the popup open, so it is closed by hand; otherwise a
    // later `activePopupWidget` could still find it.
    receive->trigger();
    menu->close();
    EXPECT_EQ(field.text(), QStringLiteral("We receive letters"));
    EXPECT_TRUE(field.misspeltWords().empty());
    // One step of the field's undo.
    field.undo();
    EXPECT_EQ(field.text(), QStringLiteral("We recieve letters"));
}

TEST_F(Spelling, aWordSpeltRightGetsOnlyTheFieldsOwnMenu) {
    SpellCheckedLineEdit field;
    field.setSpellChecker(checker.get());
    field.setText(QStringLiteral("We receive letters"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    // Position 5 is inside "receive" too, so the missing entry is due to the spelling and not to a
    // click beside the word.
    QMenu* menu = openMenu(field, field, QPoint(cursorX(field, 5), field.height() / 2));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entry(*menu, QStringLiteral("Add to Dictionary")), nullptr);
    menu->close();
}

TEST_F(Spelling, theStorysMenuAddsToTheDictionaryForGood) {
    StoryField story;
    story.setSpellChecker(checker.get());
    story.setPlainText(QStringLiteral("Said Tessaril today.\nTessaril again."));
    story.resize(400, 200);
    story.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&story));
    ASSERT_EQ(underlinedIn(*story.document()), (std::vector<std::string>{"Tessaril", "Tessaril"}));
    QTextCursor inTheWord(story.document()->firstBlock());
    // "Tessaril" starts at 5, so 7 is inside it. Document positions and positions in the first
    // block are the same.
    inTheWord.setPosition(7);
    const QPoint at = story.cursorRect(inTheWord).center();
    QMenu* menu = openMenu(story, *story.viewport(), at);
    ASSERT_NE(menu, nullptr);
    QAction* add = entry(*menu, QStringLiteral("Add to Dictionary"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    menu->close();

    // One trigger must clear both lines, not just the word that was clicked.
    EXPECT_EQ(underlinedIn(*story.document()), std::vector<std::string>());
    // The fixture's checker is still alive here, so the word must have reached the file when it
    // was added, not when the checker is destroyed.
    EXPECT_EQ(readBytes(words), "Tessaril\n");
    // The next run knows it too.
    const std::unique_ptr<SpellChecker> later = SpellChecker::open(kEnglish, words);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->isSpeltRight(QStringLiteral("Tessaril")));
}

TEST_F(Spelling, theStorysMenuFromTheKeyboardTakesTheWordAtTheCursor) {
    StoryField story;
    story.setSpellChecker(checker.get());
    story.setPlainText(QStringLiteral("Fine.\nA wrnog word."));
    story.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&story));
    QTextCursor cursor(story.document()->lastBlock());
    // The last block starts at 6, after "Fine." and the line break, so the cursor stands at 10,
    // between "r" and "n" of "wrnog".
    cursor.setPosition(cursor.block().position() + 4);
    story.setTextCursor(cursor);
    // The point lies at the top left, near "Fine.", and not on "wrnog". The suggestion can
    // therefore appear only if a keyboard request goes by the cursor and ignores the point.
    // `openMenu` sends mouse requests, hence the separate event.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              story.viewport()->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(story.viewport(), &request);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
        2000));
    QAction* wrong = entry(*menu, QStringLiteral("wrong"));
    ASSERT_NE(wrong, nullptr);
    wrong->trigger();
    menu->close();
    EXPECT_EQ(story.document()->lastBlock().text(), QStringLiteral("A wrong word."));
}

// Not built on `Spelling`: the test makes no checker here, so the window has to come by one
// itself.
class SpellingInTheWindow : public BriefsWindowTest {};

TEST_F(SpellingInTheWindow, checksTheFieldsOnceItIsShownAndEnterStillAdds) {
    ASSERT_TRUE(showActive(openWindow()));
    // The space at the end takes the cursor off the last word.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Festivel opens "));
    auto* headline = qobject_cast<SpellCheckedLineEdit*>(&lineField("headline"));
    ASSERT_NE(headline, nullptr);
    // The poll lets the checker arrive after the typing; text already in the field must then be
    // marked as well.
    ASSERT_TRUE(QTest::qWaitFor([headline] { return !headline->misspeltWords().empty(); }, 2000))
        << "no dictionary: hunspell-en-us is not installed";
    QTest::keyClicks(&story(), QStringLiteral("Teh story"));
    EXPECT_EQ(underlinedIn(*story().document()), (std::vector<std::string>{"Teh"}));
    // Misspelt words must not hold back the brief: the file is written and the headline emptied.
    QTest::keyClick(&lineField("headline"), Qt::Key_Return);
    EXPECT_TRUE(fileExists(outputPath));
    EXPECT_EQ(lineField("headline").text(), QString());
}

}  // namespace
}  // namespace tessaril::test

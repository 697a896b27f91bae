// New Page in the window: its two questions answered through their widgets,
// the page it starts becoming the document as a choice in File... would, and
// a name that is taken refused in a box of its own, changing nothing.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Drives the window's New Page entry through its boxes and then reads what changed: the boxes
// seen, the folder, the settings file and the window's own path. start() has to run before
// chooseNewPage(), because it opens the window and routes each modal box to answer(). That method
// hands the field of the chooser or of the title question to answerChooser or answerTitle and
// notes what it saw for the test to check. Both handlers press Escape until a test replaces them,
// so a case sets just the answers it needs.
class BriefsWindowNewPage : public BriefsWindowTest {
public:
    // What each question is given to do.
    std::function<void(QLineEdit& fileName)> answerChooser = [](QLineEdit& fileName) {
        QTest::keyClick(&fileName, Qt::Key_Escape);
    };
    std::function<void(QLineEdit& title)> answerTitle = [](QLineEdit& title) {
        QTest::keyClick(&title, Qt::Key_Escape);
    };
    QString offeredTitle;
    QString chooserFolder;
    // Whether the title's question was still open after its answer.
    bool titleQuestionStayed = false;

    // LC_ALL outranks LANG and the other LC_ variables, so the de-DE expected in the new page does
    // not depend on the machine's own locale. The variable belongs to the whole process, so
    // TearDown() has to take it away before other tests run.
    void SetUp() override { ::setenv("LC_ALL", "de_DE.UTF-8", 1); }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        // An override replaces the base class's part, so that has to be called by name.
        BriefsWindowTest::TearDown();
    }

    void start() {
        ASSERT_TRUE(showActive(openWindow()));
        // The handlers are looked up when a box appears, not here, so a test may assign them after
        // start() as well.
        boxes->setAnswer([this](QWidget& box) { answer(box); });
    }

    // The chooser is told by its type and the title question by its "pageTitle" field. A box that
    // is neither, such as the refusal, gets no handler and is just closed at the end.
    void answer(QWidget& box) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&box)) {
            chooserFolder = chooser->directory().absolutePath();
            // "fileNameEdit" is the name that Qt's own file dialog gives its field. A native
            // dialog has no such child, so the dereference relies on Qt's dialog being the one
            // shown.
            answerChooser(*chooser->findChild<QLineEdit*>("fileNameEdit"));
        } else if (auto* title = box.findChild<QLineEdit*>("pageTitle")) {
            offeredTitle = title->text();
            answerTitle(*title);
            // Read before the closing below, which would hide the difference: an accepted or
            // cancelled question is hidden by now, while one that did not take its answer is still
            // visible.
            titleQuestionStayed = box.isVisible();
        }
        if (box.isVisible()) {
            ModalBoxes::closeBox(box);
        }
    }

    // The closure holds its own copy of the text, so it outlives the argument. Being static, it
    // can be used from the table of cases, where no fixture exists yet. Selecting first makes the
    // typed text replace what the field offers instead of adding to it.
    static auto typing(const QString& text) {
        return [text](QLineEdit& field) {
            field.selectAll();
            typeText(field, text);
            QTest::keyClick(&field, Qt::Key_Return);
        };
    }

    void chooseNewPage() {
        // Found by object name, so neither the entry's text nor its position matters. trigger()
        // runs the connected slots before it returns, which lets the tests check results straight
        // after this call.
        for (QAction* action : control<QMenu>("windowMenu").actions()) {
            if (action->objectName() == QStringLiteral("newPage")) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no New Page entry";
    }
};

TEST_F(BriefsWindowNewPage, startsThePageWithTheTitleAndMakesItTheDocument) {
    start();
    // Typed before the page is started, to show that the form keeps its text through the change of
    // document and that Add then writes that text to the new page.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Harbour opens"));
    // No ending is typed: the file becomes "Harbour News.htm", while the title offered next is
    // "Harbour News" without it.
    answerChooser = typing(QStringLiteral("Harbour News"));
    answerTitle = typing(QStringLiteral("Fish & <chips>"));
    chooseNewPage();

    const std::string page = folder.file("Harbour News.htm");
    ASSERT_EQ(boxes->seen().size(), 2u);
    EXPECT_EQ(boxes->seen()[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(boxes->seen()[0].title, QStringLiteral("New Page"));
    EXPECT_EQ(boxes->seen()[1].title, QStringLiteral("New Page"));
    EXPECT_EQ(chooserFolder, QString::fromStdString(folder.path()));
    EXPECT_EQ(offeredTitle, QStringLiteral("Harbour News"));
    ASSERT_TRUE(fileExists(page));
    const std::string bytes = readBytes(page);
    EXPECT_TRUE(bytes.starts_with("<!DOCTYPE html>\r\n<html lang=\"de-DE\">\r\n")) << bytes;
    // The title is escaped for HTML: & becomes &amp;, < becomes &lt; and > becomes &gt;.
    EXPECT_NE(bytes.find("\r\n<title>Fish &amp; &lt;chips&gt;</title>\r\n"), std::string::npos);
    EXPECT_EQ(window->outputPath(), page);
    EXPECT_EQ(label("path").text(), QString::fromStdString(page));
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), page));
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Harbour opens"));

    QTest::mouseClick(&button("add"), Qt::LeftButton);
    // Still the two questions from before, so Add opened no box of its own.
    EXPECT_EQ(boxes->seen().size(), 2u);
    EXPECT_NE(readBytes(page).find("Harbour opens"), std::string::npos);
    // The document the window began with was not created, so the brief went to the new page alone.
    EXPECT_FALSE(fileExists(outputPath));
}

TEST_F(BriefsWindowNewPage, refusesANameThatIsTakenAndKeepsTheDocument) {
    const std::string taken = folder.file("Taken.htm");
    writeBytes(taken, "my own page");
    start();
    answerChooser = typing(QStringLiteral("Taken.htm"));
    answerTitle = typing(QStringLiteral("News"));
    chooseNewPage();

    // Chooser, title question, refusal: the taken name passes the chooser and is refused only once
    // the title has been given.
    ASSERT_EQ(boxes->seen().size(), 3u);
    const SeenBox& refusal = boxes->seen()[2];
    EXPECT_EQ(refusal.title, QStringLiteral("Page not started"));
    EXPECT_EQ(refusal.text, QStringLiteral("A new page is started only where no file is."));
    EXPECT_EQ(refusal.informativeText, QString::fromStdString(taken + ": a file is there already"));
    EXPECT_EQ(refusal.icon, QMessageBox::Warning);
    EXPECT_EQ(readBytes(taken), "my own page");
    EXPECT_EQ(window->outputPath(), outputPath);
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), outputPath));
    // The listing would also show a stray file left behind by the refused start.
    EXPECT_EQ(folder.listing(), "Taken.htm Tessaril.ini");
}

// Each way of not answering leaves everything as it was.
struct UnansweredCase {
    const char* name;
    // Runs after start() and before the entry is chosen, to replace the handlers that the case
    // needs.
    std::function<void(BriefsWindowNewPage&)> answer;
    // How many boxes the case should open in total.
    std::size_t questions;
    bool titleQuestionStays;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const UnansweredCase& row, std::ostream* out) {
    *out << row.name;
}

class Unanswered : public BriefsWindowNewPage,
                   public testing::WithParamInterface<UnansweredCase> {};

TEST_P(Unanswered, startsNoPage) {
    start();
    GetParam().answer(*this);
    chooseNewPage();

    EXPECT_EQ(boxes->seen().size(), GetParam().questions);
    EXPECT_EQ(titleQuestionStayed, GetParam().titleQuestionStays);
    EXPECT_EQ(folder.listing(), "Tessaril.ini");
    EXPECT_EQ(window->outputPath(), outputPath);
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), outputPath));
}

// The first case changes no handler, so Escape ends the chooser and no second box comes.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, Unanswered,
    testing::Values(UnansweredCase{"chooserCancelled", [](BriefsWindowNewPage&) {}, 1, false},
                    UnansweredCase{"titleCancelled",
                                   [](BriefsWindowNewPage& test) {
                                       // The chooser gets a name but the title keeps its Escape,
                                       // hence two boxes and a question that closed.
                                       test.answerChooser =
                                           BriefsWindowNewPage::typing(QStringLiteral("Later"));
                                   },
                                   2, false},
                    UnansweredCase{"blankTitleNotTaken",
                                   [](BriefsWindowNewPage& test) {
                                       test.answerChooser =
                                           BriefsWindowNewPage::typing(QStringLiteral("Later"));
                                       // Two spaces and Return leave the question open, so
                                       // titleQuestionStayed becomes true before answer() closes
                                       // the box.
                                       test.answerTitle =
                                           BriefsWindowNewPage::typing(QStringLiteral("  "));
                                   },
                                   2, true}),
    caseName);

}  // namespace
}  // namespace tessaril::test

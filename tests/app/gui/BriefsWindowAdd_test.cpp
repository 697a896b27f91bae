// Adding briefs from the main window: typed text, through the real widgets,
// into the document on disk, and the warnings of a refused or failed Add.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include <QTest>
#include <functional>
#include <system_error>
#include <vector>

#include "BriefsWindowFixture.h"
#include "app/common/OutcomeMessage.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"
#include "support/MemoryDocument.h"
#include "support/MemoryFeedFile.h"

namespace tessaril::test {
namespace {

using AddTrigger = std::function<void(BriefsWindowTest&)>;

struct AddWay {
    const char* name;
    // Takes the fixture, so one table can hold ways that use different widgets of the window under
    // test.
    AddTrigger press;
};

void PrintTo(const AddWay& row, std::ostream* out) {
    *out << row.name;
}

class AddsTheTypedBrief : public BriefsWindowTest, public testing::WithParamInterface<AddWay> {
protected:
    // Fills the three fields as a user would, clicking into each before typing. The Return between
    // the two sentences makes the second paragraph, and the story is the last field used, so a way
    // of adding that needs another focus must set it itself.
    void typeTwoParagraphBrief() {
        QTest::mouseClick(&lineField("headline"), Qt::LeftButton);
        QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
        QTest::mouseClick(&lineField("byline"), Qt::LeftButton);
        QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
        QTest::mouseClick(&story(), Qt::LeftButton);
        QTest::keyClicks(&story(), QStringLiteral("It rained."));
        QTest::keyClick(&story(), Qt::Key_Return);
        QTest::keyClicks(&story(), QStringLiteral("It rained again."));
    }
};

TEST_P(AddsTheTypedBrief, toTheDocumentAndEmptiesTheFields) {
    ASSERT_TRUE(showActive(openWindow()));
    typeTwoParagraphBrief();
    GetParam().press(*this);

    // The whole document is compared with a stored sample, so a change in the markup or the line
    // ends shows up as well as one in the text. Only after that are the fields checked: they must
    // be empty, which tells the user that the brief was taken.
    EXPECT_TRUE(
        sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief-two-paragraphs.htm"))));
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_EQ(lineField("byline").text(), QString());
    EXPECT_EQ(storyText(), QString());
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
}

// All four ways must give the same document. They cover both line fields, the mouse and the
// keyboard on the button.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, AddsTheTypedBrief,
    testing::Values(AddWay{"EnterInTheHeadline",
                           [](BriefsWindowTest& test) {
                               // Typing ended in the story, so the click brings the focus back to
                               // the headline before Return is pressed.
                               QTest::mouseClick(&test.lineField("headline"), Qt::LeftButton);
                               QTest::keyClick(&test.lineField("headline"), Qt::Key_Return);
                           }},
                    AddWay{"EnterInTheByline",
                           [](BriefsWindowTest& test) {
                               // Key_Enter is the key on the number pad, where the headline's row
                               // uses the main Return key, so both are covered.
                               QTest::keyClick(&test.lineField("byline"), Qt::Key_Enter);
                           }},
                    AddWay{"ClickOnAdd",
                           [](BriefsWindowTest& test) {
                               QTest::mouseClick(&test.button("add"), Qt::LeftButton);
                           }},
                    AddWay{"SpaceOnTheFocusedAdd",
                           [](BriefsWindowTest& test) {
                               // Space presses a button only as its own key, hence the focus is
                               // moved to Add first.
                               test.button("add").setFocus();
                               QTest::keyClick(&test.button("add"), Qt::Key_Space);
                           }}),
    caseName);

class BriefsWindowAdd : public BriefsWindowTest {};

TEST_F(BriefsWindowAdd, addsABriefInAnyScriptUnchanged) {
    ASSERT_TRUE(showActive(openWindow()));
    typeText(lineField("headline"), QStringLiteral(u"Grüße aus Ωμέγα — 東京"));
    typeText(lineField("byline"), QStringLiteral(u"Zoë"));
    typeText(story(), QStringLiteral(u"Ça va\u00a0? Oui, très bien."));
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    EXPECT_TRUE(sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief-utf8.htm"))));
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(BriefsWindowAdd, refusesAnEmptyFormWithTheCaughtYouBoxAndCreatesNothing) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Caught you!"));
    EXPECT_EQ(box.text.toStdString(), Wording::kEmptyBriefText);
    EXPECT_EQ(
        box.informativeText,
        QStringLiteral("The headline, byline and story were all empty, so nothing was added."));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    // The refusal has to come before the document is opened for writing, or an empty file would be
    // left behind.
    EXPECT_FALSE(fileExists(outputPath));
}

TEST_F(BriefsWindowAdd, refusesASecondAddAtOnce) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    // The first Add has emptied the fields, so the second click sends an empty form. The bytes are
    // kept in between to show that the refused click leaves the document as the first one wrote
    // it.
    const std::string afterFirst = readBytes(outputPath);
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].title, QStringLiteral("Caught you!"));
    EXPECT_TRUE(sameBytes(readBytes(outputPath), afterFirst));
}

TEST_F(BriefsWindowAdd, aDocumentThatIsNotARegularFileIsRefusedAndKeepsTheText) {
    // The folder takes the place of the document: the path exists but cannot be replaced as a
    // file. It is set up before the window is opened.
    outputPath = folder.file("a folder");
    ASSERT_EQ(::mkdir(outputPath.c_str(), 0700), 0);
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Add refused"));
    EXPECT_EQ(box.text, QStringLiteral("The document is not one an Add can keep whole."));
    // The details start with the path, then a colon and the reason, so the user can tell which
    // file was refused.
    EXPECT_TRUE(box.informativeText.startsWith(QString::fromStdString(outputPath + ": ")))
        << box.informativeText.toStdString();
    EXPECT_TRUE(box.informativeText.contains(QStringLiteral("not a regular file")));
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    // Nothing but the settings file and the folder itself may be there, so the refused Add has
    // left no temporary file or other trace.
    EXPECT_EQ(folder.listing(), "Tessaril.ini a folder");
}

TEST_F(BriefsWindowAdd, aDocumentInAMissingFolderGivesOpenFailedAndKeepsTheText) {
    // Here the parent folder does not exist, which is reported as a failed open and not as a
    // refusal like the one for a folder in the document's place.
    outputPath = folder.file("missing/Briefs.htm");
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
    QTest::keyClicks(&story(), QStringLiteral("It rained."));
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Open failed"));
    EXPECT_EQ(box.text, QStringLiteral("Failed to open output file for writing."));
    EXPECT_TRUE(box.informativeText.contains(QString::fromStdString(outputPath)));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(lineField("byline").text(), QStringLiteral("By Ann"));
    EXPECT_EQ(storyText(), QStringLiteral("It rained."));
    // Add must not create the missing folder on its own; all three fields keep their text, so the
    // user can try again.
    EXPECT_FALSE(fileExists(folder.file("missing")));
}

TEST_F(BriefsWindowAdd, theWarningShowsTheTextAndThePathAsPlainText) {
    // The name holds a tag and an ampersand. Shown as rich text, the tags would vanish and the
    // path in the warning would be wrong.
    outputPath = folder.file("missing/<b>News</b> & more.htm");
    ASSERT_TRUE(showActive(openWindow()));
    std::vector<Qt::TextFormat> formats;
    // The labels exist only while the box is open, so their formats are gathered in the answer,
    // which then has to close the box itself for the click on Add to return.
    boxes->setAnswer([&formats](QWidget& box) {
        for (const QLabel* text : box.findChildren<QLabel*>()) {
            // Labels without text, such as one that only shows an icon, have no format worth
            // checking.
            if (!text->text().isEmpty()) {
                formats.push_back(text->textFormat());
            }
        }
        ModalBoxes::closeBox(box);
    });
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_TRUE(boxes->seen()[0].informativeText.contains(QString::fromStdString(outputPath)));
    // Exactly two labels carry text, the message and its details, and both must be set to plain
    // text. Qt's default, AutoText, would guess from the content and could take the tags as
    // markup.
    EXPECT_EQ(formats, std::vector<Qt::TextFormat>(2, Qt::PlainText));
}

// Opens documents as the real store does, but every rewrite fails at the end.
class FullDiskStore : public DocumentStore {
public:
    std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) override {
        return std::make_unique<Edit>(path);
    }
    std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) override {
        throw NothingToUndo("There is no Add to undo in " + path);
    }
    std::unique_ptr<FeedStart> beginFeedStart(const std::string& /*path*/) override {
        // The calls that throw std::logic_error have no part in an Add; reaching one means that
        // the test has gone astray, and it must not pass for a disk error.
        throw std::logic_error("no Start Feed here");
    }
    bool hasUndo(const std::string& /*path*/) override { return false; }
    bool hasFeed(const std::string& /*path*/) override { return false; }
    void createDocument(const std::string& /*path*/, std::string_view /*page*/) override {
        throw std::logic_error("no New Page here");
    }

private:
    class Edit : public DocumentEdit {
    public:
        explicit Edit(std::string path) : path_(std::move(path)) {}
        LineSource& oldDocument() override { return old_; }
        DocumentSink& newDocument() override { return new_; }
        FeedFile& feed() override { return feed_; }
        // Fails with the same kind of error as a real full disk. The exception's text joins
        // "Cannot write", the path and the system's message, and the test looks for the last two
        // in the warning. As this throws, commit() has nothing to do.
        void prepare(const Brief& /*added*/, const std::string& /*briefNumber*/) override {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                    "Cannot write " + path_);
        }
        void commit() override {}

    private:
        std::string path_;
        // Kept as members because the accessors above hand out references, which must stay valid
        // for as long as the edit does.
        StringLineSource old_{""};
        StringSink new_;
        MemoryFeedFile feed_;
    };
};

TEST_F(BriefsWindowAdd, reportsAFailedRewriteAndCarriesOnWithTheTypedText) {
    FullDiskStore fullDisk;
    ASSERT_TRUE(showActive(openWindow(fullDisk)));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    // Leaves the story as a single line break. The check at the end expects exactly "\n", so the
    // text must survive the failed Add untrimmed, not just when it has visible words.
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Save failed"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.informativeText.contains(QString::fromStdString(outputPath)));
    // The message is taken from the same error code that the store throws, so the check does not
    // depend on the wording of the platform's library.
    EXPECT_TRUE(box.informativeText.contains(
        QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message())));
    // A failed save must not end the program: the window stays open with the typed text still in
    // it.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(storyText(), QStringLiteral("\n"));
}

}  // namespace
}  // namespace tessaril::test

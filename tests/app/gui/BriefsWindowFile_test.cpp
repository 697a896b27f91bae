// File... and the settings file from the main window: the load at start-up,
// the real chooser driven through its widgets, and what each outcome stores.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFileDialog>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <vector>

#include "BriefsWindowFixture.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

class BriefsWindowFile : public BriefsWindowTest {
protected:
    // What the chooser is given to do: type a name and press Enter, or Escape.
    std::function<void(QLineEdit& fileName)> answerChooser;
    // Whether the form was on the screen when each box opened.
    std::vector<bool> formShownAtBox;
    // The chooser's parent, noted by answer() before the chooser is answered. The two strings
    // below are filled only by acceptOffer().
    QWidget* chooserOwner = nullptr;
    QString chooserFolder;
    QString offeredName;

    // Starts the window with the settings file as the test left it.
    BriefsWindow& startWindow() {
        // The settings file must be in its wanted state before this call, since the window loads
        // it while starting.
        window = std::make_unique<BriefsWindow>(settingsFile, fileStore, recordingOpenUrl());
        // Watching begins before the window is shown, because the load can open a warning box
        // before the form appears, and an unanswered modal box would hold up the test.
        boxes = std::make_unique<ModalBoxes>(window.get(), [this](QWidget& box) { answer(box); });
        EXPECT_TRUE(showActive(*window));
        return *window;
    }

    // Called for each box that opens over the window, message boxes and the chooser alike.
    void answer(QWidget& box) {
        // The handle is null until the window has been created on the screen, which counts as not
        // shown.
        const QWindow* form = window->windowHandle();
        formShownAtBox.push_back(form != nullptr && form->isVisible());
        auto* chooser = qobject_cast<QFileDialog*>(&box);
        // This finds the name field of Qt's own dialog by its object name. A desktop's native
        // chooser would have no such widget, and the box would just be closed below.
        auto* fileName = chooser ? chooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (fileName && answerChooser) {
            chooserOwner = chooser->parentWidget();
            answerChooser(*fileName);
        }
        // A box that is still open, be it a message box or a chooser that did not accept its
        // answer, is closed here; otherwise its modal loop would never return to the test.
        if (box.isVisible()) {
            ModalBoxes::closeBox(box);
        }
    }

    void chooseTyped(const std::string& typed) {
        // The name is captured by value because the function stays in the member after this call
        // has returned. The offered name is cleared first, or the typed text would be mixed with
        // it.
        answerChooser = [typed](QLineEdit& fileName) {
            fileName.clear();
            typeText(fileName, QString::fromStdString(typed));
            QTest::keyClick(&fileName, Qt::Key_Return);
        };
        // The click returns only when the chooser has closed, so the test can check the outcome
        // straight after.
        QTest::mouseClick(&button("file"), Qt::LeftButton);
    }
    // Presses Enter on what the chooser offers, after noting where it opened
    // and the name it offered.
    void acceptOffer() {
        answerChooser = [this](QLineEdit& fileName) {
            // Read before Enter is pressed, while the chooser is still open with its original
            // offer.
            chooserFolder =
                qobject_cast<QFileDialog*>(fileName.window())->directory().absolutePath();
            offeredName = fileName.text();
            QTest::keyClick(&fileName, Qt::Key_Return);
        };
        QTest::mouseClick(&button("file"), Qt::LeftButton);
    }
    void cancelChooser() {
        answerChooser = [](QLineEdit& fileName) { QTest::keyClick(&fileName, Qt::Key_Escape); };
        QTest::mouseClick(&button("file"), Qt::LeftButton);
    }

    // These are the texts of first-brief-two-paragraphs.htm, with which tests compare the page
    // after an Add.
    void typeBrief() {
        QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
        QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
        QTest::keyClicks(&story(), QStringLiteral("It rained."));
        QTest::keyClick(&story(), Qt::Key_Return);
        QTest::keyClicks(&story(), QStringLiteral("It rained again."));
    }
    void expectTypedBriefKept() {
        EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
        EXPECT_EQ(lineField("byline").text(), QStringLiteral("By Ann"));
        EXPECT_EQ(storyText(), QStringLiteral("It rained.\nIt rained again."));
    }
    [[nodiscard]] QString pathLabel() { return label("path").text(); }
};

TEST_F(BriefsWindowFile, firstRunWarnsOnceBeforeTheFormShowsAndCreatesNoSettingsFile) {
    startWindow();

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Open failed"));
    EXPECT_EQ(box.text, QStringLiteral("Failed to open .ini file for reading."));
    EXPECT_TRUE(box.informativeText.contains(QString::fromStdString(settingsFile)));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    // A single entry that is false: one box, opened while the form was not yet visible.
    EXPECT_EQ(formShownAtBox, std::vector<bool>{false});
    EXPECT_EQ(pathLabel(), QStringLiteral("Briefs.htm"));
    EXPECT_EQ(window->outputPath(), "Briefs.htm");

    QTest::mouseClick(&button("exit"), Qt::LeftButton);
    // Neither the failed load nor leaving by Exit writes the settings; it takes a visit to the
    // chooser to create them.
    EXPECT_FALSE(fileExists(settingsFile));
}

TEST_F(BriefsWindowFile, startsWithTheFirstLineOfTheSettingsFile) {
    // The second line is there to be ignored: only the text before the first line end is the path.
    writeBytes(settingsFile, folder.file("first.htm") + "\r\n" + folder.file("second.htm"));
    startWindow();
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(pathLabel(), QString::fromStdString(folder.file("first.htm")));
}

TEST_F(BriefsWindowFile, aLongPathShowsItsFileNameAndIsNamedWholeForScreenReaders) {
    // The repeated part alone has 260 characters, too many for the label. The folders are not
    // created, because the path is only shown and never opened.
    const std::string longPath =
        folder.path() + QStringLiteral("/a folder with a long name").repeated(10).toStdString() +
        "/News.htm";
    writeBytes(settingsFile, longPath);
    startWindow();

    QLabel& path = label("path");
    EXPECT_NE(path.text(), QString::fromStdString(longPath));
    EXPECT_TRUE(path.text().endsWith(QStringLiteral("/News.htm"))) << path.text().toStdString();
    // The shortened text has to fit the label's width in its own font, with the file name still
    // whole at the end.
    EXPECT_LE(path.fontMetrics().horizontalAdvance(path.text()), path.contentsRect().width());
    EXPECT_EQ(path.toolTip(), QString::fromStdString(longPath));
    // A screen reader would otherwise read the shortened text, so the accessible name carries the
    // full path.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&path)->text(QAccessible::Name),
              QString::fromStdString("Document: " + longPath));
    EXPECT_EQ(window->outputPath(), longPath);
}

// An empty file is not treated like a missing one: the path stays blank instead of falling back to
// Briefs.htm, and no box opens.
TEST_F(BriefsWindowFile, anEmptySettingsFileGivesABlankPathWithoutWarning) {
    writeBytes(settingsFile, "");
    startWindow();
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(pathLabel(), QString());
    EXPECT_EQ(window->outputPath(), "");
}

TEST_F(BriefsWindowFile, aChosenNameShowsAsAFullPathAndAddWritesThere) {
    writeBytes(settingsFile, outputPath);
    startWindow();
    typeBrief();
    // The name is typed without an extension, and the path expected below has .htm added to it.
    chooseTyped(folder.file("My News \xc3\xa9t\xc3\xa9"));

    const std::string chosen = folder.file("My News \xc3\xa9t\xc3\xa9.htm");
    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(chooserOwner, window.get());
    EXPECT_EQ(pathLabel(), QString::fromUtf8(chosen));
    EXPECT_EQ(window->outputPath(), chosen);
    expectTypedBriefKept();
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), chosen));
    // Choosing a name only stores it; the document comes into being with the first Add.
    EXPECT_FALSE(fileExists(chosen));

    QTest::mouseClick(&button("add"), Qt::LeftButton);
    EXPECT_TRUE(
        sameBytes(readBytes(chosen), readBytes(dataFile("first-brief-two-paragraphs.htm"))));
    EXPECT_FALSE(fileExists(folder.file("Briefs.htm")));
    EXPECT_EQ(boxes->seen().size(), 1u);
}

TEST_F(BriefsWindowFile, enterInTheChooserKeepsTheDocument) {
    writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    writeBytes(settingsFile, outputPath);
    startWindow();
    acceptOffer();

    // The chooser is the only box: taking an existing document again asks no question about
    // replacing it.
    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(chooserFolder, QString::fromStdString(folder.path()));
    EXPECT_EQ(offeredName, QStringLiteral("Briefs.htm"));
    EXPECT_EQ(window->outputPath(), outputPath);
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), outputPath));

    QTest::keyClicks(&lineField("headline"), QStringLiteral("H2"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("B2"));
    QTest::keyClicks(&story(), QStringLiteral("S2"));
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    // The new brief joins the one already on the page, which shows that choosing the file did not
    // empty it.
    EXPECT_TRUE(sameBytes(readBytes(outputPath), readBytes(dataFile("second-brief.htm"))));
    EXPECT_EQ(folder.listing(), undoFilesOf("Briefs.htm") + " Briefs.htm Tessaril.ini");
}

TEST_F(BriefsWindowFile, theChooserOpensInTheDocumentsFolderWithItsNameSelected) {
    ASSERT_TRUE(std::filesystem::create_directory(folder.file("elsewhere")));
    // Only the folder exists, not News.htm, so the chooser must offer the name of a document that
    // has not been made yet.
    const std::string document = folder.file("elsewhere/News.htm");
    writeBytes(settingsFile, document);
    startWindow();
    acceptOffer();

    EXPECT_EQ(chooserFolder, QString::fromStdString(folder.file("elsewhere")));
    EXPECT_EQ(offeredName, QStringLiteral("News.htm"));
    EXPECT_EQ(window->outputPath(), document);
}

TEST_F(BriefsWindowFile, aCancelledChoiceKeepsTheFieldsAndRewritesTheSettingsAsOneLine) {
    // Two lines go in, and after the cancelled choice only the first is left, without a line end.
    writeBytes(settingsFile, outputPath + "\r\n" + folder.file("second.htm"));
    startWindow();
    typeBrief();
    cancelChooser();

    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(pathLabel(), QString::fromStdString(outputPath));
    expectTypedBriefKept();
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), outputPath));
}

TEST_F(BriefsWindowFile, aCancelledChoiceOnTheFirstRunCreatesTheSettingsFile) {
    startWindow();
    cancelChooser();

    ASSERT_EQ(boxes->seen().size(), 2u);
    EXPECT_EQ(boxes->seen()[1].className, QStringLiteral("QFileDialog"));
    // Cancelling still writes the path in use, here the default name as it stands and not made
    // into a full path.
    EXPECT_TRUE(sameBytes(readBytes(settingsFile), "Briefs.htm"));
}

TEST_F(BriefsWindowFile, anUnwritableSettingsFileWarnsAndTheChosenPathIsStillUsed) {
    // With a plain file in the folder's place, the settings can be neither read nor created.
    // Unlike permission bits, this also holds when the tests run as root.
    writeBytes(folder.file("config"), "a file where the settings folder should be");
    settingsFile = folder.file("config/Tessaril.ini");
    startWindow();
    typeBrief();
    chooseTyped(folder.file("chosen.htm"));

    ASSERT_EQ(boxes->seen().size(), 3u);  // reading at start-up, the chooser, writing
    // Only the warning about reading comes before the form; the chooser and the warning about
    // writing open over it.
    EXPECT_EQ(formShownAtBox, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(boxes->seen()[0].text, QStringLiteral("Failed to open .ini file for reading."));
    const SeenBox& writing = boxes->seen()[2];
    EXPECT_EQ(writing.title, QStringLiteral("Open failed"));
    EXPECT_EQ(writing.text, QStringLiteral("Failed to open .ini file for writing."));
    EXPECT_TRUE(writing.informativeText.contains(QString::fromStdString(settingsFile)));
    EXPECT_EQ(writing.icon, QMessageBox::Warning);
    EXPECT_EQ(pathLabel(), QString::fromStdString(folder.file("chosen.htm")));

    QTest::mouseClick(&button("add"), Qt::LeftButton);
    EXPECT_TRUE(sameBytes(readBytes(folder.file("chosen.htm")),
                          readBytes(dataFile("first-brief-two-paragraphs.htm"))));
    // The Add opens no further box, so the failed save is told once and does not stop the work.
    EXPECT_EQ(boxes->seen().size(), 3u);
}

TEST_F(BriefsWindowFile, theNextStartLoadsTheChosenPath) {
    startWindow();
    chooseTyped(folder.file("kept.htm"));
    QTest::mouseClick(&button("exit"), Qt::LeftButton);
    // The window and its watcher are destroyed before the second start. Assigning in startWindow()
    // alone would build each new one while its old one still lived.
    window.reset();

    boxes.reset();
    startWindow();
    // The settings saved by the first window are found this time, so the warning of a first run
    // does not come again.
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(window->outputPath(), folder.file("kept.htm"));
    EXPECT_EQ(pathLabel(), QString::fromStdString(folder.file("kept.htm")));
}

}  // namespace
}  // namespace tessaril::test

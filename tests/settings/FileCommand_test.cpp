/*
 * Runs the file command against a fake form and a settings file in a temporary folder, with a
 * lambda standing in for the user's choice of a path. A confirmed choice must reach the path
 * variable, the form and the settings file, while a cancelled one leaves the form alone but still
 * writes the current path to the settings.
 */
#include "settings/FileCommand.h"

#include <gtest/gtest.h>

#include "support/FakeForm.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::fileExists;
using test::readBytes;
using test::sameBytes;
using test::writeBytes;

class FileCommandTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    // Needs folder to be declared before it, as its path is made from it.
    std::string settings = folder.file("Tessaril.ini");
    test::FakeForm form;
    std::string outputPath = "Briefs.htm";
    int choices = 0;

    FileCommandTest() {
        form.fields().outputPath = outputPath;
        // The typed text is set in the controls only, so a test can tell if the command overwrites
        // it.
        form.controls = {outputPath, "typed byline", "typed headline", "typed\r\nstory"};
    }

    void run(std::optional<std::string> choice) {
        runFileCommand(form, outputPath, settings, [&] {
            ++choices;
            return choice;
        });
    }
};

TEST_F(FileCommandTest, aConfirmedChoiceBecomesThePathAndKeepsTheTypedText) {
    run("/home/ann/news.htm");
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(outputPath, "/home/ann/news.htm");
    EXPECT_EQ(form.controls.outputPath, "/home/ann/news.htm");
    EXPECT_EQ(form.controls.byline, "typed byline");
    EXPECT_EQ(form.controls.headline, "typed headline");
    EXPECT_EQ(form.controls.story, "typed\r\nstory");
    EXPECT_TRUE(sameBytes(readBytes(settings), "/home/ann/news.htm"));
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(FileCommandTest, aCancelledChoiceTouchesNoFieldAndStoresTheUnchangedPath) {
    ASSERT_FALSE(fileExists(settings));
    run(std::nullopt);
    EXPECT_EQ(form.pulls, 0);
    EXPECT_EQ(form.pushes, 0);
    EXPECT_EQ(outputPath, "Briefs.htm");
    EXPECT_TRUE(sameBytes(readBytes(settings), "Briefs.htm"));
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(FileCommandTest, aCancelledChoiceRewritesATwoLineFileAsOneLine) {
    writeBytes(settings, "/home/ann/first.htm\r\n/home/ann/second.htm");
    // Matches the file's first line; the second must be gone after the run.
    outputPath = "/home/ann/first.htm";
    run(std::nullopt);
    EXPECT_TRUE(sameBytes(readBytes(settings), "/home/ann/first.htm"));
}

TEST_F(FileCommandTest, anUnwritableSettingsFileWarnsAndTheChoiceStaysInEffect) {
    // A regular file where a folder is needed makes the open fail even for root, whom permission
    // bits would not stop.
    writeBytes(folder.file("config"), "a file, not a folder");
    settings = folder.file("config/Tessaril.ini");
    run("/home/ann/news.htm");
    ASSERT_EQ(form.warnings.size(), 1u);
    EXPECT_EQ(form.warnings[0].text, "Failed to open .ini file for writing.");
    EXPECT_EQ(outputPath, "/home/ann/news.htm");
    EXPECT_EQ(form.controls.outputPath, "/home/ann/news.htm");
}

}  // namespace
}  // namespace tessaril

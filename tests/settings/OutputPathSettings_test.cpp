/*
 * Checks that the chosen output path survives in a small settings file, and that a file that
 * cannot be opened is reported through the form rather than thrown. Each test gets a fresh
 * fixture, so its folder starts empty and its form without warnings. The load tests put the file's
 * bytes there by hand, the first save test reads them back raw, and another joins save and load.
 */
#include "settings/OutputPathSettings.h"

#include <gtest/gtest.h>

#include "support/FakeForm.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::readBytes;
using test::sameBytes;
using test::writeBytes;

class OutputPathSettingsTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    // Built from folder, so folder has to stay declared before it: members are initialised in
    // declaration order.
    std::string settings = folder.file("Tessaril.ini");
    test::FakeForm form;
    std::string outputPath = "Briefs.htm";
};

TEST_F(OutputPathSettingsTest, loadingWithoutASettingsFileWarnsOnceAndKeepsThePath) {
    loadOutputPath(outputPath, settings, form);
    ASSERT_EQ(form.warnings.size(), 1u);
    EXPECT_EQ(form.warnings[0].text, "Failed to open .ini file for reading.");
    EXPECT_EQ(form.warnings[0].title, "Open failed");
    EXPECT_EQ(form.warnings[0].detail, settings + ": No such file or directory");
    EXPECT_EQ(outputPath, "Briefs.htm");
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(OutputPathSettingsTest, loadingTakesTheFirstLineOnly) {
    // The first line ends in CRLF, so its carriage return has to go along with the line feed.
    writeBytes(settings, "/home/ann/first.htm\r\n/home/ann/second.htm");
    loadOutputPath(outputPath, settings, form);
    EXPECT_EQ(outputPath, "/home/ann/first.htm");
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(OutputPathSettingsTest, loadingAnEmptyFileGivesAnEmptyPathWithoutWarning) {
    writeBytes(settings, "");
    loadOutputPath(outputPath, settings, form);
    EXPECT_EQ(outputPath, "");
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(OutputPathSettingsTest, savingWritesThePathWithNoLineEnd) {
    outputPath = "/home/ann/My Briefs/b\xc3\xa9.htm";
    saveOutputPath(outputPath, settings, form);
    EXPECT_TRUE(form.warnings.empty());
    const std::string stored = readBytes(settings);
    EXPECT_EQ(stored.size(), outputPath.size());
    EXPECT_TRUE(sameBytes(stored, outputPath));
}

TEST_F(OutputPathSettingsTest, savedPathLoadsBackUnchanged) {
    // The space that starts the file name and the three-byte dash would show any trimming or
    // re-encoding on the way.
    const std::string chosen = "/home/ann/ news \xe2\x80\x94 week.htm";
    saveOutputPath(chosen, settings, form);
    loadOutputPath(outputPath, settings, form);
    EXPECT_EQ(outputPath, chosen);
    EXPECT_TRUE(form.warnings.empty());
}

TEST_F(OutputPathSettingsTest, savingWhereTheFileCannotBeWrittenWarnsWithTheReason) {
    // A plain file where a folder is needed makes the open fail even for root, whom permission
    // bits would not stop.
    writeBytes(folder.file("config"), "a file, not a folder");
    settings = folder.file("config/Tessaril.ini");
    saveOutputPath("/home/ann/b.htm", settings, form);
    ASSERT_EQ(form.warnings.size(), 1u);
    EXPECT_EQ(form.warnings[0].text, "Failed to open .ini file for writing.");
    EXPECT_EQ(form.warnings[0].title, "Open failed");
    EXPECT_TRUE(form.warnings[0].detail.starts_with(settings + ": "));
    EXPECT_NE(form.warnings[0].detail.find("Not a directory"), std::string::npos);
}

}  // namespace
}  // namespace tessaril

// View Page from the main window's menu: the document's file URL handed to
// the user's browser, and the warnings when there is nothing to show or
// nothing to show it with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <cstdlib>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Leaves the outcome to the fixture's records: askedToOpen holds the URLs handed over, and boxes
// the message boxes shown.
class ViewPageTest : public BriefsWindowTest {
public:
    // View Page chosen as a user does from the keyboard: the window's menu,
    // then the entry's access key.
    void chooseViewPage() {
        // Shift+F10 is the usual keyboard way to a context menu, so no mouse position is involved.
        pressKey(*window, Qt::Key_F10, Qt::ShiftModifier);
        QMenu& menu = control<QMenu>("windowMenu");
        // The access key only works in an open menu, so the helper waits up to 2000 ms for it. As
        // with any ASSERT in a helper, a failure here returns to the test and does not end it.
        ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000));
        QTest::keyClick(&menu, Qt::Key_V);
        // Waiting for the menu to close lets the choice take effect before the caller looks at the
        // results.
        ASSERT_TRUE(QTest::qWaitFor([&menu] { return !menu.isVisible(); }, 2000));
    }
};

struct PageName {
    const char* name;
    const char* fileName;
};

void PrintTo(const PageName& row, std::ostream* out) {
    *out << row.name;
}

// Each row is a file name inside the test's folder, and the name must survive the way into a URL
// and back.
class ViewPageOpens : public ViewPageTest, public testing::WithParamInterface<PageName> {};

TEST_P(ViewPageOpens, exactlyTheDocumentsFileUrl) {
    // The path is replaced before openWindow(), so the window is opened with the row's document
    // already in place.
    outputPath = folder.file(GetParam().fileName);
    writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    ASSERT_TRUE(showActive(openWindow()));
    chooseViewPage();

    // Exactly one request: an ASSERT, since the first element is read next.
    ASSERT_EQ(askedToOpen.size(), 1u);
    const QUrl& url = askedToOpen[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("file"));
    // toLocalFile() undoes the percent encoding. For "News #1 at 100%.htm" a path pasted into a
    // URL as text would end before the "#", which starts a fragment, and this comparison would
    // fail.
    EXPECT_EQ(url.toLocalFile().toStdString(), outputPath);
    EXPECT_TRUE(boxes->seen().empty());
}

// Characters that mean something in a URL, and some that are not ASCII.
INSTANTIATE_TEST_SUITE_P(Names, ViewPageOpens,
                         testing::Values(PageName{"plain", "Briefs.htm"},
                                         PageName{"withSpacesHashAndPercent",
                                                  "News #1 at 100%.htm"},
                                         PageName{"withQuestionMark", "Why?.htm"},
                                         PageName{"nonAscii", "Z\xc3\xbcrich.htm"}),
                         test::caseName);

// Makes `folder` the working folder while it lives.
class InFolder {
public:
    // The working folder belongs to the whole process, so the old one is remembered and put back
    // for the tests that follow.
    explicit InFolder(const std::string& folder) {
        // Given a null buffer, getcwd() allocates one of the right size on Linux. The path is
        // copied into previous_ before that buffer is freed.
        char* current = ::getcwd(nullptr, 0);
        previous_ = current;
        ::free(current);
        // EXPECT and not ASSERT: a fatal assertion contains a return with a value, which a
        // constructor does not allow.
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    // A destructor has no way to hand on a failure, so the result is dropped explicitly.
    ~InFolder() { (void)::chdir(previous_.c_str()); }
    // A copy would change the working folder a second time when it is destroyed.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string previous_;
};

TEST_F(ViewPageTest, opensARelativeDocumentFromTheWorkingFolder) {
    // The object needs a name: a temporary would switch back at the end of this line. It is
    // destroyed at the end of the test body, before the fixture and its folder.
    const InFolder working(folder.path());
    outputPath = "Briefs.htm";
    // The file is written by its full path while outputPath stays relative, so the window has to
    // resolve the name itself.
    writeBytes(folder.file(outputPath), readBytes(dataFile("first-brief.htm")));
    ASSERT_TRUE(showActive(openWindow()));
    chooseViewPage();

    ASSERT_EQ(askedToOpen.size(), 1u);
    // A file URL needs an absolute path, so "Briefs.htm" must arrive joined to the working folder.
    EXPECT_EQ(askedToOpen[0].toLocalFile().toStdString(), folder.file("Briefs.htm"));
    EXPECT_TRUE(boxes->seen().empty());
}

struct PageNotShown {
    const char* name;
    bool documentExists;
    // Copied into urlsOpen, which stands for the answer to the request to open the page.
    bool browserStarts;
    const char* warning;
    // How many requests to open are expected: 0 if the missing document is noticed first, 1 if the
    // browser was asked and failed.
    std::size_t asksToOpen;
};

void PrintTo(const PageNotShown& row, std::ostream* out) {
    *out << row.name;
}

class ViewPageWarns : public ViewPageTest, public testing::WithParamInterface<PageNotShown> {};

// Both failures share one form of warning: a fixed sentence as the text, and the document's path
// as the informative text.
TEST_P(ViewPageWarns, namingTheDocumentAndKeepingTheForm) {
    const PageNotShown& row = GetParam();
    if (row.documentExists) {
        writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    }
    urlsOpen = row.browserStarts;
    ASSERT_TRUE(showActive(openWindow()));
    // Text in the form before the warning makes it visible if the failed view clears a field.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    chooseViewPage();

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("View Page"));
    EXPECT_EQ(box.text, QString::fromLatin1(row.warning));
    EXPECT_EQ(box.informativeText, QString::fromStdString(outputPath));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(askedToOpen.size(), row.asksToOpen);
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    // Viewing must neither create a missing document nor remove an existing one.
    EXPECT_EQ(fileExists(outputPath), row.documentExists);
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, ViewPageWarns,
    testing::Values(PageNotShown{"beforeTheFirstAdd", false, true,
                                 "There is no page to view yet: add a brief first.", 0},
                    PageNotShown{"whenNoBrowserStarts", true, false,
                                 "No browser could be started to show the page.", 1}),
    test::caseName);

}  // namespace
}  // namespace tessaril::test

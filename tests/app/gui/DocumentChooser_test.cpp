/*
 * Checks the dialog in which the user picks the document, both its settings and its behaviour when
 * driven by keys. The fixture moves into a folder of its own, and choose() installs an answer that
 * acts on the dialog while chooseDocument() is waiting in it, then returns the path or nothing.
 * What the dialog showed is left in the fixture for the test to check. The tables cover names
 * typed by the user and the documents the dialog opens on.
 */
#include "app/gui/DocumentChooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GuiEvents.h"
#include "support/ModalBoxes.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::fileExists;
using test::ModalBoxes;
using test::writeBytes;

TEST(DocumentChooserConfiguration, isQtsOwnOpenStyleChooserForHtmlFiles) {
    QFileDialog chooser;
    configureDocumentChooser(chooser, "Briefs.htm");
    // Qt's own dialog is made of widgets, which choose() needs to find the name field; a native
    // one would have none.
    EXPECT_TRUE(chooser.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(chooser.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(chooser.testOption(QFileDialog::ReadOnly));
    EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, which the open style would otherwise go
    // against.
    EXPECT_EQ(chooser.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(chooser.defaultSuffix(), "htm");
    EXPECT_EQ(chooser.nameFilters(), QStringList{"HTML (*.htm)"});
}

// A relative document is in the working directory, so each test gets its own.
class DocumentChooserTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    QWidget owner;
    std::string previousDirectory;
    ModalBoxes boxes{nullptr};
    // Written by the answer in choose(), as are the two strings below, and so only meaningful
    // after a call that showed the chooser.
    bool ownedByTheWindow = false;
    std::string openedIn;
    std::string offeredName;

    DocumentChooserTest() {
        char* current = ::getcwd(nullptr, 0);
        previousDirectory = current;
        ::free(current);
        // Relative names now resolve inside the test's folder. A constructor cannot use ASSERT,
        // hence EXPECT.
        EXPECT_EQ(::chdir(folder.path().c_str()), 0);
        owner.show();
    }
    // Runs before the members are destroyed, so the process has left the folder before its
    // TemporaryFolder object goes.
    ~DocumentChooserTest() override { (void)::chdir(previousDirectory.c_str()); }

    // Types `name` (unless null) into the chooser and presses Enter, or Escape
    // when `confirm` is false. Any other box is closed and left in `boxes`.
    // The chooser opens on `current`; what it showed is left in `openedIn`
    // and `offeredName`.
    std::optional<std::string> choose(const char* name, bool confirm = true,
                                      const std::string& current = "Briefs.htm") {
        // Captures the arguments by reference, so it may only be called until choose() returns.
        // That holds while chooseDocument() below is showing its boxes.
        boxes.setAnswer([&](QWidget& modal) {
            auto* chooser = qobject_cast<QFileDialog*>(&modal);
            // The object name that Qt gives the name field in its own dialog. For another kind of
            // box both pointers are null and the typing is skipped.
            auto* edit = chooser ? chooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (edit) {
                // Read before any key is pressed, while the dialog still shows what it opened
                // with.
                ownedByTheWindow = chooser->parentWidget() == &owner && chooser->isModal();
                openedIn = chooser->directory().absolutePath().toUtf8().toStdString();
                offeredName = edit->text().toUtf8().toStdString();
                if (name) {
                    // The offered name has to go first, or the typed one would be joined to it.
                    // With a null name the field is left alone, and Enter confirms the offer.
                    edit->clear();
                    test::typeText(*edit, QString::fromUtf8(name));
                }
                QTest::keyClick(edit, confirm ? Qt::Key_Return : Qt::Key_Escape);
            }
            // Whatever is still open is closed, be it an unexpected box or a chooser that did not
            // accept the name. Otherwise the modal loop would go on and the test would hang.
            if (modal.isVisible()) {
                ModalBoxes::closeBox(modal);
            }
        });
        return chooseDocument(owner, current);
    }

    // One box in all, of the chooser's class: a question about overwriting or a warning would
    // raise the count.
    [[nodiscard]] bool onlyTheChooserShowed() const {
        return boxes.seen().size() == 1 && boxes.seen()[0].className == "QFileDialog";
    }

    [[nodiscard]] std::string inFolder(const std::string& name) const {
        return folder.path() + "/" + name;
    }
};

struct TypedName {
    const char* name;
    const char* typed;
    // Relative to the test's folder, with the suffix that the chooser is expected to add.
    std::string chosen;
};

void PrintTo(const TypedName& row, std::ostream* out) {
    *out << row.name;
}

class DocumentChooserName : public DocumentChooserTest,
                            public testing::WithParamInterface<TypedName> {};

// The result must be absolute although "Briefs.htm", on which the chooser opens, is relative.
TEST_P(DocumentChooserName, givesTheFullPathOfATypedNameThatDoesNotExistYet) {
    EXPECT_EQ(choose(GetParam().typed), inFolder(GetParam().chosen));
    EXPECT_TRUE(ownedByTheWindow);
    EXPECT_TRUE(onlyTheChooserShowed());
    EXPECT_EQ(folder.listing(), "");
}

// The default suffix is added only to a name without one: "news" becomes "news.htm", but
// "notes.txt" stays as typed.
INSTANTIATE_TEST_SUITE_P(Names, DocumentChooserName,
                         testing::Values(TypedName{"withSuffix", "news.htm", "news.htm"},
                                         TypedName{"withoutSuffix", "news", "news.htm"},
                                         TypedName{"withSpaces", "My News", "My News.htm"},
                                         TypedName{"nonAscii", "Z\xc3\xbcrich",
                                                   "Z\xc3\xbcrich.htm"},
                                         TypedName{"otherSuffix", "notes.txt", "notes.txt"}),
                         test::caseName);

// The current document, as a path within the working folder that is given
// to the chooser as it is or made absolute; the folder (within the working
// folder) and the name that the chooser should open on.
struct CurrentDocument {
    const char* name;
    const char* path;
    // Whether the path is handed over joined to the test's folder or as it stands.
    bool absolute;
    bool exists;
    const char* folder;
    const char* offered;
};

void PrintTo(const CurrentDocument& row, std::ostream* out) {
    *out << row.name;
}

class DocumentChooserOpening : public DocumentChooserTest,
                               public testing::WithParamInterface<CurrentDocument> {};

// No name is typed, so the returned path comes entirely from what the chooser offered.
TEST_P(DocumentChooserOpening, opensOnTheCurrentDocumentSoThatEnterKeepsIt) {
    const CurrentDocument& row = GetParam();
    // Made for every row and before the listing is taken. The folder "gone" is never made, which
    // is what its row needs.
    ASSERT_EQ(::mkdir(inFolder("other").c_str(), 0700), 0);
    if (row.exists) {
        writeBytes(inFolder(row.path), "<html>");
    }
    const std::string before = folder.listing();
    // An empty folder in the row means the working folder itself; joining it through inFolder()
    // would leave a slash at the end.
    const std::string openingFolder =
        std::string(row.folder).empty() ? folder.path() : inFolder(row.folder);

    // For "gone/News.htm" the chooser falls back to the working folder and offers the name with
    // its missing folder, so the two joined still give the path that was passed in.
    EXPECT_EQ(choose(nullptr, true, row.absolute ? inFolder(row.path) : row.path),
              openingFolder + "/" + row.offered);
    EXPECT_EQ(openedIn, openingFolder);
    EXPECT_EQ(offeredName, row.offered);
    EXPECT_TRUE(onlyTheChooserShowed());
    // Opening and confirming must leave the files as they were, including a document not made yet.
    EXPECT_EQ(folder.listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentChooserOpening,
    testing::Values(
        CurrentDocument{"startValue", "Briefs.htm", false, false, "", "Briefs.htm"},
        CurrentDocument{"inTheWorkingFolder", "Briefs.htm", true, true, "", "Briefs.htm"},
        CurrentDocument{"inAnotherFolder", "other/News.htm", true, true, "other", "News.htm"},
        CurrentDocument{"notMadeYet", "other/News.htm", true, false, "other", "News.htm"},
        CurrentDocument{"relativeInAnotherFolder", "other/News.htm", false, true, "other",
                        "News.htm"},
        CurrentDocument{"inAFolderThatIsGone", "gone/News.htm", true, false, "", "gone/News.htm"},
        CurrentDocument{"nonAsciiName", "other/Z\xc3\xbcrich.htm", true, true, "other",
                        "Z\xc3\xbcrich.htm"}),
    test::caseName);

// A second box asking to overwrite would be closed by choose() and counted, so
// onlyTheChooserShowed() would fail.
TEST_F(DocumentChooserTest, takesAnExistingFileWithoutAskingToOverwrite) {
    writeBytes(inFolder("old.htm"), "<html>");
    EXPECT_EQ(choose("old.htm"), inFolder("old.htm"));
    EXPECT_TRUE(onlyTheChooserShowed());
}

TEST_F(DocumentChooserTest, givesNothingWhenCancelled) {
    // The name is typed before Escape, so a cancelled choice must drop it and give no value, not
    // an empty path.
    EXPECT_EQ(choose("news.htm", false), std::nullopt);
    EXPECT_FALSE(fileExists(inFolder("news.htm")));
}

}  // namespace
}  // namespace tessaril

// Files dropped on the story: a text file's text goes in where it is dropped;
// anything that is not UTF-8 text of a story's size is refused, and the story
// keeps what it held.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>
#include <functional>
#include <string>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

class BriefsWindowDrop : public BriefsWindowTest {
public:
    // Drags `data` over the story and drops it at the start of its second
    // line, as the desktop's drag and drop does.
    void dropOnTheStory(const QMimeData& data) {
        // Blocks are counted from 0, so 1 is the second line; the story must hold two lines before
        // this is called.
        QTextCursor secondLine(story().document()->findBlockByNumber(1));
        // cursorRect() answers in the viewport's coordinates, so the events go to the viewport and
        // not to the story widget itself.
        const QPoint at = story().cursorRect(secondLine).center();
        QWidget* target = story().viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers at once, so the whole drop is handled by the time this function
        // returns. The data can therefore live on the caller's stack.
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }
    void dropFiles(const QList<QUrl>& files) {
        QMimeData data;
        data.setUrls(files);
        // As file managers offer it: the URLs as text too.
        QStringList texts;
        for (const QUrl& file : files) {
            texts.append(file.toString());
        }
        // With both forms on offer, a story that took the text would receive the URLs instead of
        // what the files hold, and the tests would show it.
        data.setText(texts.join(u'\n'));
        dropOnTheStory(data);
    }
    void openWithTwoLines() {
        // An ASSERT in a helper ends only the helper; the test itself goes on and fails at its
        // later checks.
        ASSERT_TRUE(showActive(openWindow()));
        story().setPlainText(QStringLiteral("First line.\nLast line."));
    }
};

TEST_F(BriefsWindowDrop, aTextFileGoesInWhereItIsDroppedWithItsLineEndsAsLineBreaks) {
    const std::string file = folder.file("notes.txt");
    // The text has three kinds of line end: CR LF, a lone CR and a lone LF. The first two each
    // become one line break. The last one ends the file and is not put in, so "Last line." follows
    // "third line." directly.
    writeBytes(file, "Premi\xc3\xa8re ligne,\r\nsecond line,\rthird line.\n");
    openWithTwoLines();
    dropFiles({QUrl::fromLocalFile(QString::fromStdString(file))});

    EXPECT_EQ(storyText(), QStringLiteral(u"First line.\nPremière ligne,\nsecond line,\nthird "
                                          u"line.Last line."));
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(BriefsWindowDrop, severalTextFilesGoInOneAfterTheOtherOnLinesOfTheirOwn) {
    // One file ends with a line break and the other does not. A single break stands between their
    // texts either way, and none follows the last one.
    writeBytes(folder.file("one.txt"), "One\n");
    writeBytes(folder.file("two.txt"), "Two");
    openWithTwoLines();
    dropFiles({QUrl::fromLocalFile(QString::fromStdString(folder.file("one.txt"))),
               QUrl::fromLocalFile(QString::fromStdString(folder.file("two.txt")))});

    EXPECT_EQ(storyText(), QStringLiteral("First line.\nOne\nTwoLast line."));
}

TEST_F(BriefsWindowDrop, textAndWebLinksStillGoInAsTheirText) {
    openWithTwoLines();
    QMimeData text;
    text.setText(QStringLiteral("Plain "));
    // Both drops go to the start of the second line, so the link dropped later ends up in front of
    // "Plain ".
    dropOnTheStory(text);
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/harbour"))});
    dropOnTheStory(link);

    EXPECT_EQ(storyText(),
              QStringLiteral("First line.\nhttps://example.org/harbourPlain Last line."));
    EXPECT_TRUE(boxes->seen().empty());
}

struct RefusedFile {
    const char* name;
    // Called before the window opens. It makes whatever is to be dropped, if anything, and returns
    // its path.
    std::function<std::string(BriefsWindowDrop&)> make;  // the path dropped
    // Looked for inside the box's informative text, so it need not be the whole of it.
    const char* reason;
};

void PrintTo(const RefusedFile& row, std::ostream* out) {
    *out << row.name;
}

class BriefsWindowRefusedDrop : public BriefsWindowDrop,
                                public testing::WithParamInterface<RefusedFile> {};

TEST_P(BriefsWindowRefusedDrop, isToldAndLeavesTheStoryAsItWas) {
    const std::string dropped = GetParam().make(*this);
    writeBytes(folder.file("fine.txt"), "Fine text");
    openWithTwoLines();
    // A good file with it goes in no more than the bad one.
    dropFiles({QUrl::fromLocalFile(QString::fromStdString(folder.file("fine.txt"))),
               QUrl::fromLocalFile(QString::fromStdString(dropped))});

    // fine.txt is the first of the two, so its text would show here if files were put in one by
    // one before the next had been checked.
    EXPECT_EQ(storyText(), QStringLiteral("First line.\nLast line."));
    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Not dropped"));
    EXPECT_EQ(
        box.text,
        QStringLiteral("Only a text file in UTF-8 of at most 256 MiB can be put into the story."));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.informativeText.contains(QString::fromStdString(dropped)))
        << box.informativeText.toStdString();
    EXPECT_TRUE(box.informativeText.contains(QString::fromLatin1(GetParam().reason)))
        << box.informativeText.toStdString();
}

// Rows that use this write to the same name, without an extension, so they differ only in their
// bytes.
std::string fileWith(BriefsWindowDrop& test, const std::string& bytes) {
    std::string file = test.folder.file("dropped");
    writeBytes(file, bytes);
    return file;
}

// In Latin1Text the byte e9 would need continuation bytes but a space follows; in CutShortUtf8 the
// text ends after the first byte of a pair. The bytes with NULs would pass as UTF-8, yet they are
// refused as not being text. Their length of 6 is given because a plain literal would end at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, BriefsWindowRefusedDrop,
    testing::Values(
        RefusedFile{"Latin1Text", [](auto& test) { return fileWith(test, "caf\xe9 au lait"); },
                    "not UTF-8 text"},
        RefusedFile{"CutShortUtf8", [](auto& test) { return fileWith(test, "caf\xc3"); },
                    "not UTF-8 text"},
        RefusedFile{"BinaryWithNulBytes",
                    [](auto& test) { return fileWith(test, std::string("PK\x03\x04\0\0", 6)); },
                    "not UTF-8 text"},
        RefusedFile{"LongerThanAStory",
                    [](auto& test) {
                        std::string file = test.folder.file("huge.txt");
                        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                        // Sets the size without writing data, so the file takes hardly any disk
                        // space. 256 << 20 is 268435456, and one more byte makes it just too long.
                        EXPECT_EQ(::ftruncate(fd, (off_t{256} << 20) + 1), 0);
                        ::close(fd);
                        return file;
                    },
                    "longer than 256 MiB"},
        RefusedFile{"Folder",
                    [](auto& test) {
                        std::string folder = test.folder.file("a folder");
                        // A folder can be dropped like a file, since its URL looks the same; it
                        // has to be told apart by its type.
                        EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
                        return folder;
                    },
                    "not a regular file"},
        RefusedFile{"Missing", [](auto& test) { return test.folder.file("gone.txt"); },
                    "No such file or directory"}),
    caseName);

}  // namespace
}  // namespace tessaril::test

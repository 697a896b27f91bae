// Start Feed in the window: offered while the page has no feed, it makes one
// beside the page, which each Add from the window then fills; a feed that the
// Add cannot keep is told in a box of its own, after the brief has gone on
// the page.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "BriefsWindowFixture.h"
#include "support/Files.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

class BriefsWindowFeed : public BriefsWindowTest {
public:
    std::string feedPath = folder.file("Briefs.atom");

    QAction& startFeedEntry() {
        for (QAction* action : control<QMenu>("windowMenu").actions()) {
            if (action->objectName() == QStringLiteral("startFeed")) {
                return *action;
            }
        }
        throw std::runtime_error("no Start Feed entry");
    }
    // Whether the entry is offered as the menu opens.
    bool offered() {
        Q_EMIT control<QMenu>("windowMenu").aboutToShow();
        return startFeedEntry().isEnabled();
    }
    void add(const QString& headline) {
        QTest::keyClicks(&lineField("headline"), headline);
        QTest::keyClicks(&story(), QStringLiteral("It happened."));
        QTest::mouseClick(&button("add"), Qt::LeftButton);
    }
};

TEST_F(BriefsWindowFeed, startsAFeedThatEachAddFromTheWindowFills) {
    ASSERT_TRUE(showActive(openWindow()));
    ASSERT_TRUE(offered());
    startFeedEntry().trigger();

    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].title, QStringLiteral("Feed started"));
    EXPECT_EQ(boxes->seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes->seen()[0].informativeText, QString::fromStdString(feedPath));
    ASSERT_TRUE(fileExists(feedPath));
    EXPECT_EQ(readBytes(feedPath).find("<entry>"), std::string::npos);
    EXPECT_FALSE(fileExists(outputPath));
    EXPECT_FALSE(offered());

    add(QStringLiteral("Fish & chips"));
    EXPECT_EQ(boxes->seen().size(), 1u);
    EXPECT_NE(readBytes(feedPath).find("<title type=\"text\">Fish &amp; chips</title>"),
              std::string::npos);
    EXPECT_NE(readBytes(outputPath).find("href=\"Briefs.atom\""), std::string::npos);
}

TEST_F(BriefsWindowFeed, anAddThatCannotKeepTheFeedSaysSoAfterAddingToThePage) {
    writeBytes(feedPath, "<rss version=\"2.0\"></rss>");
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_FALSE(offered());

    add(QStringLiteral("Rain"));

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Feed not updated"));
    EXPECT_EQ(box.text, QStringLiteral("The brief was added to the page, but not to its feed."));
    EXPECT_TRUE(box.informativeText.startsWith(
        QString::fromStdString(feedPath + " is not a feed that Tessaril keeps: ")))
        << box.informativeText.toStdString();
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_NE(readBytes(outputPath).find("<h1>Rain</h1>"), std::string::npos);
    EXPECT_EQ(readBytes(feedPath), "<rss version=\"2.0\"></rss>");
}

}  // namespace
}  // namespace tessaril::test

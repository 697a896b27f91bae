// The main window's and its About box's texts against the room that each
// control gives them, in every style that Debian ships for Qt 6, at the
// desktop's font from small to large print; CTest runs it at each scale. A
// style that is not installed is skipped, saying so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <memory>
#include <tuple>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "app/gui/AboutBox.h"
#include "support/ApplicationFont.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

struct Style {
    const char* name;  // for the case's name
    const char* key;   // for QStyleFactory
};

struct FontSize {
    const char* name;
    double pointSize;
};

// Fusion and Windows come with Qt; Adwaita and Adwaita-Dark with adwaita-qt6.
const Style kStyles[] = {{"Fusion", "Fusion"},
                         {"Windows", "Windows"},
                         {"Adwaita", "Adwaita"},
                         {"AdwaitaDark", "Adwaita-Dark"}};
const FontSize kFontSizes[] = {
    {"At8Points", 8}, {"At10Points", 10}, {"At14Points", 14}, {"At20Points", 20}};

class BriefsWindowInAStyle : public BriefsWindowTest,
                             public testing::WithParamInterface<std::tuple<Style, FontSize>> {
public:
    void SetUp() override {
        const Style& style = std::get<Style>(GetParam());
        if (!QStyleFactory::keys().contains(QString::fromLatin1(style.key))) {
            GTEST_SKIP() << "the style " << style.key << " is not installed";
        }
        previousStyle_ = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(style.key)));
        desktopFont_ = std::make_unique<ApplicationFont>(std::get<FontSize>(GetParam()).pointSize);
    }
    void TearDown() override {
        BriefsWindowTest::TearDown();
        desktopFont_.reset();
        if (!previousStyle_.isEmpty()) {
            QApplication::setStyle(previousStyle_);
        }
    }

    // A long path, so that the path label shows as much as it can, and the
    // note that a draft was put back.
    void openWithALongPath() {
        outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
        ASSERT_TRUE(showActive(openWindow()));
        window->showNote(QStringLiteral("Restored the text typed last time."));
    }

private:
    QString previousStyle_;
    std::unique_ptr<ApplicationFont> desktopFont_;
};

TEST_P(BriefsWindowInAStyle, cutsNoTextAtItsFirstSize) {
    openWithALongPath();
    EXPECT_EQ(clippedTexts(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInAStyle, cutsNoTextAtItsSmallestSize) {
    openWithALongPath();
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    EXPECT_EQ(clippedTexts(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInAStyle, hasAnAboutBoxThatCutsNoText) {
    ASSERT_TRUE(showActive(openWindow()));
    AboutBox about(window.get());
    ASSERT_TRUE(showActive(about));
    EXPECT_EQ(clippedTexts(about), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(about), std::vector<std::string>());
    EXPECT_EQ(overlappingControls(about), std::vector<std::string>());
}

std::string caseNameOf(const testing::TestParamInfo<std::tuple<Style, FontSize>>& row) {
    return std::string(std::get<Style>(row.param).name) + std::get<FontSize>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(BriefsWindow, BriefsWindowInAStyle,
                         testing::Combine(testing::ValuesIn(kStyles),
                                          testing::ValuesIn(kFontSizes)),
                         caseNameOf);

}  // namespace
}  // namespace tessaril::test

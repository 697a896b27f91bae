// The About box on its own: its texts, a fixed size in dialog units of the
// desktop's font, laid out as the fixed box was, with nothing overlapping or
// cut short at any font size, and the ways it ends.
#include "app/gui/AboutBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FormLayout.h"
#include "app/gui/DialogUnits.h"
#include "support/ApplicationFont.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"
#include "support/ModalBoxes.h"

namespace tessaril::test {
namespace {

class AboutBoxTest : public testing::Test {
public:
    // The owner is declared before the box, so the box is destroyed first and leaves its parent's
    // list of children. The other way round the owner would delete a member it did not allocate.
    QWidget owner;
    AboutBox about{&owner};

    void SetUp() override {
        // A known place and size, and shown, so that the centring test has a real frame to measure
        // against.
        owner.setGeometry(100, 80, 500, 400);
        owner.show();
    }

    QLabel& label(const char* name) {
        auto* found = about.findChild<QLabel*>(QString::fromLatin1(name));
        // An exception fails the test with the missing name, where following a null pointer would
        // end the whole run.
        if (found == nullptr) {
            throw std::runtime_error(std::string("no label named ") + name);
        }
        return *found;
    }
    QPushButton& ok() { return *about.findChild<QPushButton*>(QStringLiteral("ok")); }
};

TEST_F(AboutBoxTest, showsTheProgramsNameVersionNoticeAndIcon) {
    ASSERT_TRUE(showActive(about));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tessaril"));
    EXPECT_EQ(label("version").text(), QStringLiteral("Tessaril Version 1.0"));
    EXPECT_FALSE(label("notice").text().isEmpty());
    EXPECT_EQ(ok().text(), QStringLiteral("OK"));
    EXPECT_FALSE(label("icon").pixmap().isNull());
}

struct FontSize {
    const char* name;
    double pointSize;
};

void PrintTo(const FontSize& row, std::ostream* out) {
    *out << row.name;
}

// The box is made after the desktop's font is set, as it is in the program.
class AboutBoxInTheDesktopsFont : public testing::TestWithParam<FontSize> {
public:
    // Members are built in this order, so the font is set before either widget exists; moving it
    // below them would build the box in the wrong font.
    ApplicationFont desktopFont{GetParam().pointSize};
    QWidget owner;
    AboutBox about{&owner};
};

TEST_P(AboutBoxInTheDesktopsFont, hasAFixedSizeOf235By55DialogUnitsOfThatFont) {
    ASSERT_TRUE(showActive(about));
    EXPECT_EQ(about.font().family(), QApplication::font().family());
    EXPECT_EQ(about.font().pointSizeF(), GetParam().pointSize);
    // The expected pixels are computed from the same font, so they grow with it. Equal minimum and
    // maximum sizes then mean that the user cannot resize the box.
    EXPECT_EQ(about.size(), DialogUnits(QApplication::font()).toPixels(QSize(235, 55)));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST_P(AboutBoxInTheDesktopsFont, showsTheIconAtItsOwnSizeAndEveryTextWhole) {
    ASSERT_TRUE(showActive(about));
    auto* icon = about.findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(32, 32));
    // The pixmap's size is divided by its pixel ratio, so 64 by 64 pixels at a ratio of 2 also
    // count as 32 by 32.
    EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // controls at fault.
    EXPECT_EQ(overlappingControls(about), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(about), std::vector<std::string>());
}

// Where the style asks no more room than the fixed box gave, as in Fusion.
TEST_P(AboutBoxInTheDesktopsFont, hasEachControlWhereTheFixedBoxHadIt) {
    ASSERT_TRUE(showActive(about));
    const DialogUnits units(about.font());
    // Each rectangle is x, y, width and height in dialog units. The button, for instance, ends at
    // 178 + 50 = 228, which leaves 7 of the 235 units as the right margin, the same as its 7
    // above.
    for (const auto& [name, dialogRect] :
         {std::pair{"version", QRect(40, 10, 119, 8)}, std::pair{"notice", QRect(40, 25, 119, 8)},
          std::pair{"ok", QRect(178, 7, 50, 14)}}) {
        EXPECT_EQ(about.findChild<QWidget*>(QString::fromLatin1(name))->geometry(),
                  units.toPixels(dialogRect))
            << name;
    }
    // Only the icon's corner is compared, because its size stays at 32 pixels while the units
    // change with the font.
    EXPECT_EQ(about.findChild<QWidget*>(QStringLiteral("icon"))->pos(),
              units.toPixels(QRect(11, 17, 20, 20)).topLeft());
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxInTheDesktopsFont,
                         testing::Values(FontSize{"At8Points", 8}, FontSize{"At10Points", 10},
                                         FontSize{"At14Points", 14}, FontSize{"At20Points", 20}),
                         caseName);

TEST_F(AboutBoxTest, okIsTheDefaultButtonAndHasTheFocus) {
    ASSERT_TRUE(showActive(about));
    EXPECT_TRUE(ok().isDefault());
    EXPECT_EQ(about.focusWidget(), &ok());
}

TEST_F(AboutBoxTest, isCentredOverItsOwner) {
    ASSERT_TRUE(showActive(about));
    const QPoint offset = about.frameGeometry().center() - owner.frameGeometry().center();
    // Centres are whole pixels, so halving odd sizes may shift them: an offset of (1, 1) passes,
    // one of (2, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 2);
}

struct Ending {
    const char* name;
    // Gets the running test's fixture, so the row can act on that test's own box; this is why the
    // fixture's members are public.
    std::function<void(AboutBoxTest&)> end;
    int code;
};

void PrintTo(const Ending& row, std::ostream* out) {
    *out << row.name;
}

class EndsTheAboutBox : public AboutBoxTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndsTheAboutBox, withItsCode) {
    const ModalBoxes boxes(&about);
    // exec() does not return until the box ends, so the ending is queued first and runs inside
    // exec()'s event loop. It waits for the box to be active, so that keys and clicks reach a
    // window ready for them.
    QTimer::singleShot(0, &about, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        GetParam().end(*this);
    });
    EXPECT_EQ(about.exec(), GetParam().code);
    EXPECT_TRUE(boxes.seen().empty());
}

// Enter is sent to the box and not to the button, so it is accepted by way of the default button.
// Escape and closing the window must both count as rejection.
INSTANTIATE_TEST_SUITE_P(
    AboutBox, EndsTheAboutBox,
    testing::Values(
        Ending{"ClickOnOk",
               [](AboutBoxTest& test) { QTest::mouseClick(&test.ok(), Qt::LeftButton); },
               QDialog::Accepted},
        Ending{"Enter", [](AboutBoxTest& test) { pressKey(test.about, Qt::Key_Return); },
               QDialog::Accepted},
        Ending{"Escape", [](AboutBoxTest& test) { pressKey(test.about, Qt::Key_Escape); },
               QDialog::Rejected},
        Ending{"CloseBox", [](AboutBoxTest& test) { test.about.close(); }, QDialog::Rejected}),
    caseName);

}  // namespace
}  // namespace tessaril::test

#include "ui/DialogUnits.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <QFontMetrics>

namespace tessaril {
namespace {

struct Scaling {
    const char* name;
    QRect dialogRect;
    QRect pixels;
};

void PrintTo(const Scaling& row, std::ostream* out) {
    *out << row.name;
}

class DialogUnitsScaling : public testing::TestWithParam<Scaling> {};

// A font 6 pixels wide on average and 13 high, as the classic 8 point dialog font.
TEST_P(DialogUnitsScaling, scalesPositionAndSizeEachRoundingHalvesUp) {
    EXPECT_EQ(DialogUnits(6, 13).toPixels(GetParam().dialogRect), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    DialogUnits, DialogUnitsScaling,
    testing::Values(Scaling{"Origin", {0, 0, 0, 0}, {0, 0, 0, 0}},
                    Scaling{"HeadlineField", {7, 17, 352, 12}, {11, 28, 528, 20}},
                    Scaling{"AddButton", {39, 257, 72, 14}, {59, 418, 108, 23}},
                    Scaling{"StoryField", {7, 71, 352, 167}, {11, 115, 528, 271}},
                    Scaling{"PathLabel", {7, 241, 352, 11}, {11, 392, 528, 18}},
                    Scaling{"Negative", {-7, -17, 4, 8}, {-11, -28, 6, 13}}),
    test::caseName);

TEST(DialogUnits, scalesTheClientSizeOfTheMainWindow) {
    EXPECT_EQ(DialogUnits(6, 13).toPixels(QSize(366, 278)), QSize(549, 452));
}

TEST(DialogUnits, measuresTheAlphabetsAverageWidthAndTheFullHeightOfTheFont) {
    const QFont font = dialogFont();
    const QFontMetrics metrics(font);
    const DialogUnits units(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_GE(units.averageCharWidth() * 52, alphabet - 26);
    EXPECT_LT(units.averageCharWidth() * 52, alphabet + 26);
    EXPECT_EQ(units.charHeight(), metrics.height());
}

TEST(DialogUnits, growsWithTheFont) {
    QFont large = dialogFont();
    large.setPointSize(16);
    const DialogUnits small(dialogFont());
    const DialogUnits big(large);
    EXPECT_GT(big.averageCharWidth(), small.averageCharWidth());
    EXPECT_GT(big.charHeight(), small.charHeight());
}

TEST(DialogUnits, theDialogFontIsTheDesktopsAt8Points) {
    EXPECT_EQ(dialogFont().pointSize(), 8);
}

}  // namespace
}  // namespace tessaril

/*
 * Checks the conversion from dialog units to pixels, first with a made-up character size and then
 * with real fonts. The table and the size test give the width and height directly, so their
 * results do not depend on the fonts installed. The later tests build the units from a font and
 * compare them with Qt's own measurements of it.
 */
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

// A font 6 pixels wide on average and 13 high: odd products of units and
// character size fall on halves and other fractions of a pixel.
TEST_P(DialogUnitsScaling, scalesPositionAndSizeEachRoundingHalvesAwayFromZero) {
    EXPECT_EQ(DialogUnits(6, 13).toPixels(GetParam().dialogRect), GetParam().pixels);
}

// Horizontal values are multiplied by 6/4 and vertical ones by 13/8. In HalvesRoundUp, 7 gives
// 10.5 and so 11, and 12 gives 19.5 and so 20. In the negative row, -7 gives -10.5 and so -11,
// while -17 gives -27.625 and so -28.
INSTANTIATE_TEST_SUITE_P(
    DialogUnits, DialogUnitsScaling,
    testing::Values(Scaling{"Zero", {0, 0, 0, 0}, {0, 0, 0, 0}},
                    Scaling{"WholePixels", {4, 8, 352, 16}, {6, 13, 528, 26}},
                    Scaling{"HalvesRoundUp", {7, 4, 1, 12}, {11, 7, 2, 20}},
                    Scaling{"OtherFractionsRoundToTheNearest", {2, 5, 2, 14}, {3, 8, 3, 23}},
                    Scaling{"NegativeHalvesRoundAwayFromZero", {-7, -17, 4, 8}, {-11, -28, 6, 13}}),
    test::caseName);

TEST(DialogUnits, scalesASizeAsTheSizeOfARectangleAnywhere) {
    const DialogUnits units(6, 13);
    // 366 * 6 / 4 is exactly 549, and 278 * 13 / 8 is 451.75, which rounds to 452.
    EXPECT_EQ(units.toPixels(QSize(366, 278)), QSize(549, 452));
    EXPECT_EQ(units.toPixels(QSize(366, 278)), units.toPixels(QRect(3, 5, 366, 278)).size());
}

TEST(DialogUnits, measuresTheAlphabetsAverageWidthAndTheFullHeightOfTheFont) {
    const QFont font = dialogFont();
    const QFontMetrics metrics(font);
    const DialogUnits units(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average is a whole number of pixels, so over 52 letters it may be off by half a pixel
    // each, 26 in all. An advance of 320 admits only 6, as 6 * 52 is 312, while 5 gives 260 and 7
    // gives 364.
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
    // QFont reports -1 here for a font sized in pixels, so this also requires a size set in
    // points.
    EXPECT_EQ(dialogFont().pointSize(), 8);
}

}  // namespace
}  // namespace tessaril

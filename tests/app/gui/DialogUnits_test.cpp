/*
 * Checks the conversion from dialog units to pixels, where a horizontal unit is a quarter of the
 * average character width and a vertical one an eighth of the character height. The table uses a
 * fixed character size of 6 by 13 to pin down the rounding. The other tests measure real fonts and
 * check the two base values, the room for a line of text and the growth with the font.
 */
#include "app/gui/DialogUnits.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

namespace tessaril {
namespace {

struct Scaling {
    const char* name;
    // In dialog units, as x, y, width and height; the pixels below have the same order.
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
    // Horizontal values become v * 6 / 4 and vertical ones v * 13 / 8. For {7, 4, 1, 12} that is
    // 10.5, 6.5, 1.5 and 19.5, so 11, 7, 2 and 20. The width is rounded by itself: taken from the
    // edges at 11 and 12 it would be 1.
    EXPECT_EQ(DialogUnits(6, 13).toPixels(GetParam().dialogRect), GetParam().pixels);
}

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

TEST(DialogUnits, measuresTheAlphabetsAverageWidthAndTheHeightOfALine) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const DialogUnits units(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // 52 letters, so a margin of 26 is half a pixel per letter: the average must be rounded to the
    // nearest pixel, not cut off. For an alphabet 400 pixels wide, 8 passes with 416, while 7
    // gives 364 and is below 374.
    EXPECT_GE(units.averageCharWidth() * 52, alphabet - 26);
    EXPECT_LT(units.averageCharWidth() * 52, alphabet + 26);
    // The height may be one pixel more than the font's metrics say, but never less, or text would
    // be cut.
    EXPECT_GE(units.charHeight(), metrics.height());
    EXPECT_LE(units.charHeight(), metrics.height() + 1);
}

struct FontSize {
    const char* name;
    double pointSize;
};

void PrintTo(const FontSize& row, std::ostream* out) {
    *out << row.name;
}

class DialogUnitsOfAFont : public testing::TestWithParam<FontSize> {};

// The forms give their labels 8 units of height.
TEST_P(DialogUnitsOfAFont, give8UnitsOfHeightToALineOfText) {
    // 8 vertical units are exactly one character height, so this compares the height a QLabel asks
    // for with charHeight(), at sizes where rounding may fall differently.
    QFont font = QApplication::font();
    font.setPointSizeF(GetParam().pointSize);
    // Capitals and letters with descenders, as in real labels.
    QLabel label(QStringLiteral("Headline: Byline gjpqy"));
    label.setFont(font);
    EXPECT_LE(label.sizeHint().height(), DialogUnits(font).toPixels(QSize(0, 8)).height());
}

INSTANTIATE_TEST_SUITE_P(DialogUnits, DialogUnitsOfAFont,
                         testing::Values(FontSize{"At8Points", 8}, FontSize{"At10Points", 10},
                                         FontSize{"At11Points", 11}, FontSize{"At14Points", 14},
                                         FontSize{"At20Points", 20}, FontSize{"At40Points", 40},
                                         FontSize{"AtAFractionalSize", 12.5}),
                         test::caseName);

// Relies on the application's font being smaller than 16 points.
TEST(DialogUnits, growsWithTheFont) {
    QFont large = QApplication::font();
    large.setPointSize(16);
    const DialogUnits small(QApplication::font());
    const DialogUnits big(large);
    EXPECT_GT(big.averageCharWidth(), small.averageCharWidth());
    EXPECT_GT(big.charHeight(), small.charHeight());
}

}  // namespace
}  // namespace tessaril

// The dialog font: the desktop's font at the user's size, made smaller only
// as far as a dialog needs to fit into the room it has.
#include "app/gui/DialogFont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "app/gui/DialogUnits.h"
#include "support/ApplicationFont.h"
#include "support/CaseName.h"

namespace tessaril {
namespace {

// In dialog units, not pixels: its size on the screen follows from the font, which is why a
// smaller font makes the dialog fit.
const QSize kClientSize(366, 278);

QSize formSize(const QFont& font) {
    return DialogUnits(font).toPixels(kClientSize);
}

// Both directions must fit, and a form exactly as large as the room still does.
bool fitsInto(const QFont& font, const QSize& room) {
    const QSize form = formSize(font);
    return form.width() <= room.width() && form.height() <= room.height();
}

// Takes the font by value, so the caller's font keeps its size and the copy keeps the family and
// style.
QFont atPointSize(QFont font, double pointSize) {
    font.setPointSizeF(pointSize);
    return font;
}

TEST(DialogFont, isTheApplicationFontWhereTheDialogFits) {
    // Named so that it lives until the end of the test: the expectations below still read the
    // application's font.
    const test::ApplicationFont desktop(13);
    const QFont font = dialogFont(kClientSize, QSize(4000, 4000));
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pointSizeF(), 13);
}

TEST(DialogFont, isTheApplicationsFamilyMadeSmallerWhereTheDialogWouldNotFit) {
    const test::ApplicationFont desktop(20);
    const QSize room(700, 600);
    // Makes sure that the room is really too small at 20 points; otherwise the test would not
    // reach the shrinking at all.
    ASSERT_FALSE(fitsInto(QApplication::font(), room));
    const QFont font = dialogFont(kClientSize, room);
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_LT(font.pointSizeF(), 20);
    EXPECT_TRUE(fitsInto(font, room));
}

struct Room {
    const char* name;
    QFont font;
    QSize room;
};

void PrintTo(const Room& row, std::ostream* out) {
    *out << row.name;
}

// A font sized in pixels has no point size of its own: pointSizeF() gives -1 for it.
QFont inPixels(int pixelSize) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

class FontThatFits : public testing::TestWithParam<Room> {};

// The largest size in steps down from the desktop's that fits: one step
// larger would not.
TEST_P(FontThatFits, isTheLargestSizeDownFromTheFontsOwnThatFitsTheRoom) {
    const Room& row = GetParam();
    // The row must start from a font that is too large, or there would be nothing to fit.
    ASSERT_FALSE(fitsInto(row.font, row.room));
    const QFont fitted = fontThatFits(row.font, kClientSize, row.room);
    EXPECT_TRUE(fitsInto(fitted, row.room)) << fitted.pointSizeF();
    // Only the size differs from the fitted font, so the failure to fit comes from that one step.
    EXPECT_FALSE(
        fitsInto(atPointSize(fitted, fitted.pointSizeF() + kDialogPointSizeStep), row.room))
        << fitted.pointSizeF();
    // QFontInfo gives the point size actually in use, also for the row in pixels, where the font's
    // own -1 would make the comparison meaningless.
    EXPECT_LT(fitted.pointSizeF(), QFontInfo(row.font).pointSizeF());
}

// The first two rows limit one direction each and leave 4000 pixels in the other, so a check of
// width or height alone would fail one of them. The 16.5 row starts between whole sizes.
INSTANTIATE_TEST_SUITE_P(
    DialogFont, FontThatFits,
    testing::Values(Room{"TooNarrow", atPointSize(QFont(), 20), QSize(700, 4000)},
                    Room{"TooLow", atPointSize(QFont(), 20), QSize(4000, 600)},
                    Room{"GivenInPixels", inPixels(40), QSize(800, 600)},
                    Room{"AtAFractionalSize", atPointSize(QFont(), 16.5), QSize(700, 600)}),
    test::caseName);

// In 50 by 50 pixels the form cannot fit at a readable size, so the lower limit wins and the
// dialog stays larger than its room.
TEST(DialogFont, isNeverSmallerThanTheSmallestReadableSize) {
    const QFont fitted =
        fontThatFits(atPointSize(QApplication::font(), 12), kClientSize, QSize(50, 50));
    EXPECT_EQ(fitted.pointSizeF(), kSmallestDialogPointSize);
}

// The whole font is compared, not just its size. A font set to 17 pixels and then converted to
// points would no longer be equal.
TEST(DialogFont, keepsAFontThatFitsAsItIs) {
    const QFont font = inPixels(17);
    EXPECT_EQ(fontThatFits(font, kClientSize, QSize(4000, 4000)), font);
}

}  // namespace
}  // namespace tessaril

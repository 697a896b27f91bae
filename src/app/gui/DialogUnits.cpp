/*
 * Turns dialog units into pixels by two measures of a font, its average letter width and its line
 * height. Both are taken once, at construction, so a later font change needs a new object.
 */
#include "app/gui/DialogUnits.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

namespace tessaril {
namespace {

constexpr int kHorizontalUnitsPerChar = 4;
constexpr int kVerticalUnitsPerChar = 8;

int scaled(int units, int charSize, int unitsPerChar) {
    // Widened before multiplying, so the product of two ints cannot overflow.
    const long long product = static_cast<long long>(units) * charSize;
    const long long half = unitsPerChar / 2;
    // Division drops the fraction, so a negative product is mirrored to round like a positive one:
    // 3 units at width 6 give (18 + 2) / 4 = 5, and -3 units give -5.
    return static_cast<int>(product >= 0 ? (product + half) / unitsPerChar
                                         : -((half - product) / unitsPerChar));
}

int alphabetAverageWidth(const QFontMetrics& metrics) {
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Adding half of 52 rounds to the nearest pixel: 390 gives 416 / 52 = 8.
    return (width + 26) / 52;
}

// Text is laid out in lines of the font's ascent and descent, rounded up to
// whole pixels, so a control 8 units high holds a line of text whole.
int lineHeight(const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(alphabetAverageWidth(QFontMetrics(font)), lineHeight(font)) {}

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : averageCharWidth_(averageCharWidth), charHeight_(charHeight) {}

QRect DialogUnits::toPixels(const QRect& dialogRect) const {
    return {QPoint(scaled(dialogRect.x(), averageCharWidth_, kHorizontalUnitsPerChar),
                   scaled(dialogRect.y(), charHeight_, kVerticalUnitsPerChar)),
            toPixels(dialogRect.size())};
}

QSize DialogUnits::toPixels(const QSize& dialogSize) const {
    return {scaled(dialogSize.width(), averageCharWidth_, kHorizontalUnitsPerChar),
            scaled(dialogSize.height(), charHeight_, kVerticalUnitsPerChar)};
}

}  // namespace tessaril

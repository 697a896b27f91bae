#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace tessaril {

// Dialog units of a font: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of the height of a line of it. The layouts of the
// dialogs are given in these units, so they grow with the font and the screen.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int averageCharWidth, int charHeight);

    // The width of "A".."Z" and "a".."z" over 52, rounded: the letters that the
    // forms show, rather than QFontMetrics::averageCharWidth(), which each
    // font reports in its own way.
    [[nodiscard]] int averageCharWidth() const { return averageCharWidth_; }
    // The height of a line of text: the font's ascent and descent, rounded up.
    [[nodiscard]] int charHeight() const { return charHeight_; }

    // Position and size are scaled each on its own, rounding halves away from zero.
    [[nodiscard]] QRect toPixels(const QRect& dialogRect) const;
    [[nodiscard]] QSize toPixels(const QSize& dialogSize) const;

private:
    int averageCharWidth_;
    int charHeight_;
};

}  // namespace tessaril

#pragma once

#include <cstdint>
#include <span>

namespace tessaril {

// One size of the program icon: `size` rows of `size` pixels, each 0xAARRGGBB
// with its colour premultiplied by its alpha, as a pixmap holds it
// (QImage::Format_ARGB32_Premultiplied).
struct IconPixels {
    int size;
    std::span<const std::uint32_t> pixels;
};

// Every size of the program icon, compiled in from data/icons when the program
// is built: the window then has its icon without decoding an image file, which
// would load every image-format plugin at start-up.
[[nodiscard]] std::span<const IconPixels> programIconPixels();

}  // namespace tessaril

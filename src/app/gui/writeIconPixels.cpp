// tessaril-icon-pixels SOURCE PNG...: writes SOURCE, the C++ source of
// programIconPixels() (ProgramIconPixels.h) with the pixels of each square PNG,
// in the order given. Run by the build.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kPixelsPerLine = 8;

// The pixels as the window's pixmaps hold them, so that making a pixmap of
// them converts nothing.
QImage readIcon(const char* file) {
    const QImage image(QString::fromLocal8Bit(file));
    // A failure ends the program with an error status. The square shape matters because the
    // generated table gives only one size for each image.
    if (image.isNull() || image.width() != image.height()) {
        std::cerr << "tessaril-icon-pixels: " << file << " is no square image\n";
        std::exit(EXIT_FAILURE);
    }
    // This format has 32 bits to a pixel, which is what lets writePixels read each scan line as
    // QRgb values.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void writePixels(std::ostream& out, const QImage& image, const std::string& name) {
    out << "constexpr std::uint32_t " << name << "[] = {";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A line break comes before pixels 0, 8, 16 and so on, counted through the whole image
            // and not by row. setw holds for one number only and is set each time; std::dec puts
            // the stream back, or the sizes in kSizes would come out in hex.
            out << (column++ % kPixelsPerLine == 0 ? "\n    " : " ") << "0x" << std::hex
                << std::setw(8) << std::setfill('0') << row[x] << std::dec << ',';
        }
    }
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tessaril-icon-pixels SOURCE PNG...\n";
        return EXIT_FAILURE;
    }
    std::ofstream out(argv[1]);
    out << "// Written by tessaril-icon-pixels from the program icon's PNG files.\n"
           "#include \"app/gui/ProgramIconPixels.h\"\n\n"
           "namespace tessaril {\nnamespace {\n\n";
    std::vector<int> sizes;
    for (int index = 2; index < argc; ++index) {
        const QImage image = readIcon(argv[index]);
        sizes.push_back(image.width());
        // The width makes the array's name, so a 48 pixel icon becomes kPixels48. Each PNG
        // therefore needs a width of its own: two alike would define the same name twice.
        writePixels(out, image, "kPixels" + std::to_string(image.width()));
    }
    out << "constexpr IconPixels kSizes[] = {\n";
    // The table comes after all the arrays, since its entries refer to them by name.
    for (const int size : sizes) {
        out << "    {" << size << ", kPixels" << size << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const IconPixels> programIconPixels() {\n    return kSizes;\n}\n\n"
           "}  // namespace tessaril\n";
    // Closing flushes what is still buffered, so the test below also sees a write that fails only
    // at the end, as well as a file that never opened.
    out.close();
    if (!out) {
        std::perror(argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

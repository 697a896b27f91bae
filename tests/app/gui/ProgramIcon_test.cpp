// The program icon that the window and the About box draw: the same pixels as
// the icon files that the desktop shows for the program, in every size.
#include "app/gui/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>

namespace tessaril {
namespace {

constexpr int kSizes[] = {16, 32, 48, 256};

QImage iconFile(int size) {
    return QImage(QStringLiteral(TESSARIL_ICONS "/%1/tessaril.png").arg(size));
}

TEST(ProgramIcon, comesInTheSizesOfTheIconFilesAndNoOthers) {
    QList<QSize> files;
    for (const int size : kSizes) {
        files.append(iconFile(size).size());
    }
    EXPECT_EQ(programIcon().availableSizes(), files);
}

class ProgramIconSize : public testing::TestWithParam<int> {};

TEST_P(ProgramIconSize, drawsEveryPixelOfTheIconFileOfThatSize) {
    const QImage file = iconFile(GetParam());
    ASSERT_FALSE(file.isNull());
    const QImage drawn = programIcon().pixmap(file.size(), 1.0).toImage();
    ASSERT_EQ(drawn.size(), file.size());
    // As a pixmap holds them: each colour premultiplied by its alpha.
    EXPECT_TRUE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconSize, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<int>& size) {
                             return "px" + std::to_string(size.param);
                         });

}  // namespace
}  // namespace tessaril

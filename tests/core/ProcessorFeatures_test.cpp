#include "core/ProcessorFeatures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace tessaril {
namespace {

// The runs of the scans' tests that are to go without AVX2 prove the builds
// for other processors only if the program, told so by the C library, takes
// them.
TEST(ProcessorFeatures, hasNoAvx2WhereTheCLibraryIsToldSo) {
    const char* const tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables == nullptr || std::string_view(tunables).find("-AVX2") == std::string_view::npos) {
        GTEST_SKIP() << "only in the runs without AVX2";
    }
    EXPECT_FALSE(tessarilProcessorHasAvx2());
}

}  // namespace
}  // namespace tessaril

#include "store/FeedTrailer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "posix/Xxh3Checksum.h"

namespace tessaril {
namespace {

const std::string kFeed = "<feed>\n  <id>urn:uuid:1</id>\n</feed>\n";

TEST(FeedTrailer, provesTheBytesBeforeIt) {
    const std::string trailer = FeedTrailer::of(Xxh3Checksum::of(kFeed));
    EXPECT_TRUE(trailer.starts_with("<!-- xxh3 ")) << trailer;
    EXPECT_TRUE(trailer.ends_with(" -->\n")) << trailer;
    EXPECT_EQ(FeedTrailer::provenBytes(kFeed + trailer), std::optional<std::string_view>(kFeed));
    EXPECT_EQ(FeedTrailer::provenBytes(trailer), std::nullopt);  // of other bytes
}

// Bytes changed since they were written, or a trailer that is not one, prove
// nothing: the feed is then parsed whole.
TEST(FeedTrailer, provesNothingElse) {
    const std::string trailer = FeedTrailer::of(Xxh3Checksum::of(kFeed));
    std::string edited = kFeed;
    edited[10] = 'X';
    std::string upperCase = trailer;
    for (char& digit : upperCase) {
        digit = digit >= 'a' && digit <= 'f' ? static_cast<char>(digit - 'a' + 'A') : digit;
    }
    for (const std::string& text :
         {edited + trailer, kFeed, kFeed + trailer.substr(1), kFeed + trailer + "\n",
          kFeed + upperCase, std::string(), std::string("<!-- xxh3 ")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FeedTrailer::provenBytes(text), std::nullopt);
    }
}

}  // namespace
}  // namespace tessaril

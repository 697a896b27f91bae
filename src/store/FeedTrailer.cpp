/*
 * Makes the checksum comment that ends a feed and, when the feed is read back, recomputes the
 * checksum over everything before that comment to tell whether those bytes are unchanged.
 */
#include "store/FeedTrailer.h"

#include "posix/Xxh3Checksum.h"
#include "store/HexDigits.h"

namespace tessaril::FeedTrailer {
namespace {

constexpr std::string_view kOpening = "<!-- xxh3 ";
constexpr std::string_view kClosing = " -->\n";
// The trailer has a fixed size, so it is found by counting back from the end: 10 + 16 + 5 = 31
// bytes, which leaves 69 bytes to prove in a text of 100.
constexpr std::size_t kSize = kOpening.size() + HexDigits::kCount + kClosing.size();

}  // namespace

std::string of(std::uint64_t checksum) {
    return std::string(kOpening).append(HexDigits::of(checksum)).append(kClosing);
}

std::optional<std::string_view> provenBytes(std::string_view text) {
    if (text.size() < kSize) {
        return std::nullopt;
    }
    const std::string_view bytes = text.substr(0, text.size() - kSize);
    const std::string_view trailer = text.substr(bytes.size());
    if (!trailer.starts_with(kOpening) || !trailer.ends_with(kClosing)) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> written =
        HexDigits::valueOf(trailer.substr(kOpening.size(), HexDigits::kCount));
    if (!written || Xxh3Checksum::of(bytes) != *written) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tessaril::FeedTrailer

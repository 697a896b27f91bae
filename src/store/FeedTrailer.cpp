#include "store/FeedTrailer.h"

#include "posix/Xxh3Checksum.h"

namespace tessaril::FeedTrailer {
namespace {

constexpr std::string_view kOpening = "<!-- xxh3 ";
constexpr std::string_view kClosing = " -->\n";
constexpr std::size_t kDigits = 16;
constexpr std::size_t kSize = kOpening.size() + kDigits + kClosing.size();
constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

std::string of(std::uint64_t checksum) {
    std::string trailer(kOpening);
    for (std::size_t digit = kDigits; digit-- > 0;) {
        trailer += kHexDigits[(checksum >> (4 * digit)) & 0xFU];
    }
    return trailer.append(kClosing);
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
    std::uint64_t written = 0;
    for (const char digit : trailer.substr(kOpening.size(), kDigits)) {
        const std::size_t value = kHexDigits.find(digit);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        written = written << 4U | value;
    }
    if (Xxh3Checksum::of(bytes) != written) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tessaril::FeedTrailer

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaril::FeedTrailer {

// The proof that ends each feed file this program writes, a comment after
// its root element: "<!-- xxh3 0123456789abcdef -->\n", the XXH3 checksum of
// every byte before it. A feed that still ends in the proof of its own bytes
// is read as written (readWrittenFeed), its entries not parsed again; any
// other, edited by hand or by another program, is parsed whole.
[[nodiscard]] std::string of(std::uint64_t checksum);

// The bytes before the trailer, where `text` ends in the trailer that proves
// them; else nothing.
[[nodiscard]] std::optional<std::string_view> provenBytes(std::string_view text);

}  // namespace tessaril::FeedTrailer

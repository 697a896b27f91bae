// Arbitrary bytes as a feed file. Besides not crashing (under ASan and UBSan),
// readFeed either refuses them as not our feed or gives a feed that writes back
// to a text it reads as the same feed, and that text writes back unchanged,
// read whole or read as written.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Oracle.h"
#include "core/feed/FeedXml.h"

namespace {

using fuzzing::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Read as written too: a feed file's proof is a checksum, which a hand
    // can forge, so any bytes may come this way.
    try {
        (void)tessaril::readWrittenFeed(text);
    } catch (const tessaril::FeedNotOurs& refusal) {
        require(*refusal.what() != '\0', "a refusal says what was found");
    }
    tessaril::Feed feed;
    try {
        feed = tessaril::readFeed(text);
    } catch (const tessaril::FeedNotOurs& refusal) {
        require(*refusal.what() != '\0', "a refusal says what was found");
        return 0;
    }
    const std::string written = tessaril::writeFeed(feed);
    tessaril::Feed again;
    try {
        again = tessaril::readFeed(written);
    } catch (const tessaril::FeedNotOurs& refusal) {
        std::cerr << refusal.what() << '\n';
        require(false, "a feed that was read writes back to a feed that reads");
    }
    require(again == feed, "the feed reads back the same");
    require(tessaril::writeFeed(again) == written, "the feed writes back the same");
    require(tessaril::writeFeed(tessaril::readWrittenFeed(written)) == written,
            "the feed read as written writes back the same");
    return 0;
}

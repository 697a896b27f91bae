#include "store/FeedStamps.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>

#include "core/feed/FeedTime.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// A random (version 4) UUID as RFC 4122 lays it out: 122 random bits, the
// version in the high nibble of byte 6 and the variant in the top two bits of
// byte 8. Made here from getrandom(2) rather than with libuuid, whose loading
// alone would cost each tessaril-add a sixth of a megabyte.
std::string randomUuid() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            systemCalls().getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "Cannot make a feed id");
        }
        filled += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0FU) | 0x40U);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3FU) | 0x80U);
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[bytes[index] >> 4U]);
        text.push_back(kHex[bytes[index] & 0x0FU]);
    }
    return text;
}

}  // namespace

FeedStamp stampNow() {
    // The clock itself, not time(2): that reads the seconds as the last tick
    // left them, which, just after a second begins, dates the Add a second
    // before it was made.
    timespec clock{};
    if (clock_gettime(CLOCK_REALTIME, &clock) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot read the clock");
    }
    const std::time_t now = clock.tv_sec;
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot read the clock");
    }
    return {rfc3339Time(now, static_cast<int>(local.tm_gmtoff)), "urn:uuid:" + randomUuid()};
}

}  // namespace tessaril
